// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader in another process learns of the program: the program's WinEvents, hooked out of
// context, and the field's description read through MSAA, both from each event and from the field's object
// kept since the start, as a screen reader keeps the object it reviews.
//
// Usage: winevent_listener.exe WINDOW-CLASS
// Prints, one line each, fields separated by a tab, in UTF-8:
//   ready        the field's description, once the events are hooked
//   focus        the class and the text of the window that got the focus
//   description  the class of the window, the object and child ids, the description from the event's
//                object and from the kept one
// Ends with 0 once the window has gone; with 1 if it did not come within ten seconds.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

IAccessible *keptField = nullptr;

std::string utf8(const wchar_t *text, int length = -1)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    if (length < 0 && !result.empty())
        result.pop_back(); // the NUL
    return result;
}

std::string classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return utf8(name);
}

std::string textOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return utf8(text);
}

std::string descriptionOf(IAccessible *object, VARIANT child)
{
    BSTR text = nullptr;
    if (object->get_accDescription(child, &text) != S_OK || !text)
        return "(none)";
    std::string result = utf8(text, int(SysStringLen(text)));
    SysFreeString(text);
    return result;
}

VARIANT self()
{
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

void print(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CALLBACK heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (event == EVENT_OBJECT_FOCUS) {
        print("focus\t" + classOf(window) + "\t" + textOf(window));
    } else if (event == EVENT_OBJECT_DESCRIPTIONCHANGE) {
        IAccessible *accessible = nullptr;
        VARIANT which{};
        std::string fromEvent = "(no object)";
        if (AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &which) == S_OK) {
            fromEvent = descriptionOf(accessible, which);
            accessible->Release();
        }
        print("description\t" + classOf(window) + "\t" + std::to_string(object) + "\t" + std::to_string(child) + "\t"
            + fromEvent + "\t" + descriptionOf(keptField, self()));
    }
}

HWND program = nullptr;

void CALLBACK checkGone(HWND, UINT, UINT_PTR, DWORD)
{
    if (!IsWindow(program))
        PostQuitMessage(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    wchar_t className[64] = {};
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, className, 64);
    HWND field = nullptr;
    for (int waited = 0; waited < 10000 && !field; waited += 50) {
        program = FindWindowW(className, nullptr);
        field = program ? FindWindowExW(program, nullptr, L"TImage", nullptr) : nullptr;
        if (!field)
            Sleep(50);
    }
    if (!field)
        return 1;
    CoInitialize(nullptr);
    if (AccessibleObjectFromWindow(
            field, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void **>(&keptField))
        != S_OK)
        return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(program, &process);
    const HWINEVENTHOOK hook = SetWinEventHook(
        EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, heard, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 1;
    print("ready\t" + descriptionOf(keptField, self()));
    SetTimer(nullptr, 0, 100, checkGone);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    UnhookWinEvent(hook);
    keptField->Release();
    CoUninitialize();
    return 0;
}
