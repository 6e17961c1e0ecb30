// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"
#include "fielddescription.h"

#include <cstdint>
#include <optional>
#include <vector>

// The image control on the web page: owns the field's picture, created the first time anything draws on it
// and filled with the window's background colour, as the desktop's is, and the field's description, told of
// every figure drawn. The page shows its pixels and gives screen readers the description.
class TImage
{
public:
    static constexpr int width = 200;
    static constexpr int height = 200;

    // The canvas of the picture; the first call creates the picture.
    TCanvas &canvas();
    // The picture's width × height pixels, row by row, each 0xFFRRGGBB; null before the first call to
    // canvas().
    std::uint32_t *pixels() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    FieldDescription &description() { return m_description; }

private:
    std::vector<std::uint32_t> m_pixels;
    std::optional<TCanvas> m_canvas;
    FieldDescription m_description{width, height};
};
