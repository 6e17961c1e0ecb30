// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessible.h"
#include "formlayout.h"

#include <windows.h>

#include <memory>

// A child window of the form, placed by the layout in the form's logical pixels.
class TControl
{
public:
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    HWND Handle() const { return m_handle; }

    // Places the control at its layout's place at that density: each edge rounded, not each size.
    void scaleTo(int dpi);

protected:
    explicit TControl(const TComponentLayout &layout);
    ~TControl() = default;

    HWND m_handle = nullptr;
    // Not make_shared, whose type check would link the C++ library's exception machinery (runtime.cpp).
    std::shared_ptr<TAccessibleText> m_accessible{new TAccessibleText};

private:
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
};
