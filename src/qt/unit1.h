// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_unit1.h"

#include <QWidget>

#include <cstdint>

// The main window: the field Image1 and the six buttons, laid out and bound to the handlers by the form
// file. The set-up button starts a trial, the four arrows steer the object blind, the result button shows
// where it has ended up.
class TForm1 : public QWidget, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

public slots:
    // Paints the field white, picks a random start, marks it red and draws the target ring.
    void BitBtn1Click();
    // Steer the object up, down, left and right by one pixel, without drawing anything.
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    // Draws a black disc where the object is now.
    void BitBtn6Click();
};

// The one main window, set when it is created.
extern TForm1 *Form1;

// The controlled object's position in field coordinates; unbounded, wrapping around at the 32-bit limits.
extern std::int32_t X1;
extern std::int32_t Y1;
