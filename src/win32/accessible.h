// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

// What a control tells screen readers beyond what Windows' own accessible object for it says: a name, a
// description and a role, each where it is given.
struct TAccessibleText
{
    std::vector<wchar_t> name; // NUL-terminated; empty: Windows' own (a button's caption)
    std::vector<wchar_t> description; // the same
    long role = 0; // 0: Windows' own
};

// The answer to WM_GETOBJECT of a control that gives such text: Windows' own accessible object for its client
// area, with the text laid over it as it is at each question, also after the control has changed it; 0 for
// what it does not answer, which the caller leaves to Windows.
LRESULT answerGetObject(HWND control, WPARAM wParam, LPARAM lParam, std::shared_ptr<const TAccessibleText> text);

// Tells screen readers that the control's description has changed, and, where Windows has UI Automation's
// notifications (Windows 10 1709 on), has them say the news at once. NUL-terminated.
void announceDescriptionChange(HWND control, const std::vector<wchar_t> &news);
