// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "dpi.h"

#include <versionhelpers.h>

#include <algorithm>

namespace {

constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int firstButtonId = 100; // clear of IDOK and IDCANCEL, which Enter and Escape may send

// Windows' own text for the error.
std::vector<wchar_t> systemMessage(DWORD error)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a pointer to its own buffer here,
    // hence the cast below. If Windows has no text for the error it stays null, and the message is
    // just the terminator.
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::vector<wchar_t> message = widen("");
    if (text) {
        message.assign(text, text + lstrlenW(text) + 1);
        LocalFree(text);
    }
    return message;
}

std::vector<wchar_t> operator+(std::vector<wchar_t> text, std::string_view more)
{
    // Both texts end in a NUL: the left one's is dropped here and widen() brings the one that ends
    // the result. The left text must therefore never be an empty vector.
    text.pop_back();
    const std::vector<wchar_t> tail = widen(more);
    text.insert(text.end(), tail.begin(), tail.end());
    return text;
}

// The window's rectangle for its client area at that place and density, the place and the size each scaled
// as Qt scales them. From Windows 10 on the sides and the bottom of a window's frame are invisible, and the
// place is that of the frame one sees, as Qt and Windows' own programs have it.
RECT windowRectangle(const TComponentLayout &form, int dpi)
{
    const int left = dpi::scaled(form.left, dpi);
    const int top = dpi::scaled(form.top, dpi);
    RECT frame = dpi::frameAround({0, 0, dpi::scaled(form.width, dpi), dpi::scaled(form.height, dpi)}, style, 0, dpi);
    const int invisible
        = IsWindows10OrGreater() ? dpi::metric(SM_CXSIZEFRAME, dpi) + dpi::metric(SM_CXPADDEDBORDER, dpi) : 0;
    // The frame was computed around a client area at (0, 0), so its left and top are zero or
    // negative. With left 100, frame.left -8 and invisible 8, the offset is 100 - 8 + 8 = 100: the
    // frame then starts at 92 and its visible edge at 100.
    OffsetRect(&frame, left - invisible - frame.left, top - frame.top);
    return frame;
}

} // namespace

TForm::~TForm()
{
    // The window goes first: its buttons still use the font, and the messages sent while it is
    // destroyed reach handle(), which needs the members alive.
    if (m_handle)
        DestroyWindow(m_handle);
    DeleteObject(m_font);
    for (HICON icon : m_icons)
        DestroyIcon(icon);
}

void TForm::loadLayout(const TPublished &published)
{
    const std::optional<TFormLayout> layout = TFormLayout::load();
    if (!layout)
        return fail(widen("The program's layout (the resource TFORM1) is missing or damaged."));
    m_caption = widen(layout->form.caption);

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::vector<wchar_t> className = widen(layout->form.className);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Registered only when the class is not there yet, so a second form of the same class name
    // reuses it.
    if (!GetClassInfoExW(instance, className.data(), &windowClass)) {
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className.data();
        RegisterClassExW(&windowClass);
    }
    // The monitor's own density can be asked only of an existing window, so the system's serves
    // for creating it.
    const int dpi = dpi::ofSystem();
    const RECT place = windowRectangle(layout->form, dpi);
    SetLastError(ERROR_SUCCESS); // whatever an earlier call left is not this one's reason
    // Passing this lets windowProc set m_handle during WM_NCCREATE, before this call returns; the
    // returned handle is needed only as a sign of success.
    if (!CreateWindowExW(0, className.data(), m_caption.data(), style, place.left, place.top, place.right - place.left,
            place.bottom - place.top, nullptr, nullptr, instance, this))
        return fail(systemMessage(GetLastError()));

    // Created in the tab order, which is the dialog manager's; the rest after.
    std::vector<const TComponentLayout *> order;
    // The pointers lead into layout->components, which does not change here. Components A, B, C
    // with the tab order C, A are created as C, A, B.
    for (const std::string_view name : layout->tabOrder)
        for (const TComponentLayout &component : layout->components)
            if (component.name == name)
                order.push_back(&component);
    for (const TComponentLayout &component : layout->components)
        if (std::find(order.begin(), order.end(), &component) == order.end())
            order.push_back(&component);
    // On false, createComponent() has already called fail(), so the reason is stored and the
    // window is gone.
    for (const TComponentLayout *component : order)
        if (!createComponent(*component, published))
            return;

    // On a monitor of another density than the system's, the window takes that one's.
    const int own = dpi::ofWindow(m_handle);
    if (own != dpi) {
        const RECT scaled = windowRectangle(layout->form, own);
        SetWindowPos(m_handle, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Needed even when the densities agree: the components are created with no size, and get their
    // place, font and icons only here.
    scaleTo(own);
}

bool TForm::createComponent(const TComponentLayout &layout, const TPublished &published)
{
    if (layout.className == "TBitBtn") {
        // The id is worked out before the button is added, so the first gets 100 and the second
        // 101. m_buttons owns the button from here on, even if its window failed.
        auto &button = m_buttons.emplace_back(
            std::make_unique<TBitBtn>(m_handle, firstButtonId + int(m_buttons.size()), layout));
        if (!button->Handle()) {
            fail(systemMessage(GetLastError()));
            return false;
        }
        button->OnClick = published.method(layout.onClick);
        // A button without an OnClick name is allowed and does nothing; a name that finds no
        // handler stops the loading.
        if (!layout.onClick.empty() && !button->OnClick) {
            fail(widen(layout.name) + ": the form has no handler named " + layout.onClick);
            return false;
        }
        for (const TPublished::Button &field : published.buttons)
            if (field.name == layout.name)
                this->*field.field = button.get();
        return true;
    }
    if (layout.className == "TImage") {
        auto &image = m_images.emplace_back(std::make_unique<TImage>(m_handle, layout));
        if (!image->Handle()) {
            fail(systemMessage(GetLastError()));
            return false;
        }
        for (const TPublished::Image &field : published.images)
            if (field.name == layout.name)
                this->*field.field = image.get();
        return true;
    }
    fail(widen(layout.name) + ": the program has no component of the class " + layout.className);
    return false;
}

void TForm::fail(std::vector<wchar_t> why)
{
    m_failure = std::move(why);
    // Destroying the window sends WM_NCDESTROY, where handle() clears m_handle; so Handle() is
    // null after any failure.
    if (m_handle)
        DestroyWindow(m_handle);
}

// Lays the components out at that density, with the message font and the icons of that density.
void TForm::scaleTo(int dpi)
{
    const LOGFONTW message = dpi::messageFont(dpi);
    const HFONT font = CreateFontIndirectW(&message);
    for (const auto &button : m_buttons) {
        button->scaleTo(dpi);
        SendMessageW(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    for (const auto &image : m_images) {
        image->scaleTo(dpi);
        // Moving a window may keep pixels already on the screen, so the whole image is drawn anew
        // for its new size.
        InvalidateRect(image->Handle(), nullptr, FALSE);
    }
    // Deleted only now that each button has the new font: WM_SETFONT does not pass ownership, and
    // a button must not be left with a deleted one.
    DeleteObject(m_font);
    m_font = font;
    setIcons(dpi);
}

void TForm::setIcons(int dpi)
{
    const int sizes[2] = {dpi::metric(SM_CXSMICON, dpi), dpi::metric(SM_CXICON, dpi)};
    // ICON_SMALL is 0 and ICON_BIG is 1, so they index both sizes and m_icons.
    for (int which : {ICON_SMALL, ICON_BIG}) {
        const HICON icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, sizes[which], sizes[which], 0));
        // The window takes the new icon before the old one is destroyed. The form remains the
        // owner of both.
        SendMessageW(m_handle, WM_SETICON, WPARAM(which), reinterpret_cast<LPARAM>(icon));
        DestroyIcon(m_icons[which]);
        m_icons[which] = icon;
    }
}

TBitBtn *TForm::button(HWND handle) const
{
    for (const auto &button : m_buttons)
        if (button->Handle() == handle)
            return button.get();
    return nullptr;
}

LRESULT CALLBACK TForm::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<TForm *>(reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    // Messages that arrive before WM_NCCREATE find no form yet and go to Windows' default
    // handling.
    if (auto *form = reinterpret_cast<TForm *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return form->handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A copy, because WM_NCDESTROY clears m_handle and the default handling after it still needs
    // the window.
    const HWND window = m_handle;
    switch (message) {
    case WM_COMMAND:
        // BN_CLICKED is 0, which commands sent for Enter or Escape may carry too, so lParam must
        // also name one of the form's buttons.
        if (HIWORD(wParam) == BN_CLICKED)
            if (const TBitBtn *clicked = button(reinterpret_cast<HWND>(lParam)); clicked && clicked->OnClick) {
                (this->*clicked->OnClick)();
                for (const auto &image : m_images)
                    image->announceChanges();
            }
        return 0;
    case DM_GETDEFID:
        // Enter presses the button that has the focus: the dialog manager asks which button is the default.
        if (const TBitBtn *focused = button(GetFocus()))
            return MAKELRESULT(GetDlgCtrlID(focused->Handle()), DC_HASDEFID);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                m_focus = focus;
        } else {
            // At the first activation nothing is remembered, so the first button created gets the
            // focus, or the window itself if there is none. Returning 0 skips the default
            // handling, which would put the focus on the window.
            SetFocus(m_focus ? m_focus : m_buttons.empty() ? window : m_buttons.front()->Handle());
        }
        return 0;
    case WM_DPICHANGED: {
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        scaleTo(LOWORD(wParam));
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        // Posted here and not on destruction, so that fail() and the destructor can destroy the
        // window without ending the message loop.
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        m_handle = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
