// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "published.h"

#include <QWidget>

// A top-level window built from the form file (res/unit1.ui, through uic).
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

protected:
    // Creates the components the form file lays out, puts each in the published field of its name, and
    // binds each button's click to the published handler its OnClick names.
    void loadLayout(const TPublished &published);
};
