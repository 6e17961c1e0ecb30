// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window written by hand on Windows' own API, the floor that first_frame.py times the
// program against: the same client area, six buttons with the message font and a field shown from a DIB.
//
// Two options make it slower on purpose, so that the harness can be shown to see what it is for:
//   --sleep MS   waits MS milliseconds before showing the window;
//   --blank MS   shows the bare window and creates its contents MS milliseconds later.
#include <windows.h>
#include <commctrl.h>
#include <wchar.h>

enum { FIELD_SIZE = 200, CONTENTS_TIMER = 1 };

static const struct {
    int x, y, width, height;
    const wchar_t *caption;
} buttons[] = {
    {242, 21, 264, 52, L"Управляемый объект и мишень"},
    {334, 111, 41, 32, L"^"},
    {335, 217, 42, 34, L"V"},
    {275, 158, 33, 34, L"<"},
    {394, 159, 34, 30, L">"},
    {293, 306, 161, 39, L"Результат"},
};

static DWORD pixels[FIELD_SIZE * FIELD_SIZE];
static HFONT messageFont;
static HWND firstButton;
static int dpi = 96;

static int scaled(int value)
{
    return MulDiv(value, dpi, 96);
}

// The number after name on the command line, or 0.
static int option(const wchar_t *commandLine, const wchar_t *name)
{
    const wchar_t *found = wcsstr(commandLine, name);
    return found ? _wtoi(found + wcslen(name)) : 0;
}

// White, with the target ring and a red start marker: what the field shows after a set-up.
static void drawField(void)
{
    for (int y = 0; y < FIELD_SIZE; ++y) {
        for (int x = 0; x < FIELD_SIZE; ++x) {
            const int ring = (x - 100) * (x - 100) + (y - 100) * (y - 100);
            const int marker = (x - 50) * (x - 50) + (y - 60) * (y - 60);
            DWORD colour = 0xFFFFFF;
            if (ring >= 19 * 19 && ring < 20 * 20)
                colour = 0x000000;
            else if (marker < 3 * 3)
                colour = 0xFF0000;
            pixels[y * FIELD_SIZE + x] = colour;
        }
    }
}

static LRESULT CALLBACK fieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    const BITMAPINFOHEADER header = {.biSize = sizeof header, .biWidth = FIELD_SIZE, .biHeight = -FIELD_SIZE,
                                     .biPlanes = 1, .biBitCount = 32, .biCompression = BI_RGB};
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetDIBitsToDevice(dc, 0, 0, FIELD_SIZE, FIELD_SIZE, 0, 0, 0, FIELD_SIZE, pixels,
                      (const BITMAPINFO *)&header, DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
}

static HWND createChild(HWND parent, const wchar_t *className, const wchar_t *text, DWORD style,
                        int x, int y, int width, int height)
{
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, scaled(x), scaled(y),
                                 scaled(width), scaled(height), parent, NULL, GetModuleHandleW(NULL), NULL);
    SendMessageW(child, WM_SETFONT, (WPARAM)messageFont, FALSE);
    return child;
}

// The buttons in tab order, then the field.
static void createContents(HWND window)
{
    for (int i = 0; i < (int)(sizeof buttons / sizeof buttons[0]); ++i) {
        HWND button = createChild(window, WC_BUTTONW, buttons[i].caption, WS_TABSTOP | BS_PUSHBUTTON,
                                  buttons[i].x, buttons[i].y, buttons[i].width, buttons[i].height);
        if (i == 0)
            firstButton = button;
    }
    createChild(window, L"DarnovikField", NULL, 0, 15, 81, FIELD_SIZE, FIELD_SIZE);
    SetFocus(firstButton);
}

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        KillTimer(window, CONTENTS_TIMER);
        createContents(window);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && firstButton)
            SetFocus(firstButton);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static void registerClasses(HINSTANCE instance)
{
    WNDCLASSW form = {0, windowProc, 0, 0, instance, LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION),
                      LoadCursorW(NULL, (LPCWSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), NULL, L"DarnovikForm"};
    WNDCLASSW field = {0, fieldProc, 0, 0, instance, NULL, LoadCursorW(NULL, (LPCWSTR)IDC_ARROW), NULL, NULL,
                       L"DarnovikField"};
    RegisterClassW(&form);
    RegisterClassW(&field);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)previous;
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HDC screen = GetDC(NULL);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    NONCLIENTMETRICSW metrics = {.cbSize = sizeof metrics};
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    messageFont = CreateFontIndirectW(&metrics.lfMessageFont);
    drawField();
    registerClasses(instance);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame = {0, 0, scaled(540), scaled(437)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"DarnovikForm", L"Дарновик", style, 234, 157, frame.right - frame.left,
                                  frame.bottom - frame.top, NULL, NULL, instance, NULL);
    if (!window)
        return 1;
    const int blank = option(commandLine, L"--blank");
    if (blank)
        SetTimer(window, CONTENTS_TIMER, blank, NULL);
    else
        createContents(window);
    Sleep(option(commandLine, L"--sleep"));
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return (int)message.wParam;
}
