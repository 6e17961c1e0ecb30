// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for uiautomationcore.dll, for the tests under Wine, whose own has no notifications: it writes
// down each UI Automation notification raised, one line each in UTF-8, fields separated by a tab, to the file
// that DARNOVIK_UIA_LOG names: "notification", the class of the element's window, the kind, the processing,
// the text and the activity.

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace {

// The element of a window, as UI Automation's host provider stands for it.
class Provider final : public IUnknown
{
public:
    explicit Provider(HWND window)
        : window(window)
    { }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        *object = id == __uuidof(IUnknown) ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (!left)
            delete this;
        return ULONG(left);
    }

    const HWND window;

private:
    LONG m_references = 1;
};

std::string utf8(const wchar_t *text)
{
    if (!text)
        return "(null)";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.pop_back(); // the NUL
    return result;
}

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown **provider)
{
    *provider = new Provider(window);
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown *provider, int kind, int processing, BSTR text, BSTR activity)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"DARNOVIK_UIA_LOG", path, MAX_PATH))
        return E_FAIL;
    wchar_t className[64] = {};
    GetClassNameW(static_cast<Provider *>(provider)->window, className, 64);
    const std::string line = "notification\t" + utf8(className) + "\t" + std::to_string(kind) + "\t"
        + std::to_string(processing) + "\t" + utf8(text) + "\t" + utf8(activity) + "\n";
    const HANDLE log
        = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return E_FAIL;
    DWORD written = 0;
    WriteFile(log, line.data(), DWORD(line.size()), &written, nullptr);
    CloseHandle(log);
    return S_OK;
}
