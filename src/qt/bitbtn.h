// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button; the program gives none of them a glyph.
class TBitBtn : public QPushButton
{
    Q_OBJECT // for findChild, and so that it is known by its own name

        public : using QPushButton::QPushButton;
};
