// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing layer alone: colour values, the pixel rules of its two figures, clipping, and boxes that the
// picture cannot hold.

#include "canvas.h"
#include "pictures.h"

#include <QTest>

#include <climits>
#include <optional>

using namespace pictures;

// Qt Test runs each private slot as a test; a slot ending in _data first fills the rows that its
// namesake fetches one at a time. Each drawing test begins with freshCanvas(), so nothing drawn by
// an earlier test or row can reach it.
class CanvasTest : public QObject
{
    Q_OBJECT

private:
    QImage m_picture;
    // The rectangles passed to the canvas's callback, in the order of the calls, in picture
    // pixels.
    QList<QRect> m_changes;
    // Optional, so that a new canvas can be built in place for each picture. Declared last, it is
    // destroyed before the picture and the list that its callback appends to.
    std::optional<TCanvas> m_canvas;

    // The reference returned is good only until the next call, since emplace destroys the canvas
    // held before.
    TCanvas &freshCanvas(QSize size = {200, 200})
    {
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so without this fill the parts left undrawn could not
        // be compared.
        m_picture.fill(Qt::transparent);
        m_changes.clear();
        m_canvas.emplace(m_picture, [this](const QRect &changed) { m_changes.append(changed); });
        return *m_canvas;
    }

private slots:
    void coloursKeepRedInTheLowByte_data()
    {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("clWhite") << clWhite << QColor(255, 255, 255);
        QTest::newRow("clRed") << clRed << QColor(255, 0, 0);
        QTest::newRow("clBlack") << clBlack << QColor(0, 0, 0);
        QTest::newRow("blue") << TColor{0xFF0000} << QColor(0, 0, 255);
        // Three different bytes show up any swap: 0x56, the low one, is red, 0x34 green and 0x12
        // blue. White and black would pass in any byte order.
        QTest::newRow("mixed") << TColor{0x123456} << QColor(0x56, 0x34, 0x12);
    }
    void coloursKeepRedInTheLowByte()
    {
        QFETCH(TColor, color);
        QFETCH(QColor, expected);
        QCOMPARE(toQColor(color), expected);
    }

    void fillCoversTheBoxWithoutItsRightAndBottomEdges()
    {
        TCanvas &canvas = freshCanvas();
        canvas.brush = {clWhite, bsSolid};
        canvas.fillRect({0, 0, 200, 200});
        COMPARE_PICTURES(m_picture, filled(white));

        canvas.brush = {clRed, bsSolid};
        // x2 and y2 are exclusive: columns 10 to 12 and rows 20 to 21 turn red, hence the reported
        // rectangle of 13 - 10 = 3 by 22 - 20 = 2.
        canvas.fillRect({10, 20, 13, 22});
        QImage expected = filled(white);
        for (int y = 20; y < 22; ++y)
            for (int x = 10; x < 13; ++x)
                expected.setPixel(x, y, red);
        COMPARE_PICTURES(m_picture, expected);
        QCOMPARE(m_changes.last(), QRect(10, 20, 3, 2));
    }

    void smallEllipseIsOutlinedAndFilledWithinItsBox_data()
    {
        QTest::addColumn<TColor>("brushColor");
        QTest::addColumn<QRgb>("inside");
        QTest::newRow("red marker") << clRed << red;
        // With a black brush the outline and the inside merge into one solid disc.
        QTest::newRow("black disc") << clBlack << black;
    }
    void smallEllipseIsOutlinedAndFilledWithinItsBox()
    {
        QFETCH(TColor, brushColor);
        QFETCH(QRgb, inside);
        TCanvas &canvas = freshCanvas();
        canvas.brush = {brushColor, bsSolid};
        canvas.ellipse({10, 10, 16, 16});

        QImage expected = filled(transparent);
        stampSmallDisc(expected, 10, 10, black, inside);
        COMPARE_PICTURES(m_picture, expected);
        QCOMPARE(m_changes, QList<QRect>{QRect(10, 10, 6, 6)});
    }

    void clearBrushDrawsAThinRingAndLeavesItsInsideAlone()
    {
        TCanvas &canvas = freshCanvas();
        canvas.brush = {clWhite, bsSolid};
        canvas.fillRect({0, 0, 200, 200});
        // The clear style must win over the colour: were black used for filling, the 2 × 2 block
        // check would fail.
        canvas.brush = {clBlack, bsClear};
        canvas.ellipse({80, 80, 120, 120});

        QRect span;
        int ringPixels = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QRgb pixel = m_picture.pixel(x, y);
                QVERIFY2(pixel == white || pixel == black, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                if (pixel != black)
                    continue;
                ++ringPixels;
                // The span starts as a null rectangle, which a union ignores, so the first black
                // pixel sets it and the others widen it.
                span |= QRect(x, y, 1, 1);
                // Mirror images across both axes of the box: the ring is symmetric.
                QCOMPARE(m_picture.pixel(199 - x, y), black);
                // The box holds pixels 80 to 119 on both axes, and 80 + 119 = 199, so 199 - y
                // reflects a row within the box.
                QCOMPARE(m_picture.pixel(x, 199 - y), black);
                // A 1-px outline holds no 2 × 2 block.
                const bool block = m_picture.pixel(x + 1, y) == black && m_picture.pixel(x, y + 1) == black
                    && m_picture.pixel(x + 1, y + 1) == black;
                QVERIFY(!block);
            }
        }
        QCOMPARE(span, QRect(QPoint(80, 80), QPoint(119, 119)));
        // No pixel is its own mirror image, as 199 is odd, so the ring comes in fours: 28 pixels
        // in each quarter.
        QCOMPARE(ringPixels, 112);
        // The inside, and each row across the middle between the outline's two sides, stays white.
        for (int x = 82; x < 118; ++x)
            QCOMPARE(m_picture.pixel(x, 100), white);
        // And every pixel as the tests' table has it, which the field's checks compare with.
        QImage expected = filled(white);
        stampRing(expected);
        COMPARE_PICTURES(m_picture, expected);
    }

    // A figure cut by the picture's edge keeps the pixels it has inside: it matches the same figure drawn
    // whole on a larger picture and cut out afterwards.
    void clippingKeepsTheSamePixels_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("left") << QPoint(-3, 50);
        QTest::newRow("top") << QPoint(50, -2);
        QTest::newRow("right") << QPoint(197, 50);
        QTest::newRow("bottom") << QPoint(50, 196);
        QTest::newRow("top-left") << QPoint(-3, -3);
        QTest::newRow("bottom-right") << QPoint(197, 197);
        // Only the disc's corner lies outside here: the box spans columns -5 to 0, so its last
        // column still shows. Likewise the next row keeps just picture row 199.
        QTest::newRow("just outside left") << QPoint(-5, 100);
        QTest::newRow("just outside bottom") << QPoint(100, 199);
    }
    void clippingKeepsTheSamePixels()
    {
        QFETCH(QPoint, corner);
        TCanvas &canvas = freshCanvas();
        canvas.brush = {clRed, bsSolid};
        canvas.ellipse({corner.x(), corner.y(), corner.x() + 6, corner.y() + 6});

        QImage expected = filled(transparent);
        stampSmallDisc(expected, corner.x(), corner.y(), black, red);
        COMPARE_PICTURES(m_picture, expected);
        // One report is expected, of the whole box cut to the picture: corner (-3, 50) gives
        // columns 0 to 2 and rows 50 to 55.
        QCOMPARE(m_changes, QList<QRect>{QRect(corner, QSize(6, 6)) & m_picture.rect()});
    }

    // Boxes wholly outside the picture, and boxes that Qt's integer rectangles cannot hold, draw nothing
    // and report no change.
    void boxesOutsideDrawNothing_data()
    {
        QTest::addColumn<qint64>("x1");
        QTest::addColumn<qint64>("y1");
        QTest::addColumn<qint64>("x2");
        QTest::addColumn<qint64>("y2");
        // The exclusive x2 of 0 makes column -1 the last one, so the box touches the picture
        // without entering it.
        QTest::newRow("left of it") << qint64(-6) << qint64(50) << qint64(0) << qint64(56);
        QTest::newRow("right of it") << qint64(200) << qint64(50) << qint64(206) << qint64(56);
        QTest::newRow("above it") << qint64(50) << qint64(-6) << qint64(56) << qint64(0);
        QTest::newRow("below it") << qint64(50) << qint64(200) << qint64(56) << qint64(206);
        // Widened to 64 bits before adding, because INT_MAX + 3 would overflow an int.
        QTest::newRow("around INT_MAX") << qint64(INT_MAX) - 3 << qint64(INT_MAX) - 3 << qint64(INT_MAX) + 3
                                        << qint64(INT_MAX) + 3;
        QTest::newRow("around INT_MIN") << qint64(INT_MIN) - 3 << qint64(INT_MIN) - 3 << qint64(INT_MIN) + 3
                                        << qint64(INT_MIN) + 3;
        QTest::newRow("empty") << qint64(50) << qint64(50) << qint64(50) << qint64(60);
        // This box does overlap columns 0 to 19, but its width, 20 + 2147483648, is more than an
        // int holds, so the ellipse is left out altogether.
        QTest::newRow("reaching from INT_MIN into it") << qint64(INT_MIN) << qint64(10) << qint64(20) << qint64(16);
    }
    void boxesOutsideDrawNothing()
    {
        QFETCH(qint64, x1);
        QFETCH(qint64, y1);
        QFETCH(qint64, x2);
        QFETCH(qint64, y2);
        TCanvas &canvas = freshCanvas();
        canvas.brush = {clBlack, bsSolid};
        canvas.ellipse({x1, y1, x2, y2});
        COMPARE_PICTURES(m_picture, filled(transparent));
        QVERIFY(m_changes.isEmpty());
    }

    void fillIsClippedToThePicture()
    {
        TCanvas &canvas = freshCanvas({20, 10});
        canvas.brush = {clRed, bsSolid};
        // Unlike the ellipse, a rectangle this wide is still drawn, cut to what the picture holds:
        // columns 0 to 19 and rows 0 to 4.
        canvas.fillRect({qint64(INT_MIN) - 5, -100, qint64(INT_MAX) + 5, 5});
        QCOMPARE(m_changes, QList<QRect>{QRect(0, 0, 20, 5)});
        QCOMPARE(m_picture.pixel(0, 4), red);
        QCOMPARE(m_picture.pixel(19, 4), red);
        // Row 5 is the exclusive bottom edge, so it keeps the transparent fill.
        QCOMPARE(m_picture.pixel(19, 5), transparent);
    }
};

// Supplies main(). The moc include after it is needed because a Q_OBJECT class is defined in this
// .cpp.
QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
