// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "notice.h"

#include <QAccessible>

TNotice::TNotice(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    hide();
}

void TNotice::announce(const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // A notification that comes into view is what Orca 43 speaks at once, with its name; from Qt 5.15 and
    // 6.4 it speaks no change of name or description.
    hide();
    setAccessibleName(text);
    show();
#endif
}
