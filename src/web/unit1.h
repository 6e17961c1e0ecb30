// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image.h"

#include <cstdint>

// The main window on the web page: only what the handlers use, the field Image1. The page lays out the
// buttons from the form file and calls the handlers when they are clicked (web/form.py, web/index.html).
class TForm1
{
public:
    // Paints the field white, picks a random start, marks it red and draws the target ring.
    void BitBtn1Click();
    // Steer the object up, down, left and right by one pixel, without drawing anything.
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    // Draws a black disc where the object is now.
    void BitBtn6Click();

    // The field.
    TImage *const Image1 = &m_field;

private:
    TImage m_field;
};

// The one main window, set when it is created.
extern TForm1 *Form1;

// The controlled object's position in field coordinates; unbounded, wrapping around at the 32-bit limits.
extern std::int32_t X1;
extern std::int32_t Y1;
