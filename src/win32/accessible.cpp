// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include <oleacc.h>

namespace {

// Gives screen readers a control's own name, description and role, and tells them of changes.
// answerGetObject() wraps Windows' accessible object in an Accessible, which answers those three
// questions from the shared text when they concern the control itself and forwards the others. The
// text is read at each question, so a change needs no new object. announceDescriptionChange()
// works apart from the wrapper: it raises an event first, then a spoken notification if both
// functions for it were found.
bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Copies up to the first NUL into a new BSTR, which the caller of the accessible method must free.
// The text must not be an empty vector, whose data() may be null; the callers below check that
// first.
HRESULT copy(const std::vector<wchar_t> &text, BSTR *out)
{
    if (!out)
        return E_INVALIDARG;
    *out = SysAllocString(text.data());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Windows' own accessible object of a control, with its name, description and role replaced where given.
// Everything else it forwards; what it answers for the control's children is Windows' own too.
class Accessible final : public IAccessible
{
public:
    // Takes over the caller's reference to standard without an AddRef(); the destructor gives it
    // back.
    Accessible(IAccessible *standard, std::shared_ptr<const TAccessibleText> text)
        : m_standard(standard)
        , m_text(std::move(text))
    { }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (!object)
            return E_POINTER;
        // These three are answered with the wrapper itself; forwarding them would hand out the
        // standard object, without the replaced texts.
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        return m_standard->QueryInterface(id, object); // IOleWindow, IEnumVARIANT: the control's own
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the member no longer exists after the delete.
        const ULONG left = --m_references;
        if (!left)
            delete this;
        return left;
    }

    // IDispatch: no type information, as the standard objects have none either.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override { return m_standard->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return m_standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR *names, UINT count, LCID locale, DISPID *ids) override
    {
        return m_standard->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS *parameters,
        VARIANT *result, EXCEPINFO *exception, UINT *wrong) override
    {
        return m_standard->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the three values laid over, for the control itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        // Only an empty vector means "not given": one that holds just the NUL is used and yields
        // an empty name.
        if (isSelf(child) && !m_text->name.empty())
            return copy(m_text->name, name);
        return m_standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (isSelf(child) && !m_text->description.empty())
            return copy(m_text->description, description);
        return m_standard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        // Child elements, and a control whose role is 0, get the standard answer; the null check
        // below is thus needed only for the role filled in here.
        if (!isSelf(child) || !m_text->role)
            return m_standard->get_accRole(child, role);
        if (!role)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = m_text->role;
        return S_OK;
    }

    // IAccessible: the rest is Windows' own.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return m_standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override { return m_standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return m_standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override { return m_standard->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return m_standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT *child) override
    {
        return m_standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_standard->accDoDefaultAction(child);
    }
    // Leaves m_text as it is, so a name given there goes on being reported by get_accName().
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_standard->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release(), on the heap where
    // answerGetObject() makes it.
    ~Accessible() { m_standard->Release(); }

    // An owned reference, held for as long as the wrapper lives.
    IAccessible *m_standard;
    // Shared: a screen reader may keep the object, read it again after a change, and after the control is gone.
    const std::shared_ptr<const TAccessibleText> m_text;
    // Starts at 1 for the creator, which drops it with Release() once the object has been handed
    // over.
    ULONG m_references = 1;
};

} // namespace

LRESULT answerGetObject(HWND control, WPARAM wParam, LPARAM lParam, std::shared_ptr<const TAccessibleText> text)
{
    // Object identifiers are signed 32-bit values, OBJID_CLIENT being -4. In a 64-bit program
    // lParam may arrive as 0x00000000FFFFFFFC, which equals -4 only after the cut to LONG.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return 0;
    void *standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), &standard)))
        return 0;
    // From here the wrapper owns the standard object, so no separate release of it is needed.
    Accessible *accessible = new Accessible(static_cast<IAccessible *>(standard), std::move(text));
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, accessible);
    // Must follow LresultFromObject(), which takes the references it needs for the client. If that
    // call failed, this release is the last one and frees the wrapper and the standard object with
    // it.
    accessible->Release();
    return answer;
}

namespace {

// UI Automation's notification, from Windows 10 1709 on: the functions of uiautomationcore.dll it needs,
// looked up when first needed, so that the program starts where they are not (Windows 7: the DLL lacks the
// second). From the system's own folder, never from where the program is.
struct TNotifications
{
    using HostProvider = HRESULT WINAPI(HWND, IUnknown **);
    using Raise = HRESULT WINAPI(IUnknown *, int kind, int processing, BSTR text, BSTR activity);
    // Null means not found; the caller needs both pointers before it uses either.
    HostProvider *hostProvider = nullptr;
    Raise *raise = nullptr;
};

// The lookup runs at the first call and its outcome is kept, a failure too: later calls do not try
// again.
const TNotifications &notifications()
{
    static const TNotifications found = [] {
        TNotifications functions;
        wchar_t path[MAX_PATH];
        const UINT length = GetSystemDirectoryW(path, MAX_PATH);
        constexpr wchar_t name[] = L"\\uiautomationcore.dll";
        // The name takes 22 characters with its NUL, so a folder path of up to 238 fits into the
        // 260 of MAX_PATH. A length of 0 is a failure, and for a buffer too small
        // GetSystemDirectoryW returns the size required, which this turns away as well.
        if (!length || length + sizeof name / sizeof *name > MAX_PATH)
            return functions;
        lstrcpyW(path + length, name);
        if (const HMODULE dll = LoadLibraryW(path)) { // kept for the program's life
            // GetProcAddress gives null for a function the DLL lacks, so that member simply stays
            // null.
            const auto function
                = [dll](const char *which) { return reinterpret_cast<void *>(GetProcAddress(dll, which)); };
            functions.hostProvider
                = reinterpret_cast<TNotifications::HostProvider *>(function("UiaHostProviderFromHwnd"));
            functions.raise = reinterpret_cast<TNotifications::Raise *>(function("UiaRaiseNotificationEvent"));
        }
        return functions;
    }();
    return found;
}

} // namespace

// Call it after the shared text has been changed: a screen reader may ask for the description as
// soon as the event reaches it.
void announceDescriptionChange(HWND control, const std::vector<wchar_t> &news)
{
    // Comes before the early returns, so readers get this event even where notifications are
    // unavailable.
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    const TNotifications &uia = notifications();
    if (!uia.hostProvider || !uia.raise)
        return;
    IUnknown *provider = nullptr;
    if (FAILED(uia.hostProvider(control, &provider)) || !provider)
        return;
    constexpr int actionCompleted = 2; // NotificationKind_ActionCompleted
    constexpr int importantMostRecent = 1; // NotificationProcessing_ImportantMostRecent: the newest supersedes
    // Both strings belong to this function and are freed after the call. The result of raise is
    // not looked at: the event above has already gone out.
    const BSTR text = SysAllocString(news.data());
    const BSTR activity = SysAllocString(L"Darnovik.Field");
    uia.raise(provider, actionCompleted, importantMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    // Gives back the reference that hostProvider handed over.
    provider->Release();
}
