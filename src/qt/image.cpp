// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstdint>

namespace {

// The device pixels a rectangle covers: its corners rounded to the nearest device pixel, as Qt rounds a
// widget's own area.
QRect onDevice(const QTransform &toDevice, const QRectF &rect)
{
    return {toDevice.map(rect.topLeft()).toPoint(), toDevice.map(rect.bottomRight()).toPoint() - QPoint(1, 1)};
}

// Which of `pictureLength` picture pixels covers the centre of device pixel i, when the picture is stretched
// over `deviceLength` device pixels; a centre on the line between two shows the latter.
int pixelUnder(int i, int deviceLength, int pictureLength)
{
    return int((2 * std::int64_t(i) + 1) * pictureLength / (2 * std::int64_t(deviceLength)));
}

// On a high-density screen the picture is laid onto the device pixels here rather than by the paint engine,
// whose rounding at fractional scales differs between Qt versions. It covers the device pixels between its
// rounded corners, and each of them shows the picture pixel under its centre.
void drawMagnified(QPainter &painter, const QImage &picture, const QRect &exposed)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRect whole = onDevice(toDevice, picture.rect());
    const QRect shown = whole & onDevice(toDevice, exposed);
    if (shown.isEmpty())
        return;
    QVector<int> columns(shown.width()); // Qt 5's QList has no size constructor
    for (int x = 0; x < shown.width(); ++x)
        columns[x] = pixelUnder(shown.x() - whole.x() + x, whole.width(), picture.width());
    QImage magnified(shown.size(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        const int row = pixelUnder(shown.y() - whole.y() + y, whole.height(), picture.height());
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        auto *to = reinterpret_cast<QRgb *>(magnified.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            to[x] = from[columns[x]];
    }
    // Placed on whole device pixels, one image pixel to each: no engine rounds or samples it differently.
    painter.drawImage(toDevice.inverted().mapRect(QRectF(shown)), magnified);
}

} // namespace

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TCanvas &TImage::canvas()
{
    if (!m_canvas) {
        // A new picture holds the window's background colour, so what has not been drawn yet looks as it
        // did before. Opaque, it is copied to the screen without blending and nothing needs painting under it.
        const int width = this->width();
        const int height = this->height();
        m_pixels.assign(std::size_t(width) * std::size_t(height), palette().color(backgroundRole()).rgb());
        m_picture = QImage(reinterpret_cast<uchar *>(m_pixels.data()), width, height, width * 4, QImage::Format_RGB32);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_canvas.emplace(TSurface{width, height, width, m_pixels.data()}, [this](const TBox &changed) {
            update(QRect(QPoint(int(changed.x1), int(changed.y1)), QPoint(int(changed.x2 - 1), int(changed.y2 - 1))));
        });
    }
    return *m_canvas;
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (painter.deviceTransform().isScaling())
        drawMagnified(painter, m_picture, event->rect());
    else
        painter.drawImage(event->rect(), m_picture, event->rect());
}
