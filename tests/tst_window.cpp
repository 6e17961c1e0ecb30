// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user meets it: its components, their places and captions, the keyboard, resizing
// and closing.

#include "fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

class WindowTest : public ProgramTestCase
{
    Q_OBJECT

private:
    void activate()
    {
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    static QList<QRect> componentGeometries()
    {
        QList<QRect> geometries{field()->geometry()};
        for (int n = 1; n <= 6; ++n)
            geometries.append(button(n)->geometry());
        return geometries;
    }

private slots:
    void componentsAreLaidOutAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Qt::FocusPolicy>("focusPolicy");
        const auto button = QStringLiteral("QPushButton");
        const auto focus = Qt::StrongFocus;
        QTest::newRow("Image1") << QStringLiteral("Image1") << QStringLiteral("TImage") << QRect(15, 81, 200, 200)
                                << QString() << Qt::NoFocus;
        QTest::newRow("BitBtn1") << QStringLiteral("BitBtn1") << button << QRect(242, 21, 264, 52)
                                 << QStringLiteral("Управляемый объект и мишень") << focus;
        QTest::newRow("BitBtn2") << QStringLiteral("BitBtn2") << button << QRect(334, 111, 41, 32)
                                 << QStringLiteral("^") << focus;
        QTest::newRow("BitBtn3") << QStringLiteral("BitBtn3") << button << QRect(335, 217, 42, 34)
                                 << QStringLiteral("V") << focus;
        QTest::newRow("BitBtn4") << QStringLiteral("BitBtn4") << button << QRect(275, 158, 33, 34)
                                 << QStringLiteral("<") << focus;
        QTest::newRow("BitBtn5") << QStringLiteral("BitBtn5") << button << QRect(394, 159, 34, 30)
                                 << QStringLiteral(">") << focus;
        QTest::newRow("BitBtn6") << QStringLiteral("BitBtn6") << button << QRect(293, 306, 161, 39)
                                 << QStringLiteral("Результат") << focus;
    }
    void componentsAreLaidOutAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(Qt::FocusPolicy, focusPolicy);

        auto *component = Form1->findChild<QWidget *>(name);
        QVERIFY(component);
        QCOMPARE(component->parentWidget(), Form1);
        QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
        QCOMPARE(component->geometry(), geometry);
        QCOMPARE(component->focusPolicy(), focusPolicy);
        QVERIFY(component->isVisible());
        if (auto *pushButton = qobject_cast<QPushButton *>(component)) {
            QCOMPARE(pushButton->text(), caption);
            QVERIFY(pushButton->icon().isNull());
            QVERIFY(!pushButton->autoRepeat());
            QVERIFY(!pushButton->isDefault());
        }
    }

    // Screen readers announce the arrows by direction; the captions on screen stay as they are.
    void componentsAreNamedForScreenReaders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("description");
        const auto button = QAccessible::Button;
        const auto step = QStringLiteral("Сдвинуть объект на один пиксель ");
        QTest::newRow("Image1") << QStringLiteral("Image1") << QAccessible::Graphic << QStringLiteral("Поле")
                                << QStringLiteral(
                                       "Мишень в центре поля, красная отметка — начальное положение объекта, чёрные "
                                       "кружки — где он оказался");
        QTest::newRow("BitBtn1") << QStringLiteral("BitBtn1") << button << QStringLiteral("Управляемый объект и мишень")
                                 << QString();
        QTest::newRow("BitBtn2") << QStringLiteral("BitBtn2") << button << QStringLiteral("Вверх")
                                 << step + QStringLiteral("вверх");
        QTest::newRow("BitBtn3") << QStringLiteral("BitBtn3") << button << QStringLiteral("Вниз")
                                 << step + QStringLiteral("вниз");
        QTest::newRow("BitBtn4") << QStringLiteral("BitBtn4") << button << QStringLiteral("Влево")
                                 << step + QStringLiteral("влево");
        QTest::newRow("BitBtn5") << QStringLiteral("BitBtn5") << button << QStringLiteral("Вправо")
                                 << step + QStringLiteral("вправо");
        QTest::newRow("BitBtn6") << QStringLiteral("BitBtn6") << button << QStringLiteral("Результат") << QString();
    }
    void componentsAreNamedForScreenReaders()
    {
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        QAccessibleInterface *component = QAccessible::queryAccessibleInterface(Form1->findChild<QWidget *>(name));
        QVERIFY(component);
        QCOMPARE(component->role(), role);
        QCOMPARE(component->text(QAccessible::Name), accessibleName);
        QCOMPARE(component->text(QAccessible::Description), description);
        QCOMPARE(component->parent(), QAccessible::queryAccessibleInterface(Form1));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->text(QAccessible::Name), QStringLiteral("Дарновик"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->role(), QAccessible::Window);
    }

    void windowHasItsTitlePlaceAndSize()
    {
        const QList<QWidget *> children = Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList names;
        for (const QWidget *child : children)
            names.append(child->objectName());
        QCOMPARE(names,
            (QStringList{QStringLiteral("Image1"), QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"),
                QStringLiteral("BitBtn3"), QStringLiteral("BitBtn4"), QStringLiteral("BitBtn5"),
                QStringLiteral("BitBtn6")}));
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Дарновик"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Дарновик"));
        QCOMPARE(Form1->size(), QSize(540, 437));
        QCOMPARE(Form1->frameGeometry().topLeft(), QPoint(234, 157));
        QCOMPARE(Form1->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(!Form1->layout());
    }

    void applicationHasItsIdAndIcon()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.darnovik.Darnovik"));
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
        QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
        QCOMPARE(Form1->windowIcon().availableSizes(), sizes);
        // Outside the badge the icon is transparent; at its middle it is opaque.
        const QImage small = Form1->windowIcon().pixmap(QSize(16, 16)).toImage();
        QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(small.pixel(8, 8)), 255);
    }

    void resizingMovesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("smaller") << QStringLiteral("smaller");
        QTest::newRow("larger") << QStringLiteral("larger");
        QTest::newRow("maximised") << QStringLiteral("maximised");
    }
    void resizingMovesNothing()
    {
        QFETCH(QString, how);
        const QList<QRect> before = componentGeometries();
        if (how == QStringLiteral("smaller"))
            Form1->resize(120, 90);
        else if (how == QStringLiteral("larger"))
            Form1->resize(1200, 900);
        else
            Form1->showMaximized();
        QTRY_VERIFY(Form1->size() != QSize(540, 437));
        settle();
        QCOMPARE(componentGeometries(), before);
    }

    void tabWalksTheButtonsInOrder()
    {
        activate();
        QCOMPARE(QApplication::focusWidget(), button(1));
        for (int n : {2, 3, 4, 5, 6, 1}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button(n));
        }
        for (int n : {6, 5, 4, 3, 2, 1}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), button(n));
        }
    }

    void spaceOnAFocusedButtonActsLikeAClick_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<bool>("draws");
        QTest::newRow("set-up") << int(SetUp) << referenceStart << true;
        QTest::newRow("up") << int(Up) << QPoint(0, -1) << false;
        QTest::newRow("down") << int(Down) << QPoint(0, 1) << false;
        QTest::newRow("left") << int(Left) << QPoint(-1, 0) << false;
        QTest::newRow("right") << int(Right) << QPoint(1, 0) << false;
        QTest::newRow("result") << int(Result) << QPoint(0, 0) << true;
    }
    void spaceOnAFocusedButtonActsLikeAClick()
    {
        QFETCH(int, n);
        QFETCH(QPoint, expected);
        QFETCH(bool, draws);
        activate();
        button(n)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(n), Qt::Key_Space);
        QCOMPARE(position(), expected);
        QCOMPARE(!field()->picture().isNull(), draws);
    }

    void holdingAnArrowStepsOnce()
    {
        activate();
        button(Right)->setFocus(Qt::TabFocusReason);
        QTest::keyPress(button(Right), Qt::Key_Space);
        for (int i = 0; i < 10; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(button(Right), &repeat);
        }
        QTest::keyRelease(button(Right), Qt::Key_Space);
        QCOMPARE(position(), QPoint(1, 0));

        QTest::mousePress(button(Down), Qt::LeftButton);
        // Long enough for an auto-repeating button to have fired several times.
        QTest::qWait(3 * button(Down)->autoRepeatDelay());
        QTest::mouseRelease(button(Down), Qt::LeftButton);
        QCOMPARE(position(), QPoint(1, 1));
    }

    // A press that ends with the pointer off the button is no click: the user has taken it back.
    void pressReleasedOutsideTheButtonDoesNothing_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("an arrow") << int(Left);
        QTest::newRow("set-up") << int(SetUp);
        QTest::newRow("result") << int(Result);
    }
    void pressReleasedOutsideTheButtonDoesNothing()
    {
        QFETCH(int, n);
        QPushButton *pressed = button(n);
        const QPoint outside(pressed->width() + 5, pressed->height() / 2);
        QTest::mousePress(pressed, Qt::LeftButton);
        QTest::mouseMove(pressed, outside);
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, outside);
        QCOMPARE(position(), QPoint(0, 0));
        QVERIFY(field()->picture().isNull());
    }

    void arrowAndReturnKeysDoNotSteer()
    {
        activate();
        for (int n = Up; n <= Right; ++n) {
            button(n)->setFocus(Qt::TabFocusReason);
            for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return})
                QTest::keyClick(QApplication::focusWidget(), key);
        }
        QCOMPARE(position(), QPoint(0, 0));
        QVERIFY(field()->picture().isNull());
    }

    void closingEndsTheEventLoopWithExitCodeZero()
    {
        QTimer::singleShot(0, Form1, &QWidget::close);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
