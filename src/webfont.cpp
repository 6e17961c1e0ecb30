// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built into the web page only. A browser offers Qt no system fonts: Qt's web platform brings DejaVu Sans
// along but asks for 12 pt, which clips the set-up button's caption. The desktop's default is Debian's
// "Sans Serif", which is DejaVu Sans, at 9 pt; the page uses the same, so the captions fit as they do there.

#include <QApplication>
#include <QFont>

namespace {

void useDesktopFont()
{
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useDesktopFont)
