// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing layer works on plain memory and includes nothing of the toolkit, so that every back end (the
// desktop's widgets, the web page) draws the very same pixels.

#include <cstddef>
#include <cstdint>
#include <functional>

// Colours as 24-bit values with red in the low byte (0x00BBGGRR).
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

// A colour as the picture holds it: an opaque 32-bit pixel 0xFFRRGGBB.
constexpr std::uint32_t toPixel(TColor color)
{
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

enum TBrushStyle { bsSolid, bsClear };

struct TBrush
{
    TColor color = clWhite;
    TBrushStyle style = bsSolid;
};

// The pen is solid, one pixel wide, and draws in copy mode; only its colour is worth naming.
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

// The pixels drawn on: `height` rows of `width` opaque 0xFFRRGGBB pixels, each row `stride` pixels after the
// one before it.
struct TSurface
{
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    std::uint32_t *pixels = nullptr;
};

// One drawing step as it was asked for, before any clipping: the figure, its box and the brush.
struct TFigure
{
    enum Shape { rectangle, ellipse };
    Shape shape;
    TBox box;
    TBrush brush;
};

// Draws on a surface with one brush, set before each step, and one pen that never changes, by the pixel rules
// of Windows' own drawing. Whatever falls outside the surface is clipped; after each step that changed
// anything, the changed part is reported to whoever shows the picture; every step, even one that falls wholly
// outside, is reported to whoever describes it.
class TCanvas
{
public:
    using ChangeHandler = std::function<void(const TBox &changed)>;
    using FigureHandler = std::function<void(const TFigure &drawn)>;

    TCanvas(TSurface surface, ChangeHandler changed, FigureHandler drawn = {});

    TBrush brush;
    const TPen pen;

    // Fills the box with the brush; no outline.
    void fillRect(const TBox &box);
    // Draws the ellipse inscribed in the box: its outline with the pen, its inside with the brush.
    void ellipse(const TBox &box);

private:
    // The part of the box that lies on the surface; x1 ≥ x2 or y1 ≥ y2 if none does.
    TBox visiblePart(const TBox &box) const;
    // Sets columns from … to − 1 of row y, both already clipped to the surface.
    void paintRun(std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t pixel);

    void report(TFigure::Shape shape, const TBox &box) const;

    TSurface m_surface;
    ChangeHandler m_changed;
    FigureHandler m_drawn;
};
