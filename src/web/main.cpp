// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the web page calls: a click by its handler's name, and after it the field's pixels, laid onto the
// canvas's device pixels, and what the field shows in words. Nothing else is exported (src/web/CMakeLists.txt
// names them).
#include "magnify.h"
#include "unit1.h"

#include <string>
#include <vector>

namespace {

// The name of the handler to call, written here by the page: long enough for any of the form's.
char handler[32];
// The field as the canvas's device pixels show it.
std::vector<std::uint32_t> magnifiedField;
// The texts last handed to the page, kept until the next call.
std::string fieldDescription;
std::string fieldNewsText;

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

// The field laid onto width × height device pixels by the desktop's rule, 0xFFRRGGBB row by row; null until
// something is drawn.
const std::uint32_t *magnified(int width, int height)
{
    std::uint32_t *pixels = window().Image1->pixels();
    if (!pixels || width <= 0 || height <= 0)
        return nullptr;
    magnifiedField.resize(std::size_t(width) * std::size_t(height));
    const TSurface picture{TImage::width, TImage::height, TImage::width, pixels};
    magnify::magnify(picture, width, height, 0, 0, TSurface{width, height, width, magnifiedField.data()});
    return magnifiedField.data();
}

// What the field shows, in words, UTF-8 and NUL-terminated.
const char *fieldText()
{
    fieldDescription = window().Image1->description().text();
    return fieldDescription.c_str();
}

// What the presses since the last call have added to the field, to be announced; empty if nothing.
const char *fieldNews()
{
    fieldNewsText = window().Image1->description().takeNews();
    return fieldNewsText.c_str();
}

} // extern "C"
