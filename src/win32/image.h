// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"
#include "control.h"

#include <cstdint>
#include <optional>
#include <vector>

// The image control: a child window that owns a retained picture, created at the control's logical size the
// first time anything draws on it, and shows it with SetDIBitsToDevice, above 96 dpi magnified without
// blending (magnify.h). Until then it shows the window's background. Screen readers meet it as a graphic
// with the layout's name and description.
class TImage : public TControl
{
public:
    // The control as a child of parent; Handle() is null if Windows could not make it.
    TImage(HWND parent, const TComponentLayout &layout);

    // The canvas of the picture; the first call creates the picture.
    TCanvas &canvas();

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    void paint(HDC dc, RECT area) const;
    void invalidate(const TBox &changed);

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels; // what the canvas draws on
    std::optional<TCanvas> m_canvas;
};
