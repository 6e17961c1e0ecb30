// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures as the tests expect them, built pixel by pixel from figures.h's figures, and a comparison that says
// where they differ.

#include "figures.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <string_view>

namespace pictures {

// The same figures as figures.h has them, for QImage pictures in a 32-bit format.
inline constexpr QPoint ringCorner{ringLeft, ringTop};

// Paints a figure with its box's top-left corner at (x, y), clipped to the picture.
template<std::size_t rows>
void stamp(QImage &picture, const std::array<std::string_view, rows> &figure, int x, int y, QRgb outline,
    QRgb inside = transparent)
{
    if (picture.depth() != 32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    stamp(reinterpret_cast<std::uint32_t *>(picture.bits()), picture.width(), picture.height(),
        picture.bytesPerLine() / 4, figure, x, y, outline, inside);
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
