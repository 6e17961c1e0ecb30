// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitbtn.h"

#include <commctrl.h>

TBitBtn::TBitBtn(HWND parent, int id, const TComponentLayout &layout)
    : TControl(layout)
{
    m_handle = CreateWindowExW(0, L"BUTTON", widen(layout.caption).data(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
        GetModuleHandleW(nullptr), nullptr);
    // Windows names a button by its caption; where the layout names it otherwise, the button says so.
    if (m_handle && (!m_accessible->name.empty() || !m_accessible->description.empty()))
        SetWindowSubclass(m_handle, answerScreenReaders, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK TBitBtn::answerScreenReaders(
    HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    if (message == WM_GETOBJECT) {
        if (const LRESULT answer
            = answerGetObject(window, wParam, lParam, reinterpret_cast<TBitBtn *>(self)->m_accessible))
            return answer;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, answerScreenReaders, 0);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
