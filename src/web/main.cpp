// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the web page calls: the six handlers, and the field's pixels to show after each. Nothing else is
// exported (src/web/CMakeLists.txt names them).
#include "unit1.h"

namespace {

// The one window, made at the first press: nothing of it shows before, the page draws the rest.
TForm1 &window()
{
    static TForm1 form;
    Form1 = &form;
    return form;
}

} // namespace

extern "C" {

void BitBtn1Click()
{
    window().BitBtn1Click();
}

void BitBtn2Click()
{
    window().BitBtn2Click();
}

void BitBtn3Click()
{
    window().BitBtn3Click();
}

void BitBtn4Click()
{
    window().BitBtn4Click();
}

void BitBtn5Click()
{
    window().BitBtn5Click();
}

void BitBtn6Click()
{
    window().BitBtn6Click();
}

// The field's TImage::width × TImage::height pixels, 0xFFRRGGBB row by row; null until something is drawn.
const std::uint32_t *field()
{
    return window().Image1->pixels();
}

} // extern "C"
