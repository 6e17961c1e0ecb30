// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on Windows' own window system (run with -platform windows): it is drawn in the native style,
// whose plug-in the program links.

#include "fixture.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;

class StyleTest : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void windowUsesTheNativeStyle()
    {
        QCOMPARE(QGuiApplication::platformName(), u"windows"_s);
        QCOMPARE(QApplication::style()->name(), u"windowsvista"_s);
        for (int n = SetUp; n <= Result; ++n)
            QCOMPARE(button(n)->style()->name(), u"windowsvista"_s);
    }
};

QTEST_MAIN(StyleTest)
#include "tst_style.moc"
