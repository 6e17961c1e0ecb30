// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

namespace {

// The window's background, as Qt's Fusion style paints the desktop's (the page's .form is the same grey).
constexpr std::uint32_t windowBackground = 0xFFEFEFEF;

} // namespace

TCanvas &TImage::canvas()
{
    if (!m_canvas) {
        m_pixels.assign(std::size_t{width} * height, windowBackground);
        // The page shows the whole field after every press, so no change needs reporting.
        m_canvas.emplace(
            TSurface{width, height, width, m_pixels.data()}, [](const TBox &) {},
            [this](const TFigure &figure) { m_description.draw(figure); });
    }
    return *m_canvas;
}
