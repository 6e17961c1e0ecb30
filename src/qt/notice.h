// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A notification for screen readers, with nothing to show on the screen: announce() has them speak a text
// at once, wherever the keyboard focus is, and leaves the focus there.
class TNotice : public QWidget
{
    // Its own meta-object, so that the accessibility factory (startup.cpp) knows it by its own name.
    Q_OBJECT

public:
    explicit TNotice(QWidget *parent = nullptr);

    void announce(const QString &text);
};
