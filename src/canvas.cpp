// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QPainter>

#include <algorithm>

namespace {

// Qt's integer rectangles overflow near the int limits; no figure of this program comes anywhere near this.
constexpr std::int64_t largestDrawableCoordinate = 1 << 24;

bool fitsQtRect(const TBox &box)
{
    const auto fits = [](std::int64_t v) { return std::abs(v) <= largestDrawableCoordinate; };
    return fits(box.x1) && fits(box.y1) && fits(box.x2) && fits(box.y2);
}

QBrush toQBrush(const TBrush &brush)
{
    return brush.style == bsClear ? QBrush(Qt::NoBrush) : QBrush(toQColor(brush.color));
}

} // namespace

QColor toQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TCanvas::TCanvas(QImage &picture, ChangeHandler changed)
    : m_picture(picture)
    , m_changed(std::move(changed))
{ }

void TCanvas::fillRect(const TBox &box)
{
    const QRect part = visiblePart(box);
    if (part.isEmpty())
        return;
    QPainter painter(&m_picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(part, toQBrush(brush));
    m_changed(part);
}

void TCanvas::ellipse(const TBox &box)
{
    const QRect part = visiblePart(box);
    if (part.isEmpty() || !fitsQtRect(box))
        return;
    QPainter painter(&m_picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(QPen(toQColor(pen.color), pen.width, Qt::SolidLine));
    painter.setBrush(toQBrush(brush));
    // With a 1-px pen, Qt's outline covers one column and one row more than the rectangle's width and
    // height: this rectangle puts it on exactly x1 … x2 − 1 and y1 … y2 − 1.
    const auto x = static_cast<int>(box.x1);
    const auto y = static_cast<int>(box.y1);
    painter.drawEllipse(QRect(x, y, static_cast<int>(box.x2 - box.x1 - 1), static_cast<int>(box.y2 - box.y1 - 1)));
    m_changed(part);
}

QRect TCanvas::visiblePart(const TBox &box) const
{
    const std::int64_t left = std::max<std::int64_t>(box.x1, 0);
    const std::int64_t top = std::max<std::int64_t>(box.y1, 0);
    const std::int64_t right = std::min<std::int64_t>(box.x2, m_picture.width());
    const std::int64_t bottom = std::min<std::int64_t>(box.y2, m_picture.height());
    if (left >= right || top >= bottom)
        return {};
    return QRect(QPoint(int(left), int(top)), QPoint(int(right - 1), int(bottom - 1)));
}
