// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Brings the window system's connection to rest before the application is destroyed: call it after the
// event loop has ended and the windows are gone. It does nothing where no connection needs it.
void settleWindowSystem();
