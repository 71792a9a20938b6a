// A screen reader's ear under Wine, run beside the game in its prefix: writes the name of each
// object that raises EVENT_OBJECT_LIVEREGIONCHANGED in another program, one a line in UTF-8,
// after a first line once it listens. A window event reaches only the hooks of its own desktop:
// one thread listens on each desktop there is.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex printing;

void Print(const std::wstring &text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string line(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), line.data(), size, nullptr,
                        nullptr);
    const std::lock_guard lock(printing);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void CALLBACK Hear(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    IAccessible *accessible = nullptr;
    VARIANT self{};
    if (AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &self) !=
        S_OK) {
        Print(L"(an object no client can reach)");
        return;
    }
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    Print(name ? name : L"(an object with no name)");
    SysFreeString(name);
    accessible->Release();
}

BOOL CALLBACK AddDesktop(LPWSTR name, LPARAM desktops) {
    reinterpret_cast<std::vector<std::wstring> *>(desktops)->push_back(name);
    return TRUE;
}

} // namespace

int main() {
    std::vector<std::wstring> desktops;
    EnumDesktopsW(GetProcessWindowStation(), AddDesktop, LPARAM(&desktops));
    std::latch hooked(std::ptrdiff_t(desktops.size()));
    std::vector<std::thread> listeners;
    for (const std::wstring &name : desktops) {
        listeners.emplace_back([&hooked, name] {
            // A thread takes another desktop only before it has a window or a hook.
            if (HDESK desktop = OpenDesktopW(name.c_str(), 0, FALSE, GENERIC_ALL))
                SetThreadDesktop(desktop);
            CoInitialize(nullptr);
            SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            Hear, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
            hooked.count_down();
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
        });
    }
    hooked.wait();
    Print(L"listening");
    for (std::thread &listener : listeners)
        listener.join();
}
