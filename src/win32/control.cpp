// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include "dpi.h"

// Keeps a control's edges in logical pixels and moves its window to them at a given density. Right
// and bottom are stored as sums, so that two controls sharing a logical edge still meet after
// rounding.
TControl::TControl(const TComponentLayout &layout)
    : m_left(layout.left)
    , m_top(layout.top)
    , m_right(layout.left + layout.width)
    , m_bottom(layout.top + layout.height)
{
    if (!layout.accessibleName.empty())
        m_accessible->name = widen(layout.accessibleName);
    if (!layout.accessibleDescription.empty())
        m_accessible->description = widen(layout.accessibleDescription);
}

void TControl::scaleTo(int dpi)
{
    const int left = dpi::scaled(m_left, dpi);
    const int top = dpi::scaled(m_top, dpi);
    MoveWindow(m_handle, left, top, dpi::scaled(m_right, dpi) - left, dpi::scaled(m_bottom, dpi) - top, TRUE);
}
