// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a high-density screen (run with QT_SCALE_FACTOR): the layout stays in logical pixels, and
// the field is magnified without blending. It covers the device pixels between its corners, each corner
// rounded to the nearest device pixel (halves up); stretched over them, the picture gives every device pixel
// the picture pixel under its centre, and a centre on the line between two picture pixels the right or lower
// one.

#include "fixture.h"

#include <QBackingStore>
#include <QDir>
#include <QProcessEnvironment>

#include <cmath>

using namespace pictures;

namespace {

// Where a logical edge lies on the device.
int deviceEdge(int logical, double scale)
{
    return int(std::floor(logical * scale + 0.5));
}

// Which of `length` picture pixels, stretched over `deviceLength` device pixels, is under the centre of the
// i-th.
int pixelUnder(int i, int deviceLength, int length)
{
    return int(std::floor((i + 0.5) * length / deviceLength));
}

} // namespace

class HighDpiTest : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void fieldShowsThePixelUnderEachCentre_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("in the window, after a trial's repaints") << true;
        QTest::newRow("painted afresh") << false;
    }

    void fieldShowsThePixelUnderEachCentre()
    {
        QFETCH(bool, onScreen);
        const double scale
            = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QT_SCALE_FACTOR")).toDouble();
        QVERIFY2(scale > 1, "run with QT_SCALE_FACTOR above 1");
        QCOMPARE(Form1->devicePixelRatioF(), scale);
        QCOMPARE(Form1->size(), QSize(540, 437));
        QCOMPARE(field()->geometry(), QRect(15, 81, 200, 200));

        click(SetUp);
        for (int i = 0; i < 9; ++i)
            click(Right);
        click(Result);
        settle();
        const QImage picture = field()->picture();
        COMPARE_PICTURES(picture, expectedField(referenceStart, {referenceStart + QPoint(9, 0)}));
        // The window's backing store holds what the trial's partial repaints left; grab() paints it all anew.
        QImage screen;
        if (onScreen) {
            const QPaintDevice *shown = Form1->backingStore()->paintDevice();
            QCOMPARE(shown->devType(), int(QInternal::Image));
            screen = static_cast<const QImage *>(shown)->copy();
            const QString shot = QStringLiteral("%1/hidpi-%2.png").arg(QDir::currentPath()).arg(scale);
            screen.save(shot);
            qInfo("screenshot: %s", qPrintable(shot));
        } else {
            screen = Form1->grab().toImage();
        }
        QCOMPARE(screen.size(), (QSizeF(540, 437) * scale).toSize());

        // The field's device pixels, and around them a line of the window's own background.
        const QRect device(QPoint(deviceEdge(15, scale), deviceEdge(81, scale)),
            QPoint(deviceEdge(215, scale) - 1, deviceEdge(281, scale) - 1));
        const QRgb background = Form1->palette().color(QPalette::Window).rgb();
        int mismatches = 0;
        QString first;
        for (int dy = device.top() - 1; dy <= device.bottom() + 1; ++dy) {
            for (int dx = device.left() - 1; dx <= device.right() + 1; ++dx) {
                const QPoint p(pixelUnder(dx - device.left(), device.width(), picture.width()),
                    pixelUnder(dy - device.top(), device.height(), picture.height()));
                const QRgb expected = device.contains(dx, dy) ? picture.pixel(p) : background;
                const QRgb shown = screen.pixel(dx, dy);
                if (shown != expected && mismatches++ == 0)
                    first = QStringLiteral("device (%1, %2) shows #%3, not #%4 (picture pixel (%5, %6))")
                                .arg(dx)
                                .arg(dy)
                                .arg(shown, 8, 16)
                                .arg(expected, 8, 16)
                                .arg(p.x())
                                .arg(p.y());
            }
        }
        QVERIFY2(
            mismatches == 0, qPrintable(QStringLiteral("%1 mismatches; the first: %2").arg(mismatches).arg(first)));
    }
};

QTEST_MAIN(HighDpiTest)
#include "tst_hidpi.moc"
