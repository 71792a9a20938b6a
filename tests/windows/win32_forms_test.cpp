#include "platform/application.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/form_window.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/startup.h"

#include <gtest/gtest.h>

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

// One hidden owner: one task-bar entry, and any window may cover any other.
TEST(Win32Forms, OneHiddenWindowOwnsTheFormsAndOnlyTheMainOneIsOnTheTaskBar) {
    MakeForms();
    const HWND owner = GetWindow(HandleOf(*Form1), GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    for (const TForm *form : std::initializer_list<const TForm *>{Form1, Form2, Form3}) {
        EXPECT_EQ(GetWindow(HandleOf(*form), GW_OWNER), owner);
        const bool appWindow = GetWindowLongPtrW(HandleOf(*form), GWL_EXSTYLE) & WS_EX_APPWINDOW;
        EXPECT_EQ(appWindow, form == Form1);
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
    MakeForms();
    const std::pair<const TControl *, int> widths[] = {
        {&Form3->Label2, 256}, {&Form3->Label8, 173}, {&Form3->Label7, 159},
        {&Form3->Label3, 148}, {&Form3->Label1, 116}, {&Form3->Label4, 110}};
    for (const auto &[label, width] : widths) {
        EXPECT_EQ(ClientSize(HandleOf(*label)).cx, width);
        EXPECT_EQ(ClientSize(HandleOf(*label)).cy, 13);
    }
}
