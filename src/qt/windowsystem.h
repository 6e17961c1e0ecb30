// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes a window system that cannot be reached a clean failure: a reason on standard error, naming what was
// tried and what to set, and exit status 1, where Qt would abort. Every other message keeps Qt's handling.
// Call it before the QApplication is made, with main()'s arguments.
void failCleanlyWithoutWindowSystem(int argc, char *argv[]);
