/* SPDX-FileCopyrightText: 2026 The Darnovik developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * A Windows program that imports one function for check_win7_imports.py to judge: one that Windows 7 has,
 * or, with one of the macros defined, one that only later versions have. */
#include <windows.h>
#include <shellscalingapi.h>
#include <stdlib.h>

int main(void)
{
    FILETIME time = {0};
#if defined(GUARDED) /* the headers declare it from Windows 8 on */
    return CreateFile2(L"darnovik", GENERIC_READ, 0, OPEN_EXISTING, NULL) != INVALID_HANDLE_VALUE;
#elif defined(UNGUARDED) /* the headers declare it for Windows 7 too */
    GetSystemTimePreciseAsFileTime(&time);
#elif defined(NEWER_DLL)
    UINT x, y;
    return GetDpiForMonitor(NULL, MDT_EFFECTIVE_DPI, &x, &y) == S_OK;
#elif defined(NEWER_CRT) /* Windows 8's msvcrt.dll */
    return _wcstod_l(L"1", NULL, NULL) == 1;
#else
    GetSystemTimeAsFileTime(&time);
#endif
    return time.dwLowDateTime & 1;
}
