// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built into the web page only. A browser offers Qt no system fonts, so the page brings its own: DejaVu Sans,
// which is Debian's "Sans Serif", cut down to the form's characters (src/CMakeLists.txt). It is registered
// before the window is made, so the first frame has it, at the desktop's 9 pt: Qt's web platform would ask
// for 12 pt, which clips the set-up button's caption.

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {

void useDesktopFont()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/webfont/DejaVuSans.ttf"));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useDesktopFont)
