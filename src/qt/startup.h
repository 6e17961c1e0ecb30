// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class TForm1;

// Names the application, gives it its icon, and creates its one main window into Form1, placed and shown.
// Call it once a QApplication exists; the window lives as long as the returned pointer.
std::unique_ptr<TForm1> startApplication();
