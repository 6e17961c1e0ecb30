// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lower limit of start-up: a raw Xlib window of the same client size that maps, waits for its first
// expose, paints it and prints the CLOCK_MONOTONIC time (ns) once the server has processed that.

#include <X11/Xlib.h>

#include <cstdio>
#include <ctime>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xlib_window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 234, 157, 540, 437, 0,
        BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == Expose)
            break;
    }
    XFillRectangle(display, window, DefaultGC(display, screen), 15, 81, 200, 200);
    XSync(display, False);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    XCloseDisplay(display);
    return 0;
}
