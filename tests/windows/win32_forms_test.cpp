#include "platform/application.h"
#include "platform/scaling.h"
#include "platform/win32/application_window.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/form_window.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/startup.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

// The Win32 windows that show the forms, made and never shown, at 96 dots per inch.
namespace {

void MakeForms() {
    static TApplication application("tyupalka.exe");
    if (!Form1)
        CreateForms();
}

HWND HandleOf(const TControl &control) {
    return static_cast<ControlWindow &>(PeerOf(control)).Handle();
}

HWND HandleOf(const TForm &form) {
    return static_cast<FormWindow &>(PeerOf(form)).Handle();
}

std::wstring TextOf(HWND window) {
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    GetWindowTextW(window, text.data(), int(text.size()) + 1);
    return text;
}

SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The child's rectangle in its parent's client.
RECT PlaceOf(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

bool HasScrollBar(HWND window, LONG_PTR bar) {
    return GetWindowLongPtrW(window, GWL_STYLE) & bar;
}

// The window as Windows tells it that it now stands on a screen of that many dots per inch,
// at the place the system suggests.
void MoveToDpi(const TForm &form, int dpi) {
    RECT suggested;
    GetWindowRect(HandleOf(form), &suggested);
    SendMessageW(HandleOf(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
}

// The character height and the text width of a window's text in its font.
SIZE TextOf(HWND window, int &characterHeight) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const std::wstring text = TextOf(window);
    SIZE size;
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    characterHeight = metrics.tmHeight - metrics.tmInternalLeading;
    return size;
}

// The columns a window's text inks in its font, drawn from x = 0 as a static control draws it:
// the first inked and one past the last. A glyph may ink past the advance widths that measure
// the text.
std::pair<int, int> InkOf(HWND window) {
    const std::wstring text = TextOf(window);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, HFONT(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size;
    GetTextExtentPoint32W(memory, text.c_str(), int(text.size()), &size);
    const int margin = size.cy;
    const int width = size.cx + 2 * margin;
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, size.cy);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, width, size.cy};
    FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    TextOutW(memory, margin, 0, text.c_str(), int(text.size()));
    int first = width, last = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < size.cy; ++y) {
            if (GetPixel(memory, x, y) != RGB(255, 255, 255)) {
                first = std::min(first, x);
                last = x;
            }
        }
    }
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return {first - margin, last + 1 - margin};
}

// Each label with the designed x where its room ends: the control to its right, or the client's
// right edge.
struct Room {
    const TLabel *label;
    int designedHeight;
    int endsAt;
};

std::vector<Room> Rooms() {
    return {{&Form3->Label7, -11, 425}, {&Form3->Label8, -11, 190}, {&Form3->Label1, -11, 128},
            {&Form3->Label4, -11, 128}, {&Form3->Label2, -11, 272}, {&Form3->Label3, -11, 168},
            {&Form2->Label7, -11, 278}, {&Form2->Label1, -11, 48},  {&Form2->Label3, -13, 278},
            {&Form2->Label8, -11, 278}, {&Form2->Label6, -24, 278}, {&Form2->Label2, -24, 278}};
}

const int ListedDpis[] = {96, 120, 144, 192};

// A quick double click at the centre of the window, as the system reports it: the second press
// comes as a double click to a window whose class asks for double clicks, as a button's does.
void DoubleClick(HWND window) {
    const SIZE size = ClientSize(window);
    const LPARAM centre = MAKELPARAM(size.cx / 2, size.cy / 2);
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        SendMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, centre);
}

// The messages sent to the windows of this thread while a hook of this kind is set.
std::vector<CWPSTRUCT> sent;
LRESULT CALLBACK RecordSent(int code, WPARAM wParam, LPARAM lParam) {
    sent.push_back(*reinterpret_cast<const CWPSTRUCT *>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The pixels of an owner-drawn control drawn into a bitmap of its size, in the state given.
std::vector<COLORREF> DrawnPixels(const TControl &control, UINT state, SIZE size) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = HandleOf(control);
    item.hDC = memory;
    item.rcItem = {0, 0, size.cx, size.cy};
    static_cast<ControlWindow &>(PeerOf(control)).Draw(item);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// What a screen reader hears of the live regions that change: each read back by its name from
// the event, as a screen reader reads it.
std::vector<std::wstring> &Heard() {
    static std::vector<std::wstring> heard;
    return heard;
}

void CALLBACK Hear(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    IAccessible *accessible = nullptr;
    VARIANT self{};
    if (AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &self) !=
        S_OK) {
        Heard().push_back(L"no object");
        return;
    }
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    Heard().push_back(name ? name : L"no name");
    SysFreeString(name);
    accessible->Release();
}

// Lets the window events be delivered, each read as it arrives.
void Deliver() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// Presses the button as a click does.
void Press(const TControl &button) {
    SendMessageW(HandleOf(button), BM_CLICK, 0, 0);
    Deliver();
}

} // namespace

TEST(Win32Forms, EachControlIsNamedForScreenReadersAsItShowsItself) {
    MakeForms();
    const std::pair<const TControl *, const wchar_t *> names[] = {
        {&Form1->BitBtn1, L"Вверх"},
        {&Form1->BitBtn2, L"Вправо"},
        {&Form1->BitBtn3, L"Вниз"},
        {&Form1->BitBtn4, L"Влево"},
        {&Form1->OleContainer6, L"Человечек"},
        {&Form1->OleContainer4, L"Буква Ё"},
        {&Form1->Button1, L"ЗАНОВО"},
        {&Form2->Button1, L"МОЛОДЦА !!!"},
        {&Form3->Label1, L"с помощью стрелочек,"}};
    for (const auto &[control, name] : names)
        EXPECT_EQ(TextOf(HandleOf(*control)), name);
}

TEST(Win32Forms, TheWindowsHaveTheirDesignedOuterRectangles) {
    MakeForms();
    const std::pair<const TForm *, RECT> rectangles[] = {{Form1, {291, 244, 851, 711}},
                                                         {Form2, {384, 317, 670, 539}},
                                                         {Form3, {358, 341, 791, 614}}};
    for (const auto &[form, designed] : rectangles) {
        RECT outer;
        GetWindowRect(HandleOf(*form), &outer);
        EXPECT_EQ(outer.left, designed.left);
        EXPECT_EQ(outer.top, designed.top);
        EXPECT_EQ(outer.right, designed.right);
        EXPECT_EQ(outer.bottom, designed.bottom);
    }
}

// Made, every window is owned by the hidden one, which puts them in one X window group under
// Wine; only the main one is marked for the task bar: one task-bar entry, and any window may
// cover any other.
TEST(Win32Forms, OnlyTheMainWindowIsOnTheTaskBarAndNoneOwnsAnother) {
    MakeForms();
    const HWND main = HandleOf(*Form1);
    const HWND owner = GetWindow(main, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindowLongPtrW(main, GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW),
              WS_EX_APPWINDOW);
    for (const TForm *form : std::initializer_list<const TForm *>{Form2, Form3}) {
        EXPECT_EQ(GetWindow(HandleOf(*form), GW_OWNER), owner);
        EXPECT_FALSE(GetWindowLongPtrW(HandleOf(*form), GWL_EXSTYLE) &
                     (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW));
    }
}

TEST(Win32Forms, LaterControlsLieAboveEarlierOnes) {
    MakeForms();
    const std::vector<HWND> created = {
        HandleOf(Form1->BitBtn1),       HandleOf(Form1->BitBtn2),
        HandleOf(Form1->BitBtn3),       HandleOf(Form1->BitBtn4),
        HandleOf(Form1->Panel6),        HandleOf(Form1->Panel7),
        HandleOf(Form1->Button1),       HandleOf(Form1->OleContainer2),
        HandleOf(Form1->OleContainer3), HandleOf(Form1->OleContainer1),
        HandleOf(Form1->OleContainer4), HandleOf(Form1->OleContainer5),
        HandleOf(Form1->OleContainer6), HandleOf(Form1->Button2),
        HandleOf(Form1->Button3)};
    std::vector<HWND> bottomFirst;
    for (HWND child = GetWindow(HandleOf(*Form1), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        bottomFirst.insert(bottomFirst.begin(), child);
    EXPECT_EQ(bottomFirst, created);
}

TEST(Win32Forms, ThePicturesAreBorderlessTabStopsOfTheirDesignedSize) {
    MakeForms();
    const TControl *pictures[] = {&Form1->OleContainer6, &Form3->OleContainer2};
    for (const TControl *picture : pictures) {
        const LONG_PTR style = GetWindowLongPtrW(HandleOf(*picture), GWL_STYLE);
        EXPECT_TRUE(style & WS_TABSTOP);
        EXPECT_FALSE(style & WS_BORDER);
        EXPECT_EQ(ClientSize(HandleOf(*picture)).cx, 25);
        EXPECT_EQ(ClientSize(HandleOf(*picture)).cy, 25);
    }
}

// In the Cyrillic code page "MS Sans Serif" -11 is the raster face the texts were laid out in.
TEST(Win32Forms, TheLabelsAreSizedToTheirTextsInTheDesignedFont) {
    if (GetACP() != 1251)
        GTEST_SKIP() << "the raster face has Cyrillic letters in the Cyrillic code page only";
    MakeForms();
    const std::pair<const TControl *, int> widths[] = {
        {&Form3->Label2, 256}, {&Form3->Label8, 173}, {&Form3->Label7, 159},
        {&Form3->Label3, 148}, {&Form3->Label1, 116}, {&Form3->Label4, 110}};
    for (const auto &[label, width] : widths) {
        EXPECT_EQ(ClientSize(HandleOf(*label)).cx, width);
        EXPECT_EQ(ClientSize(HandleOf(*label)).cy, 13);
    }
}

// At each listed scale the windows' clients, the controls and the fonts are the designed ones
// scaled by the shared rule, every text is inked within its label and its room, and no window
// scrolls.
TEST(Win32Forms, AtEachListedScaleEverythingIsScaledAndEveryTextFitsItsRoom) {
    MakeForms();
    const std::pair<const TForm *, SIZE> clients[] = {
        {Form1, {552, 440}}, {Form2, {278, 195}}, {Form3, {425, 246}}};
    for (int dpi : ListedDpis) {
        SCOPED_TRACE(dpi);
        const DisplayScale scale = DisplayScale::FromDpi(dpi);
        for (const auto &[form, designed] : clients) {
            MoveToDpi(*form, dpi);
            const TRect scaled = scale.Scaled(TRect{0, 0, designed.cx, designed.cy});
            EXPECT_EQ(ClientSize(HandleOf(*form)).cx, scaled.Width);
            EXPECT_EQ(ClientSize(HandleOf(*form)).cy, scaled.Height);
            EXPECT_FALSE(HasScrollBar(HandleOf(*form), WS_HSCROLL | WS_VSCROLL));
        }
        const RECT button = PlaceOf(HandleOf(Form1->Button3));
        const TRect designedButton = scale.Scaled(TRect{400, 368, 145, 25});
        EXPECT_EQ(button.left, designedButton.Left);
        EXPECT_EQ(button.bottom, designedButton.Top + designedButton.Height);
        for (const Room &room : Rooms()) {
            SCOPED_TRACE(TextOf(HandleOf(*room.label)).size());
            const HWND label = HandleOf(*room.label);
            int characterHeight = 0;
            const SIZE text = TextOf(label, characterHeight);
            EXPECT_NEAR(characterHeight, scale.FontPixels(room.designedHeight), 1);
            const auto [firstInked, pastInked] = InkOf(label);
            EXPECT_GE(firstInked, 0);
            EXPECT_EQ(ClientSize(label).cx, std::max(int(text.cx), pastInked));
            EXPECT_EQ(PlaceOf(label).left, scale.Scaled(room.label->Left()));
            EXPECT_LE(PlaceOf(label).right, scale.Scaled(room.endsAt));
        }
    }
    for (const auto &[form, designed] : clients)
        MoveToDpi(*form, 96);
}

// Narrowed only, shortened only or both, the window gets the scroll bar of each side its client
// is too small on; the control the keyboard moves to is scrolled into view; at its size again
// the window has no scroll bar and every control is back in its place.
TEST(Win32Forms, AWindowSmallerThanItsClientScrollsTheFocusedControlIntoView) {
    MakeForms();
    const HWND game = HandleOf(*Form1);
    RECT outer;
    GetWindowRect(game, &outer);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const auto resize = [game](int width, int height) {
        SetWindowPos(game, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const auto inView = [game](const TControl &control) {
        const RECT place = PlaceOf(HandleOf(control));
        const SIZE client = ClientSize(game);
        return place.left >= 0 && place.top >= 0 && place.right <= client.cx &&
               place.bottom <= client.cy;
    };
    const struct { int narrower, shorter; } cases[] = {{200, 0}, {0, 150}, {200, 150}};
    for (const auto &[narrower, shorter] : cases) {
        SCOPED_TRACE(narrower * 1000 + shorter);
        resize(width - narrower, height - shorter);
        const SIZE client = ClientSize(game);
        EXPECT_EQ(HasScrollBar(game, WS_HSCROLL), client.cx < 552);
        EXPECT_EQ(HasScrollBar(game, WS_VSCROLL), client.cy < 440);
        EXPECT_TRUE(HasScrollBar(game, narrower ? WS_HSCROLL : WS_VSCROLL));
        Form1->Button3.SetFocus();
        EXPECT_TRUE(inView(Form1->Button3));
        Form1->OleContainer2.SetFocus();
        EXPECT_TRUE(inView(Form1->OleContainer2));
        EXPECT_EQ(PlaceOf(HandleOf(Form1->OleContainer2)).left, 0);
    }
    Form1->Button3.SetFocus();
    resize(width, height);
    EXPECT_FALSE(HasScrollBar(game, WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(PlaceOf(HandleOf(Form1->Button3)).left, 400);
    EXPECT_EQ(PlaceOf(HandleOf(Form1->Button3)).top, 368);
    Form1->BitBtn1.SetFocus();
}

// Closed by the close box the window is only hidden, and it opens again with its controls.
TEST(Win32Forms, AWindowClosedByItsCloseBoxOpensAgain) {
    MakeForms();
    const HWND information = HandleOf(*Form2);
    Form2->Show();
    ASSERT_TRUE(IsWindowVisible(information));
    SendMessageW(information, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(information));
    EXPECT_FALSE(IsWindowVisible(information));
    EXPECT_FALSE(Form2->Visible());
    Form2->Show();
    EXPECT_TRUE(IsWindowVisible(information));
    EXPECT_TRUE(IsWindowVisible(HandleOf(Form2->Button1)));
    EXPECT_EQ(TextOf(HandleOf(Form2->Button1)), L"МОЛОДЦА !!!");
    Form2->Hide();
}

// The focus rectangle stands inside an arrow's face by the designed four pixels at the scale.
TEST(Win32Forms, AnArrowsFocusRectangleIsInsetByTheScale) {
    MakeForms();
    for (int dpi : ListedDpis) {
        SCOPED_TRACE(dpi);
        MoveToDpi(*Form1, dpi);
        const SIZE size = ClientSize(HandleOf(Form1->BitBtn1));
        const std::vector<COLORREF> plain = DrawnPixels(Form1->BitBtn1, 0, size);
        const std::vector<COLORREF> focused = DrawnPixels(Form1->BitBtn1, ODS_FOCUS, size);
        int left = size.cx, top = size.cy, right = -1, bottom = -1;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                if (plain[y * size.cx + x] != focused[y * size.cx + x]) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const int inset = DisplayScale::FromDpi(dpi).Scaled(4);
        EXPECT_EQ(left, inset);
        EXPECT_EQ(top, inset);
        EXPECT_EQ(right, size.cx - 1 - inset);
        EXPECT_EQ(bottom, size.cy - 1 - inset);
    }
    MoveToDpi(*Form1, 96);
}

// Windows hides the focus cues of a window opened by the mouse until a key is pressed in it,
// unless the window asks it to show them; each window asks before it is seen. Wine shows them
// anyway, and keeps no state to ask it about, so what the window asks is read.
TEST(Win32Forms, AWindowShowsItsFocusCuesFromItsFirstFrame) {
    MakeForms();
    for (TForm *form : std::initializer_list<TForm *>{Form2, Form3}) {
        const HWND window = HandleOf(*form);
        sent.clear();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordSent, nullptr, GetCurrentThreadId());
        form->Show();
        UnhookWindowsHookEx(hook);
        form->Hide();
        const auto shown =
            std::find_if(sent.begin(), sent.end(), [window](const CWPSTRUCT &message) {
                return message.hwnd == window && message.message == WM_SHOWWINDOW && message.wParam;
            });
        const auto asked = std::find_if(sent.begin(), shown, [window](const CWPSTRUCT &message) {
            return message.hwnd == window && message.message == WM_CHANGEUISTATE &&
                   LOWORD(message.wParam) == UIS_CLEAR &&
                   (HIWORD(message.wParam) & (UISF_HIDEFOCUS | UISF_HIDEACCEL)) ==
                       (UISF_HIDEFOCUS | UISF_HIDEACCEL);
        });
        EXPECT_TRUE(shown != sent.end()) << "no WM_SHOWWINDOW";
        EXPECT_TRUE(asked != shown)
            << "no WM_CHANGEUISTATE clearing the hidden cues before the show";
    }
}

// Activated again, a window gives the focus back to the control that had it, or to its first
// tab stop if that control was hidden meanwhile.
TEST(Win32Forms, ActivatedAgainAWindowFocusesTheControlThatHadTheFocusIfItIsShown) {
    MakeForms();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        Form3->Show();
        Form3->OleContainer2.SetFocus();
        ASSERT_EQ(GetFocus(), HandleOf(Form3->OleContainer2));
        Form2->Show();
        ASSERT_EQ(GetActiveWindow(), HandleOf(*Form2));
        Form3->OleContainer2.SetVisible(!hidden);
        SetActiveWindow(HandleOf(*Form3));
        EXPECT_EQ(GetFocus(), HandleOf(hidden ? static_cast<const TControl &>(Form3->Button1)
                                              : Form3->OleContainer2));
        Form3->OleContainer2.SetVisible(true);
        Form2->Hide();
        Form3->Hide();
    }
}

// Told of a new scale at a place the work area cannot hold, or of a changed work area with the
// window off it, the window is moved onto its monitor's work area, at its size; a window the work
// area holds stays.
TEST(Win32Forms, EachWindowStaysWithinItsMonitorsWorkArea) {
    MakeForms();
    const HWND game = HandleOf(*Form1);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(game, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = monitor.rcWork;
    RECT designed;
    GetWindowRect(game, &designed);
    const auto outer = [game] {
        RECT rect;
        GetWindowRect(game, &rect);
        return rect;
    };
    const auto at = [&outer](const RECT &place) {
        const RECT now = outer();
        return bool(EqualRect(&now, &place));
    };
    const auto within = [&area](const RECT &rect) {
        return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
               rect.bottom <= area.bottom;
    };
    // At 192 dpi the designed place times two is past a 1280 × 1024 screen's right and bottom.
    RECT doubled{582, 488, 582 + 1114, 488 + 927};
    SendMessageW(game, WM_DPICHANGED, MAKEWPARAM(192, 192), LPARAM(&doubled));
    EXPECT_TRUE(within(outer()));
    EXPECT_EQ(ClientSize(game).cx, 1104);
    SendMessageW(game, WM_DPICHANGED, MAKEWPARAM(96, 96), LPARAM(&designed));
    EXPECT_TRUE(at(designed));
    const std::pair<UINT, WPARAM> changes[] = {{WM_SETTINGCHANGE, SPI_SETWORKAREA},
                                               {WM_DISPLAYCHANGE, 32}};
    for (const auto &[message, wParam] : changes) {
        SCOPED_TRACE(message);
        SendMessageW(game, message, wParam, 0);
        EXPECT_TRUE(at(designed));
        SetWindowPos(game, nullptr, area.right - 100, area.bottom - 100, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(game, message, wParam, 0);
        const RECT moved = outer();
        EXPECT_TRUE(within(moved));
        EXPECT_EQ(moved.right - moved.left, designed.right - designed.left);
        EXPECT_EQ(moved.bottom - moved.top, designed.bottom - designed.top);
        SetWindowPos(game, nullptr, designed.left, designed.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Shown at another scale, the window is painted anew all over, not only where it grew.
TEST(Win32Forms, AShownWindowMovedToAnotherScaleIsPaintedAnew) {
    MakeForms();
    const HWND window = HandleOf(*Form2);
    Form2->Show();
    for (int dpi : {120, 96}) {
        SCOPED_TRACE(dpi);
        UpdateWindow(window);
        ASSERT_FALSE(GetUpdateRect(window, nullptr, FALSE));
        MoveToDpi(*Form2, dpi);
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(window, update, FALSE);
        const SIZE client = ClientSize(window);
        int unpainted = 0;
        for (int y = 0; y < client.cy; y += 4) {
            for (int x = 0; x < client.cx; x += 4) {
                if (ChildWindowFromPointEx(window, {x, y}, CWP_SKIPINVISIBLE) == window &&
                    !PtInRegion(update, x, y))
                    ++unpainted;
            }
        }
        DeleteObject(update);
        EXPECT_EQ(unpainted, 0);
    }
    Form2->Hide();
}

// Shown, the main window has no owner, as Wine's shell lists unowned windows only. After the
// tests of the other windows, for the main window stays shown.
TEST(Win32Forms, ShownTheMainWindowHasNoOwnerAndKeepsItsTaskBarMark) {
    MakeForms();
    const HWND main = HandleOf(*Form1);
    ASSERT_NE(GetWindow(main, GW_OWNER), nullptr);
    Form1->Show();
    EXPECT_EQ(GetWindow(main, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(main, GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW),
              WS_EX_APPWINDOW);
}

// The keys as Windows sends them to a control, the modifiers read from the keyboard's state: Tab
// and Shift+Tab walk the tab stops, the arrows, the keypad's too, every control but the labels,
// and Enter presses. Held with Ctrl, Alt or the Windows key, or Shift with an arrow or Enter, a
// key is left to Windows.
TEST(Win32Forms, TheFocusKeysAreTakenOnlyWithoutModifiers) {
    MakeForms();
    Form1->Show();
    ASSERT_EQ(GetActiveWindow(), HandleOf(*Form1));
    const struct {
        const char *name;
        WPARAM key;
        bool extended;
        std::vector<BYTE> held;
        bool taken;
        const TControl *to;
    } cases[] = {
        {"Tab", VK_TAB, false, {}, true, &Form1->Button1},
        {"Shift+Tab", VK_TAB, false, {VK_SHIFT}, true, &Form1->BitBtn3},
        {"Right", VK_RIGHT, true, {}, true, &Form1->Panel6},
        {"keypad Right", VK_RIGHT, false, {}, true, &Form1->Panel6},
        {"keypad Up", VK_UP, false, {}, true, &Form1->BitBtn3},
        {"keypad Enter", VK_RETURN, true, {}, true, &Form1->BitBtn4},
        {"Ctrl+Tab", VK_TAB, false, {VK_CONTROL}, false, &Form1->BitBtn4},
        {"Alt+Tab", VK_TAB, false, {VK_MENU}, false, &Form1->BitBtn4},
        {"Ctrl+Shift+Tab", VK_TAB, false, {VK_CONTROL, VK_SHIFT}, false, &Form1->BitBtn4},
        {"Windows+Tab", VK_TAB, false, {VK_LWIN}, false, &Form1->BitBtn4},
        {"Shift+Right", VK_RIGHT, true, {VK_SHIFT}, false, &Form1->BitBtn4},
        {"Shift+Enter", VK_RETURN, false, {VK_SHIFT}, false, &Form1->BitBtn4},
        {"Ctrl+Alt+F4", VK_F4, false, {VK_CONTROL, VK_MENU}, false, &Form1->BitBtn4},
    };
    for (const auto &press : cases) {
        SCOPED_TRACE(press.name);
        Form1->BitBtn4.SetFocus();
        BYTE keyboard[256]{};
        for (BYTE key : press.held)
            keyboard[key] = 0x80;
        SetKeyboardState(keyboard);
        const LPARAM flags = press.extended ? LPARAM(KF_EXTENDED) << 16 : 0;
        const bool taken =
            HandledKey({HandleOf(Form1->BitBtn4), WM_KEYDOWN, press.key, flags, 0, {}});
        BYTE none[256]{};
        SetKeyboardState(none);
        EXPECT_EQ(taken, press.taken);
        EXPECT_EQ(Form1->ActiveControl(), press.to);
        EXPECT_EQ(GetFocus(), HandleOf(*press.to));
    }
}

// A quick second click on an arrow steps the figure again: an owner-drawn button reports it as a
// double click.
TEST(Win32Forms, AQuickDoubleClickOnAnArrowStepsTheFigureTwice) {
    MakeForms();
    Form1->Show();
    const int top = Form1->OleContainer6.Top();
    ASSERT_GE(top, 2 * Board::Cell);
    ASSERT_TRUE(GetClassLongPtrW(HandleOf(Form1->BitBtn1), GCL_STYLE) & CS_DBLCLKS);
    DoubleClick(HandleOf(Form1->BitBtn1));
    EXPECT_EQ(Form1->OleContainer6.Top(), top - 2 * Board::Cell);
}

TEST(Win32Forms, EachPressIsToldAsALiveRegionThatChangedAndTheFocusStays) {
    MakeForms();
    Form1->Show();
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        Hear, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    Heard().clear();
    // A new round brings the figure home, wherever the other tests left it.
    Form1->Activate();
    Deliver();
    Form1->BitBtn1.SetFocus();
    Press(Form1->BitBtn1);
    Form1->BitBtn3.SetFocus();
    Press(Form1->BitBtn3);
    Press(Form1->BitBtn3);
    UnhookWinEvent(hook);
    ASSERT_EQ(Heard().size(), 4u);
    const std::wstring round = L"Новый раунд. Человечек: ряд 15, столбец 15.";
    EXPECT_EQ(Heard()[0].substr(0, round.size()), round);
    EXPECT_EQ(Heard()[1], L"Вверх: ряд 14, столбец 15.");
    EXPECT_EQ(Heard()[2], L"Вниз: ряд 15, столбец 15.");
    EXPECT_EQ(Heard()[3], L"Вниз нельзя, край поля: ряд 15, столбец 15.");
    EXPECT_EQ(GetFocus(), HandleOf(Form1->BitBtn3));
}
