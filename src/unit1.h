// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms.h" // the back end's components: TForm, TBitBtn, TImage, TApplication

#include <cstdint>

// The main window: the field Image1 and the six buttons, laid out and bound to the handlers by the form
// file. The set-up button starts a trial, the four arrows steer the object blind, the result button shows
// where it has ended up. Every back end builds this one class; none of it depends on a toolkit.
class TForm1 : public TForm
{
public:
    // Creates the window from its layout, with its components in the fields below and each button's click
    // bound to the handler the layout names.
    TForm1();
    ~TForm1() override;

    TBitBtn *BitBtn1 = nullptr;
    TBitBtn *BitBtn2 = nullptr;
    TBitBtn *BitBtn3 = nullptr;
    TBitBtn *BitBtn4 = nullptr;
    TBitBtn *BitBtn5 = nullptr;
    TBitBtn *BitBtn6 = nullptr;
    TImage *Image1 = nullptr;

    // Paints the field white, picks a random start, marks it red and draws the target ring.
    void BitBtn1Click();
    // Steer the object up, down, left and right by one pixel, without drawing anything.
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    // Draws a black disc where the object is now.
    void BitBtn6Click();

    // The fields and handlers by the names the layout gives them.
    static const TPublished &published();
};

// The one main window, set when it is created.
extern TForm1 *Form1;

// The controlled object's position in field coordinates; unbounded, wrapping around at the 32-bit limits.
extern std::int32_t X1;
extern std::int32_t Y1;
