// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dpi.h"

#include "magnify.h"

namespace dpi {
namespace {

// user32's function of that name and type, or null where this Windows has none.
template<class Function> Function *user32(const char *name)
{
    // The step through void * spares a compiler warning about casting between unrelated function
    // types. A failed lookup stays null through both casts.
    return reinterpret_cast<Function *>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

void becomeAware()
{
    if (const auto set = user32<BOOL WINAPI(DPI_AWARENESS_CONTEXT)>("SetProcessDpiAwarenessContext"))
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); // refused, harmlessly, if the manifest has set it
    else
        SetProcessDPIAware();
}

int ofSystem()
{
    const HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return value;
}

int ofWindow(HWND window)
{
    // Looked up once, at the first call; a null result is kept too.
    static const auto get = user32<UINT WINAPI(HWND)>("GetDpiForWindow");
    const int value = get ? int(get(window)) : 0;
    // GetDpiForWindow answers 0 for an invalid window, so that case and a missing function both
    // end at the system's density.
    return value > 0 ? value : ofSystem();
}

int scaled(int logical, int dpi)
{
    return magnify::deviceEdge(logical, dpi, standard);
}

RECT frameAround(RECT client, DWORD style, DWORD exStyle, int dpi)
{
    static const auto adjust = user32<BOOL WINAPI(RECT *, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    // client is the caller's rectangle by value, so it can be adjusted in place. FALSE means a
    // window without a menu bar.
    if (!adjust || !adjust(&client, style, FALSE, exStyle, UINT(dpi)))
        AdjustWindowRectEx(&client, style, FALSE, exStyle);
    return client;
}

int metric(int index, int dpi)
{
    static const auto get = user32<int WINAPI(int, UINT)>("GetSystemMetricsForDpi");
    // The fallback has no density to take: it ignores dpi and answers for the system's.
    return get ? get(index, UINT(dpi)) : GetSystemMetrics(index);
}

LOGFONTW messageFont(int dpi)
{
    static const auto get = user32<BOOL WINAPI(UINT, UINT, void *, UINT, UINT)>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    // Windows reads cbSize to learn which structure it is to fill, so it must be set before either
    // call.
    metrics.cbSize = sizeof metrics;
    if (!get || !get(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi)))
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfMessageFont;
}

} // namespace dpi
