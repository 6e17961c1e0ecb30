// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image.h"

#include "magnify.h"

#include <oleacc.h>

#include <algorithm>

namespace {

constexpr wchar_t className[] = L"TImage";

void registerClass(WNDPROC windowProc)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass))
        return;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

// Copies width × height pixels, 0xFFRRGGBB row by row, to the device context at (left, top).
void show(HDC dc, int left, int top, int width, int height, const std::uint32_t *pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as the picture's rows are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, left, top, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), pixels, &info, DIB_RGB_COLORS);
}

} // namespace

TImage::TImage(HWND parent, const TComponentLayout &layout)
    : TControl(layout)
    , m_width(layout.width)
    , m_height(layout.height)
    , m_description(layout.width, layout.height)
{
    m_accessible->description = widen(m_description.text());
    m_accessible->role = ROLE_SYSTEM_GRAPHIC;
    registerClass(windowProc);
    m_handle = CreateWindowExW(
        0, className, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), this);
}

TCanvas &TImage::canvas()
{
    if (!m_canvas) {
        // A new picture holds the window's background colour, so what has not been drawn yet looks as it
        // did before.
        m_pixels.assign(std::size_t(m_width) * std::size_t(m_height), toPixel(GetSysColor(COLOR_BTNFACE)));
        m_canvas.emplace(
            TSurface{m_width, m_height, m_width, m_pixels.data()}, [this](const TBox &changed) { invalidate(changed); },
            [this](const TFigure &drawn) { m_description.draw(drawn); });
    }
    return *m_canvas;
}

void TImage::announceChanges()
{
    const std::string news = m_description.takeNews();
    if (news.empty())
        return;
    m_accessible->description = widen(m_description.text());
    announceDescriptionChange(m_handle, widen(news));
}

LRESULT CALLBACK TImage::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    const auto *image = reinterpret_cast<TImage *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!image)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        if (image->m_canvas)
            return 1; // the picture covers all of it
        break;
    case WM_PAINT:
        if (image->m_canvas) {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            image->paint(dc, paint.rcPaint);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (image->m_canvas) {
            RECT client;
            GetClientRect(window, &client);
            image->paint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        break;
    case WM_GETOBJECT:
        if (const LRESULT answer = answerGetObject(window, wParam, lParam, image->m_accessible))
            return answer;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Shows the part `area` of the control: the picture laid onto the control's device pixels, each of which
// shows the picture pixel under its centre; at 96 dpi the picture itself, which the painting's clipping cuts
// to the area.
void TImage::paint(HDC dc, RECT area) const
{
    RECT client;
    GetClientRect(m_handle, &client);
    if (client.right == m_width && client.bottom == m_height)
        return show(dc, 0, 0, m_width, m_height, m_pixels.data());
    if (!IntersectRect(&area, &area, &client))
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<std::uint32_t> shown(std::size_t(width) * std::size_t(height));
    magnify::magnify(TSurface{m_width, m_height, m_width, const_cast<std::uint32_t *>(m_pixels.data())}, client.right,
        client.bottom, area.left, area.top, TSurface{width, height, width, shown.data()});
    show(dc, area.left, area.top, width, height, shown.data());
}

// Invalidates the device pixels that show the changed box, and one more on each side, which a magnified
// picture pixel may reach.
void TImage::invalidate(const TBox &changed)
{
    RECT client;
    GetClientRect(m_handle, &client);
    const auto device
        = [](std::int64_t edge, LONG deviceLength, int length) { return LONG(edge * deviceLength / length); };
    const RECT area{std::max(device(changed.x1, client.right, m_width) - 1, LONG{0}),
        std::max(device(changed.y1, client.bottom, m_height) - 1, LONG{0}),
        std::min(device(changed.x2, client.right, m_width) + 2, client.right),
        std::min(device(changed.y2, client.bottom, m_height) + 2, client.bottom)};
    InvalidateRect(m_handle, &area, FALSE);
}
