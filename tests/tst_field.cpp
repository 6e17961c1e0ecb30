// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field through a whole trial, clicked through the real buttons: what set-up, steering and result
// leave on the picture and on the screen.

#include "fixture.h"

#include <QApplication>
#include <QBackingStore>
#include <QPalette>

#include <climits>

using namespace pictures;

namespace {

// Plays a script of clicks: S set-up, u d l r steering, R result.
void play(const QString &script)
{
    const QString buttons = QStringLiteral("Sudlr") + u'R';
    for (const QChar c : script) {
        QVERIFY2(buttons.contains(c), qPrintable(QStringLiteral("no button for ") + c));
        click(SetUp + int(buttons.indexOf(c)));
    }
}

// The first tick from which set-up starts at start, found the way set-up picks its start.
std::uint32_t tickStartingAt(QPoint start)
{
    for (std::uint32_t seed = 0;; ++seed)
        if (startFromTick(seed) == start)
            return seed;
}

// The field painted afresh.
QImage onScreen()
{
    return Form1->grab(field()->geometry()).toImage();
}

// The field as the window's backing store holds it: as the partial repaints of the steps so far have left it.
QImage inBackingStore()
{
    settle();
    const QPaintDevice *store = Form1->backingStore()->paintDevice();
    if (store->devType() != QInternal::Image)
        return {}; // compares as a picture of no size
    return static_cast<const QImage *>(store)->copy(field()->geometry());
}

QRgb background()
{
    return Form1->palette().color(QPalette::Window).rgba();
}

} // namespace

class FieldTest : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void fieldShowsTheBackgroundUntilTheFirstDrawing()
    {
        click(Up);
        click(Left);
        QVERIFY(field()->picture().isNull());
        QImage expected(200, 200, QImage::Format_ARGB32);
        expected.fill(background());
        COMPARE_PICTURES(onScreen(), expected);
    }

    void setUpStartsFromAWhiteField_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("nothing") << QString();
        QTest::newRow("steering only") << QStringLiteral("rrrdduuuuul");
        QTest::newRow("a result only") << QStringLiteral("R");
        QTest::newRow("a set-up") << QStringLiteral("S");
        QTest::newRow("a trail of results") << QStringLiteral("SRrrrrrrrRddddddRlllllllllllluuuuuuuR");
    }
    void setUpStartsFromAWhiteField()
    {
        QFETCH(QString, before);
        program->tickCount = 777;
        play(before);
        program->tickCount = referenceTick;
        click(SetUp);
        QCOMPARE(position(), referenceStart);
        COMPARE_PICTURES(field()->picture(), expectedField(referenceStart));
    }

    void setUpSeedsFromTheTickAndTakesX1BeforeY1()
    {
        click(SetUp);
        QCOMPARE(position(), referenceStart);

        program->tickCount = 1000;
        click(SetUp);
        const QPoint start = position();
        QCOMPARE(start, startFromTick(1000));
        QVERIFY(start != referenceStart);
        click(Right);
        click(SetUp);
        QCOMPARE(position(), start); // the same tick gives the same start
    }

    // Starts at each edge clip the marker; starts on and inside the ring put its outline on top.
    void startMarkerIsClippedAndUnderTheRing_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::newRow("top-left corner") << QPoint(0, 0);
        QTest::newRow("bottom-right corner") << QPoint(199, 199);
        QTest::newRow("left edge") << QPoint(0, 120);
        QTest::newRow("right edge") << QPoint(199, 40);
        QTest::newRow("top edge") << QPoint(60, 1);
        QTest::newRow("bottom edge") << QPoint(150, 198);
        QTest::newRow("on the ring's top") << QPoint(100, 80);
        QTest::newRow("on the ring's left") << QPoint(81, 100);
        QTest::newRow("in the centre") << QPoint(100, 100);
    }
    void startMarkerIsClippedAndUnderTheRing()
    {
        QFETCH(QPoint, start);
        program->tickCount = tickStartingAt(start);
        click(SetUp);
        QCOMPARE(position(), start);
        COMPARE_PICTURES(field()->picture(), expectedField(start));
    }

    void resultStraightAfterSetUpCoversTheMarker()
    {
        click(SetUp);
        click(Result);
        const QImage picture = field()->picture();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                QVERIFY(picture.pixel(x, y) != red);
        COMPARE_PICTURES(picture, expectedField(referenceStart, {referenceStart}));
    }

    void resultsLeaveATrailUntilTheNextSetUp()
    {
        play(QStringLiteral("S") + QString(12, u'r') + QStringLiteral("R") + QString(30, u'd') + QStringLiteral("R")
            + QString(50, u'l') + QStringLiteral("RuR"));
        const QPoint s = referenceStart;
        const QList<QPoint> trail{s + QPoint(12, 0), s + QPoint(12, 30), s + QPoint(-38, 30), s + QPoint(-38, 29)};
        COMPARE_PICTURES(field()->picture(), expectedField(s, trail));
        QCOMPARE(position(), trail.last());
    }

    // The field painted afresh, and as the window shows it after repainting only what each step reported
    // changed, which alone shows a report that is too small. A disc on the marker repeats the marker's
    // outline, so one lands on white too.
    void setUpRepaintsTheFieldAndShowsItUnscaled_data()
    {
        QTest::addColumn<bool>("afresh");
        QTest::addColumn<QPoint>("end");
        const struct
        {
            const char *name;
            QPoint end;
        } results[] = {
            {"on the marker", referenceStart},
            {"on white", {40, 150}},
            {"cut by the top-left corner", {-1, 1}},
            {"cut by the bottom-right corner", {200, 198}},
        };
        for (const bool afresh : {true, false})
            for (const auto &result : results)
                QTest::addRow("%s, result %s", afresh ? "painted afresh" : "repainted in part", result.name)
                    << afresh << result.end;
    }
    void setUpRepaintsTheFieldAndShowsItUnscaled()
    {
        QFETCH(bool, afresh);
        QFETCH(QPoint, end);
        const auto shown = [afresh] { return afresh ? onScreen() : inBackingStore(); };
        PaintCounter paints(field());
        click(SetUp);
        QTRY_VERIFY(paints.count > 0);
        COMPARE_PICTURES(shown(), expectedField(referenceStart));
        const int afterSetUp = paints.count;
        X1 = end.x();
        Y1 = end.y();
        click(Result);
        QTRY_VERIFY(paints.count > afterSetUp);
        COMPARE_PICTURES(shown(), expectedField(referenceStart, {end}));
    }

    void steeringMovesOnePixelPerClickAndDrawsNothing_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QPoint>("step");
        QTest::newRow("up") << int(Up) << QPoint(0, -1);
        QTest::newRow("down") << int(Down) << QPoint(0, 1);
        QTest::newRow("left") << int(Left) << QPoint(-1, 0);
        QTest::newRow("right") << int(Right) << QPoint(1, 0);
    }
    void steeringMovesOnePixelPerClickAndDrawsNothing()
    {
        QFETCH(int, n);
        QFETCH(QPoint, step);
        click(SetUp);
        settle();
        const QImage before = field()->picture();
        PaintCounter paints(field());
        for (int i = 1; i <= 250; ++i) {
            click(n);
            QCOMPARE(position(), referenceStart + i * step);
        }
        settle();
        QCOMPARE(paints.count, 0);
        COMPARE_PICTURES(field()->picture(), before);
    }

    // Each arrow pressed a different number of times: an arrow bound to another's handler, or to none, puts the
    // disc somewhere else.
    void everyArrowSteersItsOwnWay()
    {
        click(SetUp);
        const struct
        {
            int n;
            int presses;
        } arrows[] = {{Up, 3}, {Down, 7}, {Left, 2}, {Right, 5}};
        for (const auto &arrow : arrows)
            for (int i = 0; i < arrow.presses; ++i)
                click(arrow.n);
        click(Result);
        const QPoint end = referenceStart + QPoint(5 - 2, 7 - 3);
        QCOMPARE(position(), end);
        COMPARE_PICTURES(field()->picture(), expectedField(referenceStart, {end}));
        COMPARE_PICTURES(onScreen(), expectedField(referenceStart, {end}));
    }

    void resultBeforeAnySetUpShowsOnlyTheDiscsCorner()
    {
        click(Result);
        // The new picture holds the window's background colour, so the rest of the field looks as before.
        QImage expected = filled(background());
        stampSmallDisc(expected, -3, -3, black, black);
        COMPARE_PICTURES(field()->picture(), expected);
        COMPARE_PICTURES(onScreen(), expected);
        COMPARE_PICTURES(inBackingStore(), expected);
    }

    // Results with the object at and beyond each edge: the disc is clipped, or not drawn at all.
    void resultIsClippedAtEveryEdge_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("top-left pixel") << 0 << 0;
        QTest::newRow("bottom-right pixel") << 199 << 199;
        QTest::newRow("half off the left") << -1 << 50;
        QTest::newRow("half off the bottom") << 50 << 201;
        QTest::newRow("one column left") << -2 << 150;
        QTest::newRow("one column right") << 202 << 150;
        QTest::newRow("just off the top") << 100 << -3;
        QTest::newRow("just off the right") << 203 << 100;
        QTest::newRow("far off") << 100000 << -100000;
        QTest::newRow("at the largest position") << INT_MAX << INT_MAX;
        QTest::newRow("at the smallest position") << INT_MIN << INT_MIN;
        QTest::newRow("largest x, inside y") << INT_MAX << 100;
        QTest::newRow("inside x, smallest y") << 100 << INT_MIN;
    }
    void resultIsClippedAtEveryEdge()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        click(SetUp);
        X1 = x;
        Y1 = y;
        click(Result);
        QImage expected = expectedField(referenceStart);
        if (qAbs(qint64(x)) < 1000 && qAbs(qint64(y)) < 1000)
            stampSmallDisc(expected, x - 3, y - 3, black, black);
        COMPARE_PICTURES(field()->picture(), expected);
        QCOMPARE(position(), QPoint(x, y));
    }

    // Steering across either 32-bit limit wraps around, as two's-complement arithmetic does; results on
    // the way draw nothing, since every box lies far outside the field.
    void steeringWrapsAroundAtTheLimits_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right across the largest x") << int(Right) << QPoint(INT_MAX - 2, 5) << QPoint(INT_MIN + 3, 5);
        QTest::newRow("left across the smallest x") << int(Left) << QPoint(INT_MIN + 2, 5) << QPoint(INT_MAX - 3, 5);
        QTest::newRow("down across the largest y") << int(Down) << QPoint(5, INT_MAX - 2) << QPoint(5, INT_MIN + 3);
        QTest::newRow("up across the smallest y") << int(Up) << QPoint(5, INT_MIN + 2) << QPoint(5, INT_MAX - 3);
    }
    void steeringWrapsAroundAtTheLimits()
    {
        QFETCH(int, n);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        click(SetUp);
        X1 = from.x();
        Y1 = from.y();
        for (int i = 0; i < 6; ++i) {
            click(Result);
            click(n);
        }
        click(Result);
        QCOMPARE(position(), to);
        COMPARE_PICTURES(field()->picture(), expectedField(referenceStart));
    }
};

QTEST_MAIN(FieldTest)
#include "tst_field.moc"
