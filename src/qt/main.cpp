// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "teardown.h"
#include "unit1.h"
#include "windowsystem.h"
#include "x11dpi.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    failCleanlyWithoutWindowSystem(argc, argv);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 scales by the screen's density, unrounded, of itself; Qt 5 only when told, before it starts.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#ifdef Q_OS_LINUX
    keepToTheDesktopsDpi(); // on X11, only the density the desktop chose, as Qt 6 has it
#endif
#endif
    std::unique_ptr<QObject> outlivesApplication; // declared first, so destroyed after the application
    QApplication app(argc, argv);
    int status = 0;
    {
        TApplication Application;
        Application.Initialize();
        Application.CreateForm(Form1);
        status = Application.Run();
    }
    outlivesApplication = settleWindowSystem();
    return status;
}
