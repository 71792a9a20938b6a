/*
 * Gives a window one line of text that it does not draw but that accessibility clients, such as
 * screen readers, can read and are told about when it changes. Tell stores the text in a single
 * COM object and raises events naming the window and ObjectId. A client that follows them up sends
 * the window WM_GETOBJECT, which FormWindow passes to Object, and then reads the name from the
 * object it receives. The object is reference counted, so a client may keep it longer than the
 * Notice lives.
 */
#include "platform/win32/notice.h"

#include <oleacc.h>

// A read-only text with a name and nothing else: whatever else a client asks of it is missing.
class AccessibleNotice final : public IAccessible {
  public:
    explicit AccessibleNotice(HWND window) : window_(window) {}

    // Read afresh by each get_accName, so a client still holding the object from an earlier notice
    // gets the newest text.
    std::wstring text;

    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    // The caller owns the reference added here.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override {
        if (riid != __uuidof(IUnknown) && riid != __uuidof(IDispatch) &&
            riid != __uuidof(IAccessible)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Copied out first, since the member is gone once the object has deleted itself.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                     EXCEPINFO *, UINT *) override {
        return E_NOTIMPL;
    }

    // The parent is the window's own client object, through which a client finds its way from the
    // notice to the form.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override {
        return AccessibleObjectFromWindow(window_, DWORD(OBJID_CLIENT), __uuidof(IDispatch),
                                          reinterpret_cast<void **>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch **child) override {
        *child = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override {
        if (!Self(child))
            return E_INVALIDARG;
        *name = SysAllocString(text.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR *value) override { return None(value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR *text) override {
        return None(text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override {
        return Number(child, ROLE_SYSTEM_STATICTEXT, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override {
        return Number(child, STATE_SYSTEM_READONLY, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR *help) override { return None(help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT, long *topic) override {
        *topic = 0;
        return None(file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR *keys) override {
        return None(keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override { return Nothing(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override {
        return Nothing(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR *action) override {
        return None(action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    // The outputs are zeroed as well, so that a caller overlooking the failure reads no stray
    // numbers.
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height,
                                          VARIANT) override {
        *left = *top = *width = *height = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT *end) override {
        return Nothing(end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT *child) override {
        return Nothing(child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    // Private, so that the object can be neither a local variable nor deleted from outside:
    // Release alone ends it.
    ~AccessibleNotice() = default;

    // There are no children, so the object itself is the one valid target.
    static bool Self(const VARIANT &child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    static HRESULT None(BSTR *text) {
        *text = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    static HRESULT Nothing(VARIANT *result) {
        result->vt = VT_EMPTY;
        return S_FALSE;
    }
    static HRESULT Number(const VARIANT &child, long number, VARIANT *result) {
        if (!Self(child))
            return E_INVALIDARG;
        result->vt = VT_I4;
        result->lVal = number;
        return S_OK;
    }

    HWND window_;
    // Starts at the creator's own reference. With one client holding the object the count is 2;
    // the Notice's end leaves 1, and the client's Release brings 0 and the deletion.
    ULONG references_ = 1;
};

Notice::Notice(HWND window) : window_(window), object_(new AccessibleNotice(window)) {}

Notice::~Notice() {
    object_->Release();
}

void Notice::Tell(const std::wstring &text) {
    // Set before the events, as a client may answer them by asking for the name at once.
    object_->text = text;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, ObjectId, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window_, ObjectId, CHILDID_SELF);
}

// Expects the wParam of the WM_GETOBJECT being answered, and the result must go back unchanged as
// that message's reply. The Notice keeps its own reference.
LRESULT Notice::Object(WPARAM wParam) {
    return LresultFromObject(__uuidof(IAccessible), wParam, object_);
}
