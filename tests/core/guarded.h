// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A surface that lies inside a larger buffer, its rows farther apart than it is wide, with guard pixels on
// every side: a write past any of its edges lands on a guard, where the test sees it.

#include "canvas.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class GuardedSurface
{
public:
    static constexpr int guard = 8; // rows above and below, columns left and right
    static constexpr int slack = 5; // more columns on the right, so that a row is wider still
    static constexpr std::uint32_t guardPixel = 0x5A5A5A5A; // no colour the canvas writes: it writes opaque

    GuardedSurface(int width, int height, std::uint32_t fill)
        : m_width(width)
        , m_height(height)
        , m_stride(width + 2 * guard + slack)
        , m_buffer(std::size_t(m_stride) * std::size_t(height + 2 * guard), guardPixel)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixel(x, y) = fill;
    }

    TSurface surface() { return {m_width, m_height, m_stride, &pixel(0, 0)}; }
    const std::uint32_t *pixels() const { return &m_buffer[index(0, 0)]; }
    std::ptrdiff_t stride() const { return m_stride; }
    std::uint32_t at(int x, int y) const { return m_buffer[index(x, y)]; }

    // Empty while every guard pixel holds its value; otherwise the first that does not, in the surface's
    // coordinates.
    std::string touchedGuard() const
    {
        for (int y = -guard; y < m_height + guard; ++y) {
            for (int x = -guard; x < m_stride - guard; ++x) {
                const bool onSurface = x >= 0 && x < m_width && y >= 0 && y < m_height;
                if (!onSurface && at(x, y) != guardPixel) {
                    char text[80];
                    std::snprintf(text, sizeof text, "guard pixel (%d, %d) is #%08x", x, y, unsigned(at(x, y)));
                    return text;
                }
            }
        }
        return {};
    }

private:
    std::size_t index(int x, int y) const { return std::size_t((y + guard) * m_stride + x + guard); }
    std::uint32_t &pixel(int x, int y) { return m_buffer[index(x, y)]; }

    int m_width;
    int m_height;
    std::ptrdiff_t m_stride;
    std::vector<std::uint32_t> m_buffer;
};
