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
#include <QVersionNumber>

class StyleTest : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void windowUsesTheNativeStyle_data()
    {
        // Each row is for the versions (major.minor.build) from "from" up to "before", by number, as Qt 5
        // and Qt 6 name different ones.
        QTest::addColumn<QVersionNumber>("from");
        QTest::addColumn<QVersionNumber>("before");
        QTest::addColumn<QString>("style");
        QTest::newRow("win7") << QVersionNumber(6, 1) << QVersionNumber(6, 2) << QStringLiteral("windowsvista");
        QTest::newRow("win10") << QVersionNumber(10) << QVersionNumber(10, 0, 22000) << QStringLiteral("windowsvista");
        QTest::newRow("win11") << QVersionNumber(10, 0, 22000) << QVersionNumber(11) << QStringLiteral("windows11");
    }

    void windowUsesTheNativeStyle()
    {
        QFETCH(QVersionNumber, from);
        QFETCH(QVersionNumber, before);
        QFETCH(QString, style);
        const QOperatingSystemVersion running = QOperatingSystemVersion::current();
        const QVersionNumber version(running.majorVersion(), running.minorVersion(), running.microVersion());
        if (version < from || version >= before)
            QSKIP("the program runs on another version of Windows");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        // The style by its object name, which Qt 5 and Qt 6 give alike.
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
