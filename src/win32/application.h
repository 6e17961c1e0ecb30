// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "customapplication.h"
#include "form.h"

// The program's run on Windows' own windows: the screen density for the whole program, the main window, and
// the message loop, which hands the keyboard to the dialog manager so that Tab and Shift+Tab move the focus
// and Space and Enter press the focused button.
class TApplication : public TCustomApplication
{
public:
    // Draws at each monitor's density, where Windows can.
    void Initialize();

    // Shows the main window and handles its messages until it is closed; returns the program's exit status,
    // 0 once it has closed. If the window could not be made, says why in a message box and returns 1.
    int Run();

    // Handles the messages waiting, as Run() does, and returns; Terminated() once the window has closed.
    void ProcessMessages();
    bool Terminated() const { return m_terminated; }

private:
    void handle(const MSG &message);

    bool m_terminated = false;
};
