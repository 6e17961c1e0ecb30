// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "startup.h"

#include <QApplication>

void TApplication::Initialize()
{
    initializeApplication();
}

int TApplication::Run()
{
    m_mainForm->show();
    const int status = QApplication::exec();
    // The window is destroyed here, while the QApplication still exists, because Qt widgets must
    // not outlive it.
    m_mainForm.reset();
    return status;
}
