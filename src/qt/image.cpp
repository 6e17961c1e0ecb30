// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

#include "magnify.h"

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

// On a high-density screen the picture is laid onto the device pixels here rather than by the paint engine,
// whose rounding at fractional scales differs between Qt versions. It covers the device pixels between its
// rounded corners, and each of them shows the picture pixel under its centre (magnify.h).
void drawMagnified(QPainter &painter, const TSurface &surface, const QRect &exposed)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRect whole = onDevice(toDevice, QRectF(0, 0, surface.width, surface.height));
    const QRect shown = whole & onDevice(toDevice, exposed);
    if (shown.isEmpty())
        return;
    QImage magnified(shown.size(), QImage::Format_RGB32);
    magnify::magnify(surface, whole.width(), whole.height(), shown.x() - whole.x(), shown.y() - whole.y(),
        TSurface{magnified.width(), magnified.height(), magnified.bytesPerLine() / 4,
            reinterpret_cast<std::uint32_t *>(magnified.bits())});
    // Placed on whole device pixels, one image pixel to each: no engine rounds or samples it differently.
    painter.drawImage(toDevice.inverted().mapRect(QRectF(shown)), magnified);
}

} // namespace

TImage::TImage(QWidget *parent)
    : QWidget(parent)
    , m_notice(new TNotice(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleDescription(QString::fromStdString(FieldDescription(0, 0).text())); // nothing drawn yet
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
        m_description.emplace(width, height);
        m_canvas.emplace(
            TSurface{width, height, width, m_pixels.data()},
            [this](const TBox &changed) {
                update(
                    QRect(QPoint(int(changed.x1), int(changed.y1)), QPoint(int(changed.x2 - 1), int(changed.y2 - 1))));
            },
            [this](const TFigure &drawn) { m_description->draw(drawn); });
    }
    return *m_canvas;
}

void TImage::tellNews()
{
    if (!m_description)
        return;
    const std::string news = m_description->takeNews();
    if (news.empty())
        return;
    setAccessibleDescription(QString::fromStdString(m_description->text()));
    m_notice->announce(QString::fromStdString(news));
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (painter.deviceTransform().isScaling())
        drawMagnified(painter, TSurface{m_picture.width(), m_picture.height(), m_picture.width(), m_pixels.data()},
            event->rect());
    else
        painter.drawImage(event->rect(), m_picture, event->rect());
}
