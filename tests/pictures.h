// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures as the tests expect them, built pixel by pixel, and a comparison that says where they differ.

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <string_view>

namespace pictures {

inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb red = 0xFFFF0000;
inline constexpr QRgb transparent = 0x00000000;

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
inline constexpr QPoint ringCorner{80, 80};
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

// Paints a figure with its box's top-left corner at (x, y), clipped to the picture.
template<std::size_t rows>
void stamp(QImage &picture, const std::array<std::string_view, rows> &figure, int x, int y, QRgb outline,
    QRgb inside = transparent)
{
    for (int row = 0; row < int(rows); ++row) {
        for (int column = 0; column < int(figure[row].size()); ++column) {
            const char c = figure[row][column];
            const QPoint p(x + column, y + row);
            if (c != '.' && picture.rect().contains(p))
                picture.setPixel(p, c == 'o' ? outline : inside);
        }
    }
}

inline void stampSmallDisc(QImage &picture, int x, int y, QRgb outline, QRgb inside)
{
    stamp(picture, smallDisc, x, y, outline, inside);
}

inline void stampRing(QImage &picture)
{
    stamp(picture, ring, ringCorner.x(), ringCorner.y(), black);
}

// A 200 × 200 picture in one colour, in the format the comparisons use.
inline QImage filled(QRgb colour)
{
    QImage picture(200, 200, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// Empty when both pictures are equal; otherwise the first pixel that differs.
inline QString difference(const QImage &actualPicture, const QImage &expectedPicture)
{
    const QImage actual = actualPicture.convertToFormat(QImage::Format_ARGB32);
    const QImage expected = expectedPicture.convertToFormat(QImage::Format_ARGB32);
    if (actual.size() != expected.size())
        return QStringLiteral("size %1×%2, expected %3×%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

} // namespace pictures

#define COMPARE_PICTURES(actual, expected)                                                                             \
    do {                                                                                                               \
        const QString difference_ = pictures::difference((actual), (expected));                                        \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                                      \
    } while (false)
