// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens one kind of window and quits on its first frame, printing the CLOCK_MONOTONIC time (ns) at which
// that frame had reached the window system. Kinds: "program" (the program's own start-up), "empty" (an
// empty window of the same client size: the toolkit's floor) and "buttons" (the same six text buttons and
// nothing else).

#include "startup.h"
#include "unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// On the window's first paint, waits for the frame to be flushed, makes sure the window system has
// processed it, and quits.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The flush follows the paint within the same repaint; a zero timer runs after it.
            QTimer::singleShot(0, this, [] {
                QGuiApplication::sync();
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

std::unique_ptr<QWidget> buttonsWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(540, 437);
    const struct
    {
        QRect geometry;
        QString caption;
    } buttons[] = {
        {{242, 21, 264, 52}, QStringLiteral("Управляемый объект и мишень")},
        {{334, 111, 41, 32}, QStringLiteral("^")},
        {{335, 217, 42, 34}, QStringLiteral("V")},
        {{275, 158, 33, 34}, QStringLiteral("<")},
        {{394, 159, 34, 30}, QStringLiteral(">")},
        {{293, 306, 161, 39}, QStringLiteral("Результат")},
    };
    for (const auto &button : buttons)
        (new QPushButton(button.caption, window.get()))->setGeometry(button.geometry);
    return window;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString kind = QCoreApplication::arguments().value(1);
    std::unique_ptr<QWidget> window;
    if (kind == QStringLiteral("program")) {
        window = startApplication();
    } else if (kind == QStringLiteral("empty") || kind == QStringLiteral("buttons")) {
        window = kind == QStringLiteral("empty") ? std::make_unique<QWidget>() : buttonsWindow();
        window->resize(540, 437);
        window->show();
    } else {
        std::fprintf(stderr, "usage: startup_harness program|empty|buttons\n");
        return 2;
    }
    FirstFrame firstFrame(window.get());
    return QApplication::exec();
}
