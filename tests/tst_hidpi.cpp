// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a high-density screen (run with QT_SCALE_FACTOR): the layout stays in logical pixels, and
// the field shows its 200 × 200 picture at its logical size, every device pixel a copy of one picture pixel.

#include "fixture.h"

#include <QDir>
#include <QProcessEnvironment>

#include <cmath>

using namespace pictures;
using namespace Qt::StringLiterals;

class HighDpiTest : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void fieldIsScaledPixelForPixel()
    {
        const double scale = QProcessEnvironment::systemEnvironment().value(u"QT_SCALE_FACTOR"_s).toDouble();
        QVERIFY2(scale > 1, "run with QT_SCALE_FACTOR above 1");
        QCOMPARE(Form1->devicePixelRatio(), scale);
        QCOMPARE(Form1->size(), QSize(540, 437));
        QCOMPARE(field()->geometry(), QRect(15, 81, 200, 200));

        click(SetUp);
        for (int i = 0; i < 9; ++i)
            click(Right);
        click(Result);
        settle();
        const QImage picture = field()->picture();
        const QImage screen = Form1->grab().toImage();
        const QString shot = QStringLiteral("%1/hidpi-%2.png").arg(QDir::currentPath()).arg(scale);
        screen.save(shot);
        qInfo("screenshot: %s", qPrintable(shot));

        QCOMPARE(screen.size(), (QSizeF(540, 437) * scale).toSize());
        // Each device pixel shows the picture pixel under its centre; where the centre falls exactly on the
        // line between two picture pixels (at fractional scales), it may show either.
        int mismatches = 0;
        QString first;
        for (int dy = int(std::ceil(81 * scale)); dy < int(std::floor(281 * scale)); ++dy) {
            for (int dx = int(std::ceil(15 * scale)); dx < int(std::floor(215 * scale)); ++dx) {
                const QRgb shown = screen.pixel(dx, dy);
                if (shown != white && shown != red && shown != black)
                    QFAIL(qPrintable(u"a blended pixel #%1 at device (%2, %3)"_s.arg(shown, 8, 16).arg(dx).arg(dy)));
                bool matches = false;
                const double x = (dx + 0.5) / scale - 15, y = (dy + 0.5) / scale - 81;
                for (int px : {int(std::floor(x)), x == std::floor(x) ? int(x) - 1 : int(std::floor(x))})
                    for (int py : {int(std::floor(y)), y == std::floor(y) ? int(y) - 1 : int(std::floor(y))})
                        matches |= picture.rect().contains(px, py) && picture.pixel(px, py) == shown;
                if (!matches && mismatches++ == 0)
                    first = u"device (%1, %2) shows #%3, picture near (%4, %5)"_s.arg(dx)
                                .arg(dy)
                                .arg(shown, 8, 16)
                                .arg(x)
                                .arg(y);
            }
        }
        QVERIFY2(mismatches == 0, qPrintable(u"%1 mismatches; the first: %2"_s.arg(mismatches).arg(first)));
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_hidpi.moc"
