// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a click costs: each handler alone and through the window's real button, with the field's repaint
// where the handler draws. Run plain for Google Benchmark's timings, or with
//   --instructions   to count each operation's instructions under callgrind (valgrind --tool=callgrind
//                    --collect-atstart=no), one dump per operation;
//   --steady-memory N  to print the resident set after 1,000 and after N random clicks.

#include "fixture.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace {

struct Operation
{
    const char *name;
    std::function<void()> run;
};

void clickAndSettle(QPushButton *target)
{
    QTest::mouseClick(target, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The toolkit's floor: buttons of the same size and caption as the set-up button and an arrow, in a window
// of their own, bound to nothing.
QWidget *floorWindow = nullptr;

QPushButton *bareButton(int n)
{
    return floorWindow->findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n));
}

void showFloorWindow()
{
    floorWindow = new QWidget;
    floorWindow->resize(540, 437);
    for (int n : {1, 5}) {
        auto *bare = new QPushButton(button(n)->text(), floorWindow);
        bare->setObjectName(button(n)->objectName());
        bare->setGeometry(button(n)->geometry());
    }
    floorWindow->show();
}

// Every operation ends with the event loop's next turn, where the field repaints if anything was drawn.
const Operation operations[] = {
    {"SetUpHandler",
        [] {
            Form1->BitBtn1Click();
            QCoreApplication::processEvents();
        }},
    {"SteerHandler", [] { Form1->BitBtn5Click(); }},
    {"ResultHandler",
        [] {
            Form1->BitBtn6Click();
            QCoreApplication::processEvents();
        }},
    {"SetUpClick", [] { clickAndSettle(button(1)); }},
    {"SteerClick", [] { clickAndSettle(button(5)); }},
    {"ResultClick", [] { clickAndSettle(button(6)); }},
    {"BareSetUpSizedButtonClick", [] { clickAndSettle(bareButton(1)); }},
    {"BareArrowSizedButtonClick", [] { clickAndSettle(bareButton(5)); }},
};

// Starts each measurement with the object in the middle of a fresh trial, so that a result draws inside.
void freshTrial()
{
    Form1->BitBtn1Click();
    X1 = 100;
    Y1 = 100;
    QCoreApplication::processEvents();
}

void measure(benchmark::State &state, const Operation &operation)
{
    freshTrial();
    PaintCounter paints(field());
    for (auto _ : state)
        operation.run();
    QCoreApplication::processEvents();
    state.counters["field_paints"] = benchmark::Counter(double(paints.count), benchmark::Counter::kAvgIterations);
}

void countInstructions()
{
    constexpr int repetitions = 200;
    for (const Operation &operation : operations) {
        freshTrial();
        for (int i = 0; i < 20; ++i) // warm caches and lazy initialisation first
            operation.run();
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < repetitions; ++i)
            operation.run();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(operation.name);
    }
    std::printf("repetitions %d\n", repetitions);
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void steadyMemory(long clicks)
{
    std::mt19937 random(1);
    const auto clickRandomButton = [&random] { clickAndSettle(button(int(random() % 6) + 1)); };
    for (long i = 0; i < 1000; ++i)
        clickRandomButton();
    const long after1000 = residentKiB();
    for (long i = 1000; i < clicks; ++i)
        clickRandomButton();
    std::printf("rss_kib_after_1000 %ld\nrss_kib_after_%ld %ld\n", after1000, clicks, residentKiB());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto window = startApplication();
    showFloorWindow();
    const std::unique_ptr<QWidget> floor(floorWindow);
    if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitForWindowExposed(floor.get()))
        return 1;

    if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0) {
        countInstructions();
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--steady-memory") == 0) {
        steadyMemory(std::stol(argv[2]));
        return 0;
    }
    for (const Operation &operation : operations)
        benchmark::RegisterBenchmark(operation.name, measure, operation);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
