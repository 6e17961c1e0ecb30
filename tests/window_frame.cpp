// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// window_frame TITLE: prints where Windows has the top-level window of that title, in screen pixels, as
// "frame X Y WIDTH HEIGHT client X Y WIDTH HEIGHT". The frame is the one Windows shows, and Qt places: from
// Windows 10 on, the window's rectangle less the invisible resizing borders at its sides and bottom; before,
// the whole rectangle, whose borders are drawn. Under Wine the X server sees only the client area, so the
// Wine trial asks Windows for the frame.

#include <windows.h>

#include <cstdio>

// The version Windows runs, whatever it tells a program without a manifest.
static DWORD windowsMajorVersion()
{
    using RtlGetVersion = LONG(WINAPI *)(OSVERSIONINFOW *);
    const auto getVersion = reinterpret_cast<RtlGetVersion>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    return getVersion && getVersion(&version) == 0 ? version.dwMajorVersion : 0;
}

int main()
{
    SetProcessDPIAware(); // the screen's pixels, not ones scaled to 96 dpi
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const HWND window = argc == 2 ? FindWindowW(nullptr, argv[1]) : nullptr;
    RECT frame;
    RECT client;
    POINT origin{0, 0};
    if (!window || !GetWindowRect(window, &frame) || !GetClientRect(window, &client)
        || !ClientToScreen(window, &origin))
        return 1;
    const int border
        = windowsMajorVersion() >= 10 ? GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER) : 0;
    std::printf("frame %ld %ld %ld %ld client %ld %ld %ld %ld\n", frame.left + border, frame.top,
        frame.right - frame.left - 2 * border, frame.bottom - frame.top - border, origin.x, origin.y, client.right,
        client.bottom);
    return 0;
}
