// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the web page calls: a click by its handler's name, and the field's pixels to show after it. Nothing
// else is exported (src/web/CMakeLists.txt names them).
#include "unit1.h"

namespace {

// The name of the handler to call, written here by the page: long enough for any of the form's.
char handler[32];

// The one window, made at the first press: nothing of it shows before, the page draws the rest.
TForm1 &window()
{
    static TApplication application;
    if (!Form1) {
        application.Initialize();
        application.CreateForm(Form1);
        application.Run();
    }
    return *Form1;
}

} // namespace

extern "C" {

// Where the page writes the handler's name, NUL-terminated, before it calls click().
char *handlerName()
{
    return handler;
}

void click()
{
    handler[sizeof handler - 1] = '\0';
    window().click(handler);
}

// The field's TImage::width × TImage::height pixels, 0xFFRRGGBB row by row; null until something is drawn.
const std::uint32_t *field()
{
    return window().Image1->pixels();
}

} // extern "C"
