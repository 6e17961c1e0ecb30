// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class TForm;

// What every back end's TApplication has: the main window, which it creates and owns. Include it after the
// back end's TForm.
class TCustomApplication
{
public:
    // Creates the main window, kept in `reference` too.
    template<class Form> void CreateForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        m_mainForm = std::move(form);
    }

protected:
    std::unique_ptr<TForm> m_mainForm;
};
