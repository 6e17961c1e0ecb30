// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class TForm1;

// What the program sets for all its windows: its name, its icon, the roles screen readers are told. Call it
// once a QApplication exists.
void initializeApplication();

// All that main() does before the event loop, for the tests and benchmarks: the settings above, and the one
// main window created into Form1, placed and shown. The window lives as long as the returned pointer.
std::unique_ptr<TForm1> startApplication();
