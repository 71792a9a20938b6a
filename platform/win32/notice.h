#pragma once

#include <windows.h>

#include <string>

class AccessibleNotice;

// What a form's window last had told, for Windows' screen readers: an accessible object of the
// window's own, with no window of its own, so that it shows nothing, takes no focus and lies
// among no controls.
class Notice {
  public:
    // The object id a client asks the window for it by, in WM_GETOBJECT and from the events.
    static constexpr LONG ObjectId = 1;

    explicit Notice(HWND window);
    ~Notice();
    Notice(const Notice &) = delete;
    Notice &operator=(const Notice &) = delete;

    // Names the object `text` and tells the screen readers that a live region changed.
    void Tell(const std::wstring &text);
    // The answer to WM_GETOBJECT for ObjectId.
    LRESULT Object(WPARAM wParam);

  private:
    HWND window_;
    AccessibleNotice *object_;
};
