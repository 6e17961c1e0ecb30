// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// window_frame TITLE: prints where Windows has the top-level window of that title, in screen pixels, as
// "frame X Y WIDTH HEIGHT client X Y WIDTH HEIGHT". The frame is the one Windows 10 and later show, and Qt
// places: the window's rectangle less the invisible resizing borders at its sides and bottom. Under Wine the
// X server sees only the client area, so the Wine trial asks Windows for the frame.

#include <windows.h>

#include <cstdio>

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const HWND window = argc == 2 ? FindWindowW(nullptr, argv[1]) : nullptr;
    RECT frame;
    RECT client;
    POINT origin{0, 0};
    if (!window || !GetWindowRect(window, &frame) || !GetClientRect(window, &client)
        || !ClientToScreen(window, &origin))
        return 1;
    const int border = GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    std::printf("frame %ld %ld %ld %ld client %ld %ld %ld %ld\n", frame.left + border, frame.top,
        frame.right - frame.left - 2 * border, frame.bottom - frame.top - border, origin.x, origin.y, client.right,
        client.bottom);
    return 0;
}
