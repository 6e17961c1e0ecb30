// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the system's tick count as the program reads it, for test_boottime to run in a time namespace.
#include "tick.h"

#include <cstdio>

int main()
{
    std::printf("%u\n", unsigned(tick::systemCount()));
}
