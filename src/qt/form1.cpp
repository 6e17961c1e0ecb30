// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window built from its form file; the handlers it binds are in unit1.cpp.
#include "unit1.h"

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setupUi(this);
    move(234, 157); // uic applies only the size of a top-level form
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}
