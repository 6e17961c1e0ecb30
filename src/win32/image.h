// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"
#include "control.h"
#include "fielddescription.h"

#include <cstdint>
#include <optional>
#include <vector>

// The image control: a child window that owns a retained picture, created at the control's logical size the
// first time anything draws on it, and shows it with SetDIBitsToDevice, above 96 dpi magnified without
// blending (magnify.h). Until then it shows the window's background. Screen readers meet it as a graphic
// with the layout's name, described by what it shows (fielddescription.h).
class TImage : public TControl
{
public:
    // The control as a child of parent; Handle() is null if Windows could not make it.
    TImage(HWND parent, const TComponentLayout &layout);

    // The canvas of the picture; the first call creates the picture.
    TCanvas &canvas();

    // If anything has been drawn since the last call, describes the field anew and has screen readers say
    // what was added. The form calls it after each click's handler.
    void announceChanges();

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    void paint(HDC dc, RECT area) const;
    void invalidate(const TBox &changed);

    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels; // what the canvas draws on
    std::optional<TCanvas> m_canvas;
    FieldDescription m_description;
};
