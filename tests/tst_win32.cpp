// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program's window as the user meets it, driven in this process: the real TForm1 on Windows' own
// windows, buttons and GDI. Its place and size at the screen's density, its components, the field's device
// pixels, the keyboard through real input, what screen readers are told, resizing, closing, and failing to
// start. The expected values come from tests/window.tsv (layout.h), the figures written out in figures.h, and
// this file's own arithmetic. Run with --dpi=N where Windows is set to N dots per inch (96 if not given).

#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "figures.h"
#include "layout.h"
#include "tick.h"
#include "unit1.h"

#include <oleacc.h>
#include <versionhelpers.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

int screenDpi = 96; // what Windows is set to, as the command line says

// Where a logical edge lies at a density: the nearest device pixel, halves up.
int edge(int logical, int dpi = screenDpi)
{
    return (2 * logical * dpi + 96) / 192;
}

std::wstring wide(const std::string &utf8)
{
    std::wstring text(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), int(text.size()));
    return text;
}

std::string narrow(const std::wstring &text)
{
    std::string utf8(
        std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), int(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::string textOf(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return narrow(text);
}

std::string classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return narrow(name);
}

struct Box
{
    long left, top, right, bottom;
    friend bool operator==(const Box &, const Box &) = default;
};

doctest::String toString(const Box &box)
{
    return ("(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")-(" + std::to_string(box.right) + ", "
        + std::to_string(box.bottom) + ")")
        .c_str();
}

// A child's rectangle in its parent's client coordinates.
Box placeOf(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT *>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

// The layout's rectangle of a row at a density, each edge rounded.
Box scaledPlace(const LayoutRow &row, int dpi = screenDpi)
{
    return {edge(row.left, dpi), edge(row.top, dpi), edge(row.left + row.width, dpi), edge(row.top + row.height, dpi)};
}

// The window's children, in the order the dialog manager walks them.
std::vector<HWND> children(HWND window)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

// The component of that name, through the form's published fields.
HWND handleOf(const std::string &name)
{
    for (const TPublished::Button &button : TForm1::published().buttons)
        if (button.name == name)
            return (Form1->*button.field)->Handle();
    for (const TPublished::Image &image : TForm1::published().images)
        if (image.name == name)
            return (Form1->*image.field)->Handle();
    return nullptr;
}

const std::vector<LayoutRow> &layout()
{
    static const std::vector<LayoutRow> rows = windowLayout();
    return rows;
}

const LayoutRow &row(const std::string &name)
{
    for (const LayoutRow &r : layout())
        if (r.name == name)
            return r;
    FAIL("no row " << name << " in window.tsv");
    return layout().front();
}

// The button that a click bound to that handler comes from.
HWND buttonFor(const std::string &handler)
{
    for (const LayoutRow &r : layout())
        if (r.onClick == handler)
            return handleOf(r.name);
    return nullptr;
}

// A colour as the canvas and this test compare them, 0xFFRRGGBB, from GDI's 0x00BBGGRR.
std::uint32_t opaque(COLORREF colour)
{
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// The device pixels of a window's client area as the screen has them, 0xFFRRGGBB row by row.
pictures::Picture shown(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    pictures::Picture picture(client.right, client.bottom, 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto *pixels = static_cast<const std::uint32_t *>(bits);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = 0xFF000000u | pixels[i];
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return picture;
}

// The field's picture laid onto width × height device pixels: each shows the picture pixel under its centre,
// and a centre on the line between two shows the latter.
pictures::Picture onDevice(const pictures::Picture &picture, int width, int height)
{
    pictures::Picture device(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            device.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]
                = picture.at((2 * x + 1) * picture.width / (2 * width), (2 * y + 1) * picture.height / (2 * height));
    return device;
}

// Where a set-up with that tick starts: the first two outputs of MT19937 seeded with it, each mapped onto
// 0 … 199 by the upper half of its product with 200.
pictures::Point startFor(std::uint32_t tick)
{
    std::mt19937 generator(tick);
    const auto x = std::uint32_t((std::uint64_t(generator()) * 200) >> 32);
    const auto y = std::uint32_t((std::uint64_t(generator()) * 200) >> 32);
    return {std::int32_t(x), std::int32_t(y)};
}

constexpr std::uint32_t fixedTick = 4'000'000'123u;
// The program as it starts: the window made from its layout, shown and active, with the tick fixed, so that a
// set-up starts where startFor() says.
class Program
{
public:
    Program()
    {
        m_tick = tick::replaceSource([] { return fixedTick; });
        X1 = 0; // where a program that has just started has the object
        Y1 = 0;
        application.Initialize();
        application.CreateForm(Form1);
        REQUIRE(Form1);
        REQUIRE(Form1->Handle());
        window = Form1->Handle();
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        SetForegroundWindow(window);
        REQUIRE(waitFor([&] { return GetForegroundWindow() == window && GetFocus() == handleOf("BitBtn1"); }));
        field = handleOf("Image1");
        waitForWindowManager();
    }
    ~Program() { tick::replaceSource(m_tick); }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Handles the program's messages, as its loop does, until done() holds or five seconds have passed.
    template<class Done> bool waitFor(Done done)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            application.ProcessMessages();
            if (done())
                return true;
            if (GetTickCount() - start > 5000)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    // Handles the program's messages for that long.
    void settle(DWORD milliseconds = 100)
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            application.ProcessMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    void click(const std::string &handler)
    {
        const HWND button = buttonFor(handler);
        REQUIRE(button);
        SendMessageW(button, BM_CLICK, 0, 0);
        settle(30);
    }

    // The field's device pixels, once it has painted what it was told to.
    pictures::Picture fieldShown()
    {
        settle(30);
        UpdateWindow(field);
        return shown(field);
    }

    // Checks that the field shows the picture, magnified by the rule at the screen's density.
    void checkField(const pictures::Picture &picture)
    {
        RECT client;
        GetClientRect(field, &client);
        const std::string differs = pictures::difference(
            fieldShown().pixels.data(), client.right, onDevice(picture, client.right, client.bottom));
        CHECK_MESSAGE(differs.empty(), differs);
    }

    void waitForWindowManager();

    TApplication application;
    HWND window = nullptr;
    HWND field = nullptr;

private:
    tick::Source m_tick;
};

void key(WORD virtualKey, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    REQUIRE(SendInput(1, &input, sizeof input) == 1);
}

// Under Wine the window manager gives a window the X server's focus a moment after Windows has activated it,
// and Wine then makes the window active again, whatever Windows has activated meanwhile, and takes the keys'
// state from the X server, where no key that SendInput pressed is down: a key held across that moment would
// be let go. The test waits for it to have passed. A key that nothing answers, held down here, is let go by
// it; where it has passed already, it stays down until let go here. On two cores busy with CI's other
// Windows tests the moment has come after more than two seconds.
void Program::waitForWindowManager()
{
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        return; // Windows itself
    key(VK_F24, true);
    for (int waited = 0; waited < 4000 && (GetAsyncKeyState(VK_F24) & 0x8000); waited += 20)
        settle(20);
    key(VK_F24, false);
    settle(20);
}

// A key held down long enough to repeat twice, then let go, as real input; with Shift held, if asked.
void hold(Program &program, WORD virtualKey, bool shift = false)
{
    if (shift)
        key(VK_SHIFT, true);
    for (int repeat = 0; repeat < 3; ++repeat) {
        key(virtualKey, true);
        program.settle(40);
    }
    key(virtualKey, false);
    if (shift)
        key(VK_SHIFT, false);
    program.settle(100);
}

// Each arrow's step, by the handler its click is bound to.
const std::map<std::string, pictures::Point> steps = {
    {"BitBtn2Click", {0, -1}},
    {"BitBtn3Click", {0, 1}},
    {"BitBtn4Click", {-1, 0}},
    {"BitBtn5Click", {1, 0}},
};

std::vector<std::uint32_t> iconPixels(HICON icon, int &width)
{
    ICONINFO info{};
    REQUIRE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    width = bitmap.bmWidth;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(std::size_t(bitmap.bmWidth) * std::size_t(bitmap.bmHeight));
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, UINT(bitmap.bmHeight), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

// The frame one sees: from Windows 10 on, a window's sides and bottom are invisible resizing borders (as
// tests/window_frame.cpp has it).
POINT visibleFrameCorner(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    const int border
        = IsWindows10OrGreater() ? GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER) : 0;
    return {frame.left + border, frame.top};
}

} // namespace

TEST_CASE("Windows is set to the density the test was asked to run at")
{
    const HDC screen = GetDC(nullptr);
    CHECK(GetDeviceCaps(screen, LOGPIXELSX) == screenDpi);
    ReleaseDC(nullptr, screen);
}

TEST_CASE_FIXTURE(Program, "the window: title, place, size, frame, background and icons")
{
    const LayoutRow &form = layout().front();
    CHECK(textOf(window) == form.caption);
    CHECK(classOf(window) == form.className);

    RECT client;
    GetClientRect(window, &client);
    // The size is scaled as a size, the place as a place, as Qt has them: at 144 dpi the client area is
    // 810 × 656 at (351, 236).
    CHECK(client.right == edge(form.width));
    CHECK(client.bottom == edge(form.height));
    const POINT corner = visibleFrameCorner(window);
    CHECK(corner.x == edge(form.left));
    CHECK(corner.y == edge(form.top));

    const auto style = GetWindowLongW(window, GWL_STYLE);
    CHECK((style & WS_THICKFRAME) != 0); // resizable
    CHECK((style & WS_MAXIMIZEBOX) != 0);
    CHECK((style & WS_MINIMIZEBOX) != 0);
    CHECK((style & WS_SYSMENU) != 0);

    // Where no component is, the window shows the system's button face.
    const pictures::Picture all = shown(window);
    CHECK(all.at(2, 2) == opaque(GetSysColor(COLOR_BTNFACE)));
    CHECK(all.at(client.right - 3, client.bottom - 3) == opaque(GetSysColor(COLOR_BTNFACE)));

    // The window's icons are MAINICON's images of the sizes Windows asks for.
    for (const auto &[which, metric] : {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
        CAPTURE(which);
        const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, WPARAM(which), 0));
        REQUIRE(icon);
        const int size = GetSystemMetrics(metric);
        const auto own
            = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
        int width = 0;
        int ownWidth = 0;
        CHECK(iconPixels(icon, width) == iconPixels(own, ownWidth));
        CHECK(width == size);
        DestroyIcon(own);
    }
}

TEST_CASE_FIXTURE(Program, "the components: Windows' own buttons and the field, where the layout puts them")
{
    const std::vector<HWND> all = children(window);
    REQUIRE(all.size() == layout().size() - 1);
    std::vector<HWND> tabStops;
    for (HWND child : all)
        if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP)
            tabStops.push_back(child);
    int buttons = 0;
    for (const LayoutRow &r : layout()) {
        if (r.className == "TForm1")
            continue;
        CAPTURE(r.name);
        const HWND control = handleOf(r.name);
        REQUIRE(control);
        CHECK(GetParent(control) == window);
        CHECK(IsWindowVisible(control));
        CHECK(placeOf(control) == scaledPlace(r));
        const auto style = GetWindowLongW(control, GWL_STYLE);
        if (r.className == "TBitBtn") {
            ++buttons;
            CHECK(classOf(control) == "Button");
            CHECK((style & BS_TYPEMASK) == BS_PUSHBUTTON);
            CHECK(textOf(control) == r.caption);
            REQUIRE(r.tabOrder >= 0);
            REQUIRE(std::size_t(r.tabOrder) < tabStops.size());
            CHECK(tabStops[std::size_t(r.tabOrder)] == control);
            // The system's message font at the screen's density.
            NONCLIENTMETRICSW metrics{};
            metrics.cbSize = sizeof metrics;
            REQUIRE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
            LOGFONTW font{};
            REQUIRE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font));
            CHECK(narrow(font.lfFaceName) == narrow(metrics.lfMessageFont.lfFaceName));
            CHECK(font.lfHeight == metrics.lfMessageFont.lfHeight);
        } else {
            CHECK(r.className == "TImage");
            CHECK(classOf(control) == "TImage");
            CHECK((style & WS_TABSTOP) == 0);
        }
    }
    CHECK(buttons == 6);
    CHECK(tabStops.size() == 6);
}

TEST_CASE_FIXTURE(Program, "the field before anything is drawn shows the window's background")
{
    checkField(pictures::Picture(200, 200, opaque(GetSysColor(COLOR_BTNFACE))));
}

TEST_CASE_FIXTURE(Program, "each button's click has its handler's effect, the field's pixels by the rule")
{
    // A result before any set-up: the disc around (0, 0) on the window's background.
    click("BitBtn6Click");
    pictures::Picture picture(200, 200, opaque(GetSysColor(COLOR_BTNFACE)));
    pictures::stampSmallDisc(picture, -3, -3, pictures::black, pictures::black);
    checkField(picture);

    click("BitBtn1Click");
    const pictures::Point start = startFor(fixedTick);
    checkField(pictures::expectedField(start));

    // Each arrow a different number of times: steering draws nothing, and the result's disc is where the
    // steps took the object.
    pictures::Point end = start;
    int times = 2;
    for (const auto &[handler, step] : steps) {
        CAPTURE(handler);
        for (int n = 0; n < times; ++n)
            click(handler);
        end = {end.x + times * step.x, end.y + times * step.y};
        ++times;
    }
    checkField(pictures::expectedField(start));
    click("BitBtn6Click");
    checkField(pictures::expectedField(start, {end}));

    // Another set-up clears the discs.
    click("BitBtn1Click");
    checkField(pictures::expectedField(start));
}

TEST_CASE_FIXTURE(Program, "resizing and maximising move nothing")
{
    click("BitBtn1Click");
    std::vector<Box> before;
    for (HWND child : children(window))
        before.push_back(placeOf(child));
    const auto unmoved = [&] {
        std::vector<Box> now;
        for (HWND child : children(window))
            now.push_back(placeOf(child));
        return now == before;
    };
    RECT frame;
    GetWindowRect(window, &frame);
    for (const auto &[width, height] : {std::pair{edge(900), edge(700)}, std::pair{edge(300), edge(200)}}) {
        CAPTURE(width);
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        settle();
        CHECK(unmoved());
    }
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(window, SW_MAXIMIZE);
    REQUIRE(waitFor([&] { return IsZoomed(window) != FALSE; }));
    settle(300);
    RECT client;
    GetClientRect(window, &client);
    CHECK(client.right > edge(540));
    CHECK(unmoved());
    checkField(pictures::expectedField(startFor(fixedTick)));
    ShowWindow(window, SW_RESTORE);
    REQUIRE(waitFor([&] { return IsZoomed(window) == FALSE; }));
    CHECK(unmoved());
}

TEST_CASE_FIXTURE(Program, "the keyboard: Tab and Shift+Tab walk the tab order, Space and Enter press, once each")
{
    std::vector<HWND> order(6);
    for (const LayoutRow &r : layout())
        if (r.tabOrder >= 0)
            order.at(std::size_t(r.tabOrder)) = handleOf(r.name);
    CHECK(GetFocus() == order[0]);

    SUBCASE("Tab forward, round to the first")
    {

        for (std::size_t n = 1; n <= order.size(); ++n) {
            hold(*this, VK_TAB);
            CHECK(GetFocus() == order[n % order.size()]);
        }
    }
    SUBCASE("Shift+Tab back, round to the last")
    {

        for (std::size_t n = order.size(); n >= 1; --n) {
            hold(*this, VK_TAB, true);
            CHECK(GetFocus() == order[n - 1]);
        }
    }
    SUBCASE("Space and Enter on the set-up button and on an arrow")
    {
        for (const WORD press : {VK_SPACE, VK_RETURN}) {
            CAPTURE(press);
            SetFocus(buttonFor("BitBtn1Click"));
            hold(*this, press);
            const pictures::Point start = startFor(fixedTick);
            checkField(pictures::expectedField(start));
            // A held key steers one pixel, not one for each repeat.
            SetFocus(buttonFor("BitBtn5Click"));
            hold(*this, press);
            click("BitBtn6Click");
            checkField(pictures::expectedField(start, {{start.x + 1, start.y}}));
        }
    }
}

TEST_CASE_FIXTURE(Program, "the focus comes back to where it was each time the window is activated again")
{
    const HWND other = CreateWindowExW(
        0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    REQUIRE(other);
    // Away and back three times, the focus moved in between: each return must find the latest button, not
    // the one focused the first time the window went inactive.
    for (const std::string handler : {"BitBtn3Click", "BitBtn5Click", "BitBtn1Click"}) {
        CAPTURE(handler);
        const HWND button = buttonFor(handler);
        SetFocus(button);
        REQUIRE(GetFocus() == button);
        SetForegroundWindow(other);
        REQUIRE(waitFor([&] { return GetForegroundWindow() == other; }));
        waitForWindowManager();
        CHECK(GetFocus() != button);
        SetForegroundWindow(window);
        REQUIRE(waitFor([&] { return GetForegroundWindow() == window; }));
        waitForWindowManager();
        CHECK(GetForegroundWindow() == window);
        CHECK(GetFocus() == button);
    }
    DestroyWindow(other);
}

namespace {

std::wstring accessibleText(IAccessible *object, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR *))
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if ((object->*get)(self, &text) != S_OK || !text)
        return L"(none)";
    std::wstring result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
}

long accessibleRole(IAccessible *object)
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    if (object->get_accRole(self, &role) != S_OK || role.vt != VT_I4)
        return -1;
    return role.lVal;
}

} // namespace

TEST_CASE_FIXTURE(Program, "screen readers: the arrows by direction, the field as a graphic with its name")
{
    for (const LayoutRow &r : layout()) {
        if (r.className == "TForm1")
            continue;
        CAPTURE(r.name);
        IAccessible *object = nullptr;
        REQUIRE(AccessibleObjectFromWindow(
                    handleOf(r.name), DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void **>(&object))
            == S_OK);
        // Without a name of its own, a button is named by its caption.
        const std::string name = r.accessibleName.empty() ? r.caption : r.accessibleName;
        CHECK(narrow(accessibleText(object, &IAccessible::get_accName)) == name);
        if (!r.accessibleDescription.empty())
            CHECK(narrow(accessibleText(object, &IAccessible::get_accDescription)) == r.accessibleDescription);
        if (r.className == "TImage")
            CHECK(accessibleRole(object) == ROLE_SYSTEM_GRAPHIC);
        object->Release();
    }
}

TEST_CASE_FIXTURE(Program, "a change of density lays the window out again in the rectangle Windows suggests")
{
    click("BitBtn1Click");
    const int dpi = screenDpi * 3 / 2;
    RECT suggested{40, 30, 40 + edge(560, dpi), 30 + edge(480, dpi)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    settle();
    RECT frame;
    GetWindowRect(window, &frame);
    CHECK(Box{frame.left, frame.top, frame.right, frame.bottom}
        == Box{suggested.left, suggested.top, suggested.right, suggested.bottom});
    for (const LayoutRow &r : layout()) {
        if (r.className == "TForm1")
            continue;
        CAPTURE(r.name);
        CHECK(placeOf(handleOf(r.name)) == scaledPlace(r, dpi));
    }
    checkField(pictures::expectedField(startFor(fixedTick)));
}

namespace {

std::wstring systemText(DWORD error)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring result = text ? text : L"";
    LocalFree(text);
    return result;
}

std::wstring messageBoxText; // what the message box said
bool messageBoxShown = false;

BOOL CALLBACK readStatic(HWND child, LPARAM)
{
    if (classOf(child) == "Static" && GetWindowTextLengthW(child) > 0)
        messageBoxText = wide(textOf(child));
    return TRUE;
}

// Refuses to create any top-level window but a message box, as Windows does when it runs out of memory for
// windows, and reads the message box's text before closing it.
LRESULT CALLBACK refuseWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto *creation = reinterpret_cast<const CBT_CREATEWNDW *>(lParam);
        if (!creation->lpcs->hwndParent && !(creation->lpcs->style & WS_CHILD)
            && reinterpret_cast<ULONG_PTR>(creation->lpcs->lpszClass) > 0xFFFF
            && std::wstring(creation->lpcs->lpszClass) != L"#32770") {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 1;
        }
    } else if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        if (classOf(box) == "#32770") {
            EnumChildWindows(box, readStatic, 0);
            messageBoxShown = true;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST_CASE("if the window cannot be made, a message box gives Windows' own reason, and the program ends with 1")
{
    const HHOOK hook = SetWindowsHookExW(WH_CBT, refuseWindows, nullptr, GetCurrentThreadId());
    REQUIRE(hook);
    int status = -1;
    {
        TApplication application;
        application.Initialize();
        application.CreateForm(Form1);
        CHECK(!Form1->Handle());
        status = application.Run();
    }
    UnhookWindowsHookEx(hook);
    CHECK(status == 1);
    CHECK(messageBoxShown);
    CHECK(narrow(messageBoxText) == narrow(systemText(ERROR_NOT_ENOUGH_MEMORY)));
    CHECK(!Form1);
}

namespace {

// Closes the program's window the way the test case says, once its loop runs; gives up after five seconds,
// with an exit status that no close gives.
bool byAltF4 = false;
void CALLBACK closeWindow(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (byAltF4) { // as real input
        key(VK_MENU, true);
        key(VK_F4, true);
        key(VK_F4, false);
        key(VK_MENU, false);
    } else {
        SendMessageW(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}
void CALLBACK giveUp(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostQuitMessage(99);
}

} // namespace

TEST_CASE_FIXTURE(Program, "closing the window ends the program's loop with status 0")
{
    SUBCASE("the system menu's Close")
    {
        byAltF4 = false;
    }
    SUBCASE("Alt+F4")
    {
        byAltF4 = true;
    }
    const UINT_PTR close = SetTimer(nullptr, 0, 300, closeWindow);
    const UINT_PTR late = SetTimer(nullptr, 0, 5000, giveUp);
    CHECK(application.Run() == 0);
    KillTimer(nullptr, close);
    KillTimer(nullptr, late);
    CHECK(!IsWindow(window));
    CHECK(!Form1);
}

int main(int argc, char **argv)
{
    doctest::Context context;
    std::vector<char *> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dpi=", 6) == 0)
            screenDpi = std::atoi(argv[i] + 6);
        else
            arguments.push_back(argv[i]);
    }
    context.applyCommandLine(int(arguments.size()), arguments.data());
    OleInitialize(nullptr);
    const int status = context.run();
    OleUninitialize();
    return status;
}
