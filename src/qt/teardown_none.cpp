// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teardown.h"

// X11 and Windows close cleanly as they are.
std::unique_ptr<QObject> settleWindowSystem()
{
    return nullptr;
}
