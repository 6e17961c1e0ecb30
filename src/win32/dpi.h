// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// The screen density, as each Windows version tells it: Windows 10 per window (per monitor), Windows 7 and
// 8.1 one for the whole system. Windows 10's functions are looked up when first needed, so that the program
// starts on Windows 7 too.
namespace dpi {

constexpr int standard = 96; // the density at which the layout's logical pixels are device pixels

// Makes the process draw at the density of each monitor where Windows can (10), else at the system's.
// The manifest asks for the same; this holds where the program runs without it.
void becomeAware();

// The density of the window, or the system's.
int ofWindow(HWND window);
int ofSystem();

// Where a logical edge (in the form's pixels) lies in device pixels at that density.
int scaled(int logical, int dpi);

// The window's rectangle for that client rectangle, with the frame of that style at that density.
RECT frameAround(RECT client, DWORD style, DWORD exStyle, int dpi);

// GetSystemMetrics at that density.
int metric(int index, int dpi);

// The font Windows shows messages in, at that density.
LOGFONTW messageFont(int dpi);

} // namespace dpi
