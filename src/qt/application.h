// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "customapplication.h"
#include "form.h"

// The program's run, on the QApplication that main() made: settings for the whole program, the main window,
// the event loop.
class TApplication : public TCustomApplication
{
public:
    // The program's name, icon and what screen readers are told, for every window.
    void Initialize();

    // Shows the main window and runs the event loop until it is closed; the window is gone when it returns.
    int Run();
};
