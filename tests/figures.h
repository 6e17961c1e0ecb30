// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures the tests expect, written out pixel by pixel, stamped onto plain 0xAARRGGBB pixels: plain C++,
// for the tests of every back end. pictures.h shows the same figures as QImages for the Qt tests.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

inline constexpr std::uint32_t white = 0xFFFFFFFF;
inline constexpr std::uint32_t black = 0xFF000000;
inline constexpr std::uint32_t red = 0xFFFF0000;
inline constexpr std::uint32_t transparent = 0x00000000;

// The start marker and the result disc in their 6 × 6 box: 'o' outline, 'f' inside, '.' untouched. This and
// the ring below are the pixels that Windows' own drawing (GDI's Ellipse, as Wine runs it, on a 32-bit DIB)
// gives for the same boxes, copied from the Windows suite's comparison with it and written out, so that a
// fault in the program's ellipses cannot move the expected pictures along with it.
inline constexpr std::array<std::string_view, 6> smallDisc = {
    "..oo..",
    ".offo.",
    "offffo",
    "offffo",
    ".offo.",
    "..oo..",
};

// The target ring in its 40 × 40 box from (80, 80): 'o' outline, '.' untouched.
inline constexpr int ringLeft = 80;
inline constexpr int ringTop = 80;
inline constexpr std::array<std::string_view, 40> ring = {
    "................oooooooo................",
    ".............ooo........ooo.............",
    "..........ooo..............ooo..........",
    ".........o....................o.........",
    "........o......................o........",
    "......oo........................oo......",
    ".....o............................o.....",
    ".....o............................o.....",
    "....o..............................o....",
    "...o................................o...",
    "..o..................................o..",
    "..o..................................o..",
    "..o..................................o..",
    ".o....................................o.",
    ".o....................................o.",
    ".o....................................o.",
    "o......................................o",
    "o......................................o",
    "o......................................o",
    "o......................................o",
    "o......................................o",
    "o......................................o",
    "o......................................o",
    "o......................................o",
    ".o....................................o.",
    ".o....................................o.",
    ".o....................................o.",
    "..o..................................o..",
    "..o..................................o..",
    "..o..................................o..",
    "...o................................o...",
    "....o..............................o....",
    ".....o............................o.....",
    ".....o............................o.....",
    "......oo........................oo......",
    "........o......................o........",
    ".........o....................o.........",
    "..........ooo..............ooo..........",
    ".............ooo........ooo.............",
    "................oooooooo................",
};

// Paints a figure with its box's top-left corner at (x, y) onto `height` rows of `width` pixels, each row
// `stride` pixels after the one before, clipped to them. The corner is 64-bit, so that a box near the
// 32-bit limits cannot overflow.
template<std::size_t rows>
void stamp(std::uint32_t *pixels, int width, int height, std::ptrdiff_t stride,
    const std::array<std::string_view, rows> &figure, std::int64_t x, std::int64_t y, std::uint32_t outline,
    std::uint32_t inside = transparent)
{
    for (std::int64_t row = 0; row < std::int64_t(rows); ++row) {
        for (std::int64_t column = 0; column < std::int64_t(figure[row].size()); ++column) {
            const char c = figure[row][column];
            const std::int64_t px = x + column;
            const std::int64_t py = y + row;
            if (c != '.' && px >= 0 && px < width && py >= 0 && py < height)
                pixels[py * stride + px] = c == 'o' ? outline : inside;
        }
    }
}

// A picture of its own pixels, row after row.
struct Picture
{
    Picture(int width, int height, std::uint32_t colour)
        : width(width)
        , height(height)
        , pixels(std::size_t(width) * std::size_t(height), colour)
    { }

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

inline void stampSmallDisc(Picture &picture, std::int64_t x, std::int64_t y, std::uint32_t outline,
    std::uint32_t inside)
{
    stamp(picture.pixels.data(), picture.width, picture.height, picture.width, smallDisc, x, y, outline, inside);
}

inline void stampRing(Picture &picture)
{
    stamp(picture.pixels.data(), picture.width, picture.height, picture.width, ring, ringLeft, ringTop, black);
}

// A point of the field; the object's position may lie anywhere in 32 bits.
struct Point
{
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const Point &, const Point &) = default;
};

// The field after a set-up that started at start, followed by results at each of discs: white, the red
// marker, the target ring on top of it, then the black discs over everything.
inline Picture expectedField(Point start, const std::vector<Point> &discs = {})
{
    Picture picture(200, 200, white);
    stampSmallDisc(picture, std::int64_t{start.x} - 3, std::int64_t{start.y} - 3, black, red);
    stampRing(picture);
    for (const Point &disc : discs)
        stampSmallDisc(picture, std::int64_t{disc.x} - 3, std::int64_t{disc.y} - 3, black, black);
    return picture;
}

// Empty when the pixels (rows `stride` pixels apart) are the picture's; otherwise the first pixel that
// differs.
inline std::string difference(const std::uint32_t *actual, std::ptrdiff_t stride, const Picture &expected)
{
    if (!actual)
        return "no picture";
    for (int y = 0; y < expected.height; ++y) {
        const std::uint32_t *row = actual + y * stride;
        if (std::equal(row, row + expected.width, expected.pixels.begin() + std::ptrdiff_t(y) * expected.width))
            continue; // the usual case, quick in any build
        for (int x = 0; x < expected.width; ++x) {
            const std::uint32_t pixel = actual[y * stride + x];
            if (pixel != expected.at(x, y)) {
                char text[80];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is #%08x, expected #%08x", x, y, unsigned(pixel),
                    unsigned(expected.at(x, y)));
                return text;
            }
        }
    }
    return {};
}

} // namespace pictures
