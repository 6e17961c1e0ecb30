// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The components a form is made of, on the web page. The page lays the form out from the form file
// (web/form.py) and draws the buttons; the program keeps the field and calls the handlers by name.
#include "customapplication.h"
#include "image.h"
#include "published.h"

#include <string_view>
#include <vector>

// A button of the page: the page draws it and reports its clicks by its handler's name (TForm::click).
class TBitBtn
{
};

class TForm
{
public:
    virtual ~TForm() = default;

    // What a click on the page's button bound to `handler` does: that handler runs; nothing does if the form
    // has no handler of that name.
    void click(std::string_view handler);

protected:
    // Creates a component for each published field, and keeps the handlers' names for the page's clicks.
    void loadLayout(const TPublished &published);

private:
    const TPublished *m_published = nullptr;
    std::vector<TBitBtn> m_buttons;
    std::vector<TImage> m_images;
};

// The program's run on the page: the browser runs the events, so Run() returns at once.
class TApplication : public TCustomApplication
{
public:
    void Initialize() { }

    void Run() { }
};
