// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on Windows' own window system (run with -platform windows): it is drawn in the style Qt picks
// for the running Windows, whose plug-in the program links (one row for each version; the row of another
// version skips), and in the system's face.

#include "fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QOperatingSystemVersion>
#include <QStyle>

class StyleTest : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void windowUsesTheNativeStyle_data()
    {
        QTest::addColumn<bool>("windows11");
        QTest::addColumn<QString>("style");
        QTest::newRow("win7") << false << QStringLiteral("windowsvista");
        QTest::newRow("win10") << false << QStringLiteral("windowsvista");
        QTest::newRow("win11") << true << QStringLiteral("windows11");
    }

    void windowUsesTheNativeStyle()
    {
        QFETCH(bool, windows11);
        QFETCH(QString, style);
        // Windows 11 by its build number, and the style by its object name: Qt 5 has neither by name.
        const QOperatingSystemVersion windows11Release(QOperatingSystemVersion::Windows, 10, 0, 22000);
        if ((QOperatingSystemVersion::current() >= windows11Release) != windows11)
            QSKIP("the program runs on another version of Windows");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        QCOMPARE(QApplication::style()->objectName(), style);
        for (int n = SetUp; n <= Result; ++n)
            QCOMPARE(button(n)->style()->objectName(), style);
    }

    // The captions are drawn in the face Windows asks for, not in a stand-in of another family.
    void captionsHaveTheSystemFace()
    {
        const QFont font = button(SetUp)->font();
        QCOMPARE(QFontInfo(font).family(), font.family());
    }
};

QTEST_MAIN(StyleTest)
#include "tst_style.moc"
