// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "published.h"

// Windows' own push button, a tab stop, with the caption the layout gives it.
class TBitBtn : public TControl
{
public:
    // The button as child `id` of parent; Handle() is null if Windows could not make it.
    TBitBtn(HWND parent, int id, const TComponentLayout &layout);

    // The form's handler its click calls, if any.
    TNotifyEvent OnClick = nullptr;

private:
    static LRESULT CALLBACK answerScreenReaders(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
};
