/*
 * Gives a Win32 control a screen-reader name, description and role of its own.
 * DescribeToScreenReaders subclasses the control with ControlProc and a heap copy of the
 * description. Each WM_GETOBJECT for the client area then wraps the system's standard accessible
 * object in an AnnotatedAccessible. That wrapper answers name, description and role for the
 * control itself, adds the checked state to radio buttons, and forwards every other call. The
 * subclass's copy lives until WM_NCDESTROY, while each wrapper keeps its own copy until its last
 * Release.
 */
#include "accessible_control.h"

#include <commctrl.h>
#include <oleacc.h>

#include <memory>
#include <utility>

// The interfaces by __uuidof: MinGW's oleacc import library resolves
// IID_IAccessible to the DLL's jump thunk, not to the GUID.

namespace vermada::win32 {
namespace {

// Together with ControlProc this identifies the subclass, so SetWindowSubclass and
// RemoveWindowSubclass must use the same pair.
constexpr UINT_PTR kSubclassId = 1;

// Allocates a BSTR of the text's exact length, which the caller frees. A null out pointer gives
// E_POINTER, and a failed allocation gives E_OUTOFMEMORY.
HRESULT Answer(const std::wstring& text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Only a VT_I4 holding CHILDID_SELF means the control itself; a VARIANT of any other type or child
// id counts as not self.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

VARIANT Long(LONG value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// The system's object with our name, description and role.  It keeps its
// own copy of them: a reader may hold the object after the control is
// gone.  Some systems (Wine) know no role or checked state of a button.
class AnnotatedAccessible final : public IAccessible, public IOleWindow {
public:
    // Takes over the one reference `standard` arrives with; only the destructor releases it.
    AnnotatedAccessible(IAccessible* standard, HWND control, AccessibleDescription what)
        : standard_(standard), control_(control), what_(std::move(what))
    {
    }
    AnnotatedAccessible(const AnnotatedAccessible&) = delete;
    AnnotatedAccessible& operator=(const AnnotatedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        // IUnknown, IDispatch and IAccessible all return the same IAccessible pointer, so the
        // object has one IUnknown identity. Each successful query adds a reference for the caller.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *out = static_cast<IOleWindow*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
    // The count is kept in a local, so nothing of the object is read after delete.
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = ::InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: the system's type information.  A late-bound call goes to
    // the system's object, without our texts; readers call the vtable.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argument) override
    {
        return standard_->Invoke(id, iid, lcid, flags, params, result, exception, argument);
    }

    // IAccessible: what the control itself is, is ours to say.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (IsSelf(child) && !what_.name.empty())
            return Answer(what_.name, name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (IsSelf(child) && !what_.description.empty())
            return Answer(what_.description, description);
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        // For the control itself the role is always what_.role, whatever the system would say;
        // children get the system's role.
        if (!IsSelf(child))
            return standard_->get_accRole(child, role);
        if (role == nullptr)
            return E_POINTER;
        *role = Long(what_.role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // The system's state is kept and only added to. For a radio button whose window still
        // exists and reports BST_CHECKED, the checked bit is set. IsWindow guards the case where a
        // reader queries after the control is destroyed.
        const HRESULT result = standard_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && state->vt == VT_I4 && what_.role == ROLE_SYSTEM_RADIOBUTTON &&
            ::IsWindow(control_) && ::SendMessageW(control_, BM_GETCHECK, 0, 0) == BST_CHECKED)
            state->lVal |= STATE_SYSTEM_CHECKED;
        return result;
    }

    // From here through put_accValue, every call goes to the system's object unchanged.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override
    {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

    // IOleWindow: the control, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        // The window comes from the system object's own IOleWindow, and that temporary reference
        // is released before returning. Without one, the answer is E_FAIL.
        IOleWindow* inner = nullptr;
        if (FAILED(standard_->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&inner))))
            return E_FAIL;
        const HRESULT result = inner->GetWindow(window);
        inner->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    // Private, so only Release can delete the object; the destructor drops the reference taken
    // over in the constructor.
    ~AnnotatedAccessible() { standard_->Release(); }

    IAccessible* standard_;
    // Read only in get_accState, and only after IsWindow confirms it still names a window.
    HWND control_;
    AccessibleDescription what_;
    // Starts at 1 for the creator, ClientObject, which gives that reference up once the result
    // holds its own.
    LONG references_ = 1;
};

// The object for OBJID_CLIENT, or 0 for the system to answer as before.
// Nothing may unwind into the system's frames.
LRESULT ClientObject(HWND control, WPARAM flags, const AccessibleDescription& what) noexcept
{
    // The standard object's one reference passes to the wrapper. If new throws, that reference is
    // released here and 0 is returned, so the system answers as before.
    IAccessible* standard = nullptr;
    if (FAILED(::CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))))
        return 0;
    AnnotatedAccessible* annotated = nullptr;
    try {
        annotated = new AnnotatedAccessible(standard, control, what);
    } catch (...) {
        standard->Release();
        return 0;
    }
    const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(annotated));
    annotated->Release(); // the result holds its own reference
    // LresultFromObject reports failure as a negative value. That becomes 0, so ControlProc falls
    // back to DefSubclassProc, and the Release above has already freed the wrapper.
    return result > 0 ? result : 0;
}

LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    // data is the description pointer that DescribeToScreenReaders stored; it stays valid until
    // WM_NCDESTROY deletes it.
    auto* what = reinterpret_cast<AccessibleDescription*>(data);
    switch (message) {
    case WM_GETOBJECT:
        // The id is compared as a LONG because OBJID_CLIENT is a negative 32-bit value while
        // lParam is wider on 64-bit builds. Other ids, and a ClientObject that gives 0, go on to
        // DefSubclassProc.
        if (static_cast<LONG>(lParam) == OBJID_CLIENT)
            if (const LRESULT object = ClientObject(control, wParam, *what); object != 0)
                return object;
        break;
    // The last message a window receives: the subclass is removed and the description freed, while
    // wrappers already handed out keep their own copies.
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(control, &ControlProc, kSubclassId);
        delete what;
        break;
    default:
        break;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

void DescribeToScreenReaders(HWND control, AccessibleDescription what)
{
    // The heap copy passes to the subclass only if SetWindowSubclass succeeds. Otherwise
    // unique_ptr frees it, and the control keeps the system's answers.
    auto kept = std::make_unique<AccessibleDescription>(std::move(what));
    if (::SetWindowSubclass(control, &ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(kept.get())))
        kept.release();
}

} // namespace vermada::win32
