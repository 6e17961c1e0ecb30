// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

// Colours as 24-bit values with red in the low byte (0x00BBGGRR).
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

QColor toQColor(TColor color);

enum TBrushStyle { bsSolid, bsClear };

struct TBrush
{
    TColor color = clWhite;
    TBrushStyle style = bsSolid;
};

// The pen is solid and draws in copy mode; only its colour and width are worth naming.
struct TPen
{
    TColor color = clBlack;
    int width = 1;
};

// A box given by its corners, the right and bottom edges excluded: it covers columns x1 … x2 − 1 and rows
// y1 … y2 − 1. The corners are 64-bit so that a box around a point near the 32-bit limits cannot overflow.
struct TBox
{
    std::int64_t x1;
    std::int64_t y1;
    std::int64_t x2;
    std::int64_t y2;
};

// Draws on a picture with one brush, set before each step, and one pen that never changes. Whatever falls
// outside the picture is clipped; after each step the changed part is reported to whoever shows the picture.
class TCanvas
{
public:
    using ChangeHandler = std::function<void(const QRect &changed)>;

    TCanvas(QImage &picture, ChangeHandler changed);

    TBrush brush;
    const TPen pen;

    // Fills the box with the brush; no outline.
    void fillRect(const TBox &box);
    // Draws the ellipse inscribed in the box: its outline with the pen, its inside with the brush.
    void ellipse(const TBox &box);

private:
    // The part of the box that lies on the picture, empty if none does.
    QRect visiblePart(const TBox &box) const;

    QImage &m_picture;
    ChangeHandler m_changed;
};
