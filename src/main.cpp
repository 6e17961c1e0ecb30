// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"
#include "teardown.h"
#include "unit1.h"
#include "windowsystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    failCleanlyWithoutWindowSystem(argc, argv);
    std::unique_ptr<QObject> outlivesApplication; // declared first, so destroyed after the application
    QApplication app(argc, argv);
    int status = 0;
    {
        const auto mainWindow = startApplication();
        status = QApplication::exec();
    }
    outlivesApplication = settleWindowSystem();
    return status;
}
