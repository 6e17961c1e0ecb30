// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user meets it: its components, their places and captions, the keyboard, resizing
// and closing.

#include "fixture.h"
#include "layout.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

// The window as the tests' table has it (window.tsv), never as the form file does: its first row is the
// window's, the others its components'.
QString text(const std::string &value)
{
    // The bytes are read as UTF-8, so Cyrillic captions in the table reach the comparisons intact.
    return QString::fromStdString(value);
}

// Needs a table with at least one row, since front() of an empty vector is undefined. The row is
// returned by value and stays valid after the vector is gone.
LayoutRow windowRow()
{
    return windowLayout().front();
}

// Works on a copy, so erasing the window's row leaves the table as it was. The remaining rows keep
// their order, which windowHasItsTitlePlaceAndSize() compares with the order of the window's
// children.
std::vector<LayoutRow> componentRows()
{
    std::vector<LayoutRow> rows = windowLayout();
    rows.erase(rows.begin());
    return rows;
}

QRect geometryOf(const LayoutRow &row)
{
    return {row.left, row.top, row.width, row.height};
}

// The components that take the focus, in the table's tab order.
QList<QWidget *> tabStops()
{
    std::vector<LayoutRow> rows = componentRows();
    // A negative tabOrder marks a component that takes no focus; 0 is a valid first stop.
    // componentsAreLaidOutAsDesigned_data() reads the column the same way.
    std::erase_if(rows, [](const LayoutRow &row) { return row.tabOrder < 0; });
    // std::sort does not keep the order of equal elements, so two rows sharing a tabOrder would
    // make the expected walk unpredictable.
    std::sort(rows.begin(), rows.end(), [](const LayoutRow &a, const LayoutRow &b) { return a.tabOrder < b.tabOrder; });
    QList<QWidget *> stops;
    for (const LayoutRow &row : rows)
        stops.append(Form1->findChild<QWidget *>(text(row.name)));
    return stops;
}

} // namespace

class WindowTest : public ProgramTestCase
{
    Q_OBJECT

private:
    // Keyboard tests call this first, because QApplication::focusWidget() is null while no window
    // of the program is active. A failed QVERIFY returns from this helper alone: the test is
    // marked as failed, but its remaining lines still run.
    void activate()
    {
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    // A snapshot with the field at index 0 and button(n) at index n, so two snapshots can be
    // compared as whole lists.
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
        // The values streamed into a row must follow the order of these columns, and QFETCH must
        // name the same type as the column, or the test aborts.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Qt::FocusPolicy>("focusPolicy");
        for (const LayoutRow &row : componentRows()) {
            QTest::newRow(row.name.c_str()) << text(row.name) << text(row.className) << geometryOf(row)
                                            << text(row.caption) << (row.tabOrder < 0 ? Qt::NoFocus : Qt::StrongFocus);
        }
    }
    void componentsAreLaidOutAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(Qt::FocusPolicy, focusPolicy);

        // findChild() searches the whole tree below the window, so the parent is checked
        // separately to pin the component as a direct child. Its geometry is then relative to the
        // window's client area.
        auto *component = Form1->findChild<QWidget *>(name);
        QVERIFY(component);
        QCOMPARE(component->parentWidget(), Form1);
        QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
        QCOMPARE(component->geometry(), geometry);
        QCOMPARE(component->focusPolicy(), focusPolicy);
        QVERIFY(component->isVisible());
        // Captions are compared for push buttons alone; for the field the cast gives null and the
        // block is skipped.
        if (auto *pushButton = qobject_cast<QPushButton *>(component)) {
            QCOMPARE(pushButton->text(), caption);
            QVERIFY(pushButton->icon().isNull());
            // holdingAnArrowStepsOnce() shows what this setting means to the user: a held button
            // acts once, on release.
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
        for (const LayoutRow &row : componentRows()) {
            // A component without a name of its own is named by its caption.
            const std::string name = row.accessibleName.empty() ? row.caption : row.accessibleName;
            // The field describes what it shows, and has shown nothing yet.
            const bool field = row.className == "TImage";
            // A TImage row is expected to be a graphic and any other class a button, so a
            // component of a new kind needs its own case here.
            QTest::newRow(row.name.c_str())
                << text(row.name) << (field ? QAccessible::Graphic : QAccessible::Button) << text(name)
                << (field ? QStringLiteral("Поле пусто.") : text(row.accessibleDescription));
        }
    }
    void componentsAreNamedForScreenReaders()
    {
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        // The query gives null for a null object, so the check below catches a missing widget as
        // well as a missing interface. Qt caches one interface per object, which is why the parent
        // can be compared by pointer.
        QAccessibleInterface *component = QAccessible::queryAccessibleInterface(Form1->findChild<QWidget *>(name));
        QVERIFY(component);
        QCOMPARE(component->role(), role);
        QCOMPARE(component->text(QAccessible::Name), accessibleName);
        QCOMPARE(component->text(QAccessible::Description), description);
        QCOMPARE(component->parent(), QAccessible::queryAccessibleInterface(Form1));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->text(QAccessible::Name), text(windowRow().caption));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1)->role(), QAccessible::Window);
    }

    void windowHasItsTitlePlaceAndSize()
    {
        const QList<QWidget *> children = Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList names;
        for (const QWidget *child : children)
            names.append(child->objectName());
        QStringList expected;
        for (const LayoutRow &row : componentRows())
            expected.append(text(row.name));
        // Comparing whole lists catches an extra child, a missing one and a changed order.
        // Children stand in creation order, and raise() or lower() would move them, so this fixes
        // their stacking too.
        QCOMPARE(names, expected);
        const LayoutRow window = windowRow();
        QCOMPARE(Form1->objectName(), text(window.name));
        QCOMPARE(Form1->windowTitle(), text(window.caption));
        QCOMPARE(QGuiApplication::applicationDisplayName(), text(window.caption));
        QCOMPARE(Form1->size(), QSize(window.width, window.height));
        // The position is that of the outer frame, while size() above excludes the frame.
        QCOMPARE(Form1->frameGeometry().topLeft(), QPoint(window.left, window.top));
        // QWIDGETSIZE_MAX means no upper limit, so the user can enlarge the window.
        QCOMPARE(Form1->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        // A layout would move the children when the window is resized, which
        // resizingMovesNothing() rules out.
        QVERIFY(!Form1->layout());
    }

    void applicationHasItsIdAndIcon()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.darnovik.Darnovik"));
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
        QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
        // A window without an icon of its own reports the application's, so both may come from one
        // setting.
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
        // Taken before the resize, so the comparison at the end is with the places the components
        // really had.
        const QList<QRect> before = componentGeometries();
        // Any name other than the first two maximises the window, so a new data row needs its own
        // branch.
        if (how == QStringLiteral("smaller"))
            Form1->resize(120, 90);
        else if (how == QStringLiteral("larger"))
            Form1->resize(1200, 900);
        else
            Form1->showMaximized();
        // The window system may apply the new size later, and comparing too early would pass
        // without any resize having happened. Any size but 540 by 437 counts as resized, so this
        // must stay the size the window starts with.
        QTRY_VERIFY(Form1->size() != QSize(540, 437));
        settle();
        QCOMPARE(componentGeometries(), before);
    }

    void tabWalksTheButtonsInOrder()
    {
        activate();
        const QList<QWidget *> stops = tabStops();
        // Every component that takes the focus by Tab is a stop, and only they.
        int focusable = 0;
        // The mask picks out policies that include Tab: StrongFocus does, ClickFocus alone does
        // not.
        for (const QWidget *child : Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            focusable += (child->focusPolicy() & Qt::TabFocus) ? 1 : 0;
        QCOMPARE(int(stops.size()), focusable);
        QCOMPARE(QApplication::focusWidget(), stops.first());
        // The remainder wraps the walk round. With six stops, i runs from 1 to 6 and the last Tab
        // is expected at stops[6 % 6], the first one.
        for (int i = 1; i <= int(stops.size()); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), stops[i % int(stops.size())]);
        }
        // The forward walk ended on the first stop, so the first step back wraps to the last one
        // and the loop counts down to 0. Shift+Tab reaches a widget as Key_Backtab.
        for (int i = int(stops.size()) - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), stops[i]);
        }
    }

    // Each button's click is bound by the handler's name in the form (its OnClick), the one the table gives:
    // every name the form gives is a published handler, and every published handler is named once.
    void clicksAreBoundToThePublishedHandlers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("handler");
        for (const LayoutRow &row : componentRows())
            QTest::newRow(row.name.c_str()) << text(row.name) << text(row.onClick);
    }
    void clicksAreBoundToThePublishedHandlers()
    {
        QFETCH(QString, name);
        QFETCH(QString, handler);
        // An absent property converts to an empty string, so a component whose row has no handler
        // passes here and skips the lookup below.
        QCOMPARE(Form1->findChild<QWidget *>(name)->property("OnClick").toString(), handler);
        if (!handler.isEmpty())
            QVERIFY(TForm1::published().method(handler.toStdString()));
    }
    void everyPublishedHandlerIsBoundOnce()
    {
        QStringList bound;
        for (const QWidget *child : Form1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (const QVariant handler = child->property("OnClick"); handler.isValid())
                bound.append(handler.toString());
        const TPublished &published = TForm1::published();
        for (const TPublished::Method &method : published.methods)
            QVERIFY2(bound.count(text(std::string(method.name))) == 1, std::string(method.name).c_str());
        // With each method found once, equal totals leave no room for a bound name that is not
        // published.
        QCOMPARE(int(bound.size()), int(published.methods.size()));
    }

    void spaceOnAFocusedButtonActsLikeAClick_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<bool>("draws");
        // y grows downwards, so up is (0, -1). The last column tells whether the field holds a
        // picture afterwards: set-up and result draw one, the arrows just move the position.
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
            // The last argument marks the event as an auto-repeat, as a held key sends it. The ten
            // repeats must not add steps to the single one made on release.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(button(Right), &repeat);
        }
        QTest::keyRelease(button(Right), Qt::Key_Space);
        QCOMPARE(position(), QPoint(1, 0));

        // The second half starts from the (1, 0) reached above, so a single step down ends at (1,
        // 1).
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
        // Coordinates are relative to the button: 5 pixels past its right edge, at half its
        // height.
        const QPoint outside(pressed->width() + 5, pressed->height() / 2);
        QTest::mousePress(pressed, Qt::LeftButton);
        QTest::mouseMove(pressed, outside);
        QTest::mouseRelease(pressed, Qt::LeftButton, Qt::NoModifier, outside);
        QCOMPARE(position(), QPoint(0, 0));
        // The position alone would not reveal a click on the result button, which leaves it at (0,
        // 0) but draws a picture.
        QVERIFY(field()->picture().isNull());
    }

    void arrowAndReturnKeysDoNotSteer()
    {
        activate();
        // Relies on the four arrows having consecutive numbers, with Up the lowest and Right the
        // highest.
        for (int n = Up; n <= Right; ++n) {
            // Arrow keys can move the focus between buttons, so the keys below go to whichever
            // widget has it, and the focus is put back here for the next button.
            button(n)->setFocus(Qt::TabFocusReason);
            for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return})
                QTest::keyClick(QApplication::focusWidget(), key);
        }
        QCOMPARE(position(), QPoint(0, 0));
        QVERIFY(field()->picture().isNull());
    }

    void closingEndsTheEventLoopWithExitCodeZero()
    {
        // The zero timer fires once exec() is running. Closing the window beforehand would end
        // nothing, and exec() would then wait with no window left to close.
        QTimer::singleShot(0, Form1, &QWidget::close);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc include below is needed
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
