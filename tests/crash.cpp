// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A program that crashes at once, as a faulty one would: under Wine its test must fail then, not wait for
// a debugger or a crash dialog until the test's time runs out.
#include <windows.h>

int main()
{
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return 0;
}
