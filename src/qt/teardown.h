// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

// Brings the window system's connection to rest before the application is destroyed: call it after the
// event loop has ended and the windows are gone. It returns what must outlive the application, to be
// destroyed after it; nothing where no connection needs it.
std::unique_ptr<QObject> settleWindowSystem();
