// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"

#include <memory>

// The program's run, on the QApplication that main() made: settings for the whole program, the main window,
// the event loop.
class TApplication
{
public:
    // The program's name, icon and what screen readers are told, for every window.
    void Initialize();

    // Creates the main window, kept in `reference` too.
    template<class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        m_mainForm = std::move(form);
    }

    // Shows the main window and runs the event loop until it is closed; the window is gone when it returns.
    int Run();

private:
    std::unique_ptr<TForm> m_mainForm;
};
