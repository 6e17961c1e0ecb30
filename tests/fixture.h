// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program as each test finds it: the position at (0, 0), a new main window in Form1, created and shown
// as main() does, and a tick count that the test sets.

#include "image.h"
#include "pictures.h"
#include "random.h"
#include "start.h"
#include "startup.h"
#include "steps.h"
#include "tick.h"
#include "unit1.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

inline constexpr QPoint referenceStart{referenceStartPoint.x, referenceStartPoint.y};

// Where set-up starts when the tick reads tick (start.h).
inline QPoint startFromTick(std::uint32_t tick)
{
    const pictures::Point start = startPointFromTick(tick);
    return {start.x, start.y};
}

class FreshProgram
{
public:
    FreshProgram()
        : m_systemTick(tick::replaceSource([this] { return tickCount; }))
    {
        X1 = 0;
        Y1 = 0;
        m_window = startApplication();
    }
    ~FreshProgram()
    {
        m_window.reset();
        tick::replaceSource(m_systemTick);
    }
    FreshProgram(const FreshProgram &) = delete;
    FreshProgram &operator=(const FreshProgram &) = delete;

    std::uint32_t tickCount = referenceTick;

private:
    tick::Source m_systemTick;
    std::unique_ptr<TForm1> m_window;
};

// A test case each of whose tests starts with a fresh program, its window shown and exposed.
class ProgramTestCase : public QObject
{
    Q_OBJECT

protected:
    std::optional<FreshProgram> program;

private slots:
    void init()
    {
        // A click binding that names a missing handler is only a warning at run time: it fails the test.
        // Noted by a handler of our own, in front of QtTest's, as Qt 5 has no QTest::failOnWarning.
        s_connectionWarnings.clear();
        s_testlibHandler = qInstallMessageHandler(noteConnectionWarning);
        program.emplace();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup()
    {
        program.reset();
        qInstallMessageHandler(s_testlibHandler);
        QVERIFY2(s_connectionWarnings.isEmpty(), qPrintable(s_connectionWarnings.join(u'\n')));
    }

private:
    static void noteConnectionWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg
            && message.contains(QRegularExpression(QStringLiteral("No such (slot|signal)|connect"))))
            s_connectionWarnings.append(message);
        s_testlibHandler(type, context, message);
    }
    static inline QtMessageHandler s_testlibHandler = nullptr;
    static inline QStringList s_connectionWarnings;
};

inline QPushButton *button(int n)
{
    return Form1->findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
}

inline TImage *field()
{
    return Form1->findChild<TImage *>(QStringLiteral("Image1"));
}

inline void click(int n)
{
    QTest::mouseClick(button(n), Qt::LeftButton);
}

inline QPoint position()
{
    return {X1, Y1};
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Lets every pending update and paint through.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The field after a set-up that started at start, followed by results at each of discs: white, the red
// marker, the target ring on top of it, then the black discs over everything.
inline QImage expectedField(QPoint start, const QList<QPoint> &discs = {})
{
    QImage picture = pictures::filled(pictures::white);
    pictures::stampSmallDisc(picture, start.x() - 3, start.y() - 3, pictures::black, pictures::red);
    pictures::stampRing(picture);
    for (const QPoint &disc : discs)
        pictures::stampSmallDisc(picture, disc.x() - 3, disc.y() - 3, pictures::black, pictures::black);
    return picture;
}
