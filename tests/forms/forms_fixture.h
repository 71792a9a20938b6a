/*
 * Lets the form tests drive the real windows through Qt while naming controls by their form
 * members. Widget() and Window() turn a control or form into its QWidget, and the other helpers
 * build on them to read positions, find controls, send input and take pictures. The forms are
 * global: CreateForms() or StartForms() must come first, ReleaseForms() last, and pointers
 * obtained in between die with the forms. FORMS_TEST_MAIN supplies the application object that all
 * of this needs.
 */
#pragma once

#include "designed.h"
#include "platform/application.h"
#include "widget_of.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QVector>

#include <utility>
#include <vector>

using Cells = QVector<QPoint>;

inline Cells ToCells(const RoundCells &round) {
    Cells cells;
    for (const auto &[left, top] : round)
        cells << QPoint(left, top);
    return cells;
}

// The rounds in the order they are dealt: the first on a fresh start, then one further for each
// new deal.
inline const Cells FirstRound = ToCells(KnownRounds[0]);
inline const Cells SecondRound = ToCells(KnownRounds[1]);
inline const Cells ThirdRound = ToCells(KnownRounds[2]);

inline QWidget *Widget(const TControl &control) {
    return WidgetOf(control);
}

inline QWidget *Window(const TForm *form) {
    return WidgetOf(*form);
}

// Where the item pictures stand on the screen, items 1 to 5.
inline Cells ItemCells() {
    // Ordered by item number, unlike ControlsOf(), so index 0 is item 1 and the list compares
    // directly with a round. A hidden item still reports its position, so collecting one does not
    // change the result.
    Cells cells;
    for (const TControl *item :
         {&Form1->OleContainer1, &Form1->OleContainer2, &Form1->OleContainer3,
          &Form1->OleContainer4, &Form1->OleContainer5})
        cells << Widget(*item)->pos();
    return cells;
}

inline QPoint FigureCell() {
    return Widget(Form1->OleContainer6)->pos();
}

using NamedControls = std::vector<std::pair<QString, TControl *>>;

// Each window's controls by name, in creation order.
inline NamedControls ControlsOf(const TForm *form) {
    // The pointers lead into the form itself and own nothing. Tests also rely on this order as the
    // order in which the focus keys travel, so OleContainer1 belongs after OleContainer3.
    if (form == Form1)
        return {{"BitBtn1", &Form1->BitBtn1},
                {"BitBtn2", &Form1->BitBtn2},
                {"BitBtn3", &Form1->BitBtn3},
                {"BitBtn4", &Form1->BitBtn4},
                {"Panel6", &Form1->Panel6},
                {"Panel7", &Form1->Panel7},
                {"Button1", &Form1->Button1},
                {"OleContainer2", &Form1->OleContainer2},
                {"OleContainer3", &Form1->OleContainer3},
                {"OleContainer1", &Form1->OleContainer1},
                {"OleContainer4", &Form1->OleContainer4},
                {"OleContainer5", &Form1->OleContainer5},
                {"OleContainer6", &Form1->OleContainer6},
                {"Button2", &Form1->Button2},
                {"Button3", &Form1->Button3}};
    if (form == Form2)
        return {{"Label7", &Form2->Label7},  {"Label1", &Form2->Label1}, {"Label3", &Form2->Label3},
                {"Label8", &Form2->Label8},  {"Label6", &Form2->Label6}, {"Label2", &Form2->Label2},
                {"Button1", &Form2->Button1}};
    // Reached for any form that is neither of the two above, without a check that it is Form3.
    return {{"Label7", &Form3->Label7},
            {"Label8", &Form3->Label8},
            {"Label1", &Form3->Label1},
            {"Label4", &Form3->Label4},
            {"Label2", &Form3->Label2},
            {"Label3", &Form3->Label3},
            {"Button1", &Form3->Button1},
            {"Button2", &Form3->Button2},
            {"BitBtn1", &Form3->BitBtn1},
            {"BitBtn2", &Form3->BitBtn2},
            {"BitBtn3", &Form3->BitBtn3},
            {"BitBtn4", &Form3->BitBtn4},
            {"OleContainer6", &Form3->OleContainer6},
            {"OleContainer2", &Form3->OleContainer2},
            {"OleContainer3", &Form3->OleContainer3},
            {"OleContainer1", &Form3->OleContainer1},
            {"OleContainer4", &Form3->OleContainer4},
            {"OleContainer5", &Form3->OleContainer5}};
}

inline QWidget *ControlNamed(const TForm *form, const QString &name) {
    for (const auto &[controlName, control] : ControlsOf(form)) {
        if (controlName == name)
            return Widget(*control);
    }
    // No control has that name; the match is exact and case-sensitive. Callers use the result
    // directly, so names in data rows must be spelt as in ControlsOf().
    return nullptr;
}

// Starts the program's forms as the program does, and waits until the game window has the focus.
inline void StartForms() {
    CreateForms();
    Application->ShowMainForm();
    // Activation arrives through the event loop, so it is polled for. On a timeout the macro
    // records the failure and returns from this function only, which is why it must return void.
    QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
}

// The pointers are not reset here, so no form may be used until CreateForms() has run again.
inline void ReleaseForms() {
    delete Form3;
    delete Form2;
    delete Form1;
}

// A title-bar close, as the window system sends it.
inline void CloseFromTitleBar(const TForm *form) {
    // Sent to the QWindow rather than the widget, so it takes the same way in as a native close.
    // The handle exists only once the window has been shown.
    QCloseEvent close;
    QCoreApplication::sendEvent(Window(form)->windowHandle(), &close);
}

// The window's pixels on the offscreen screen, once all that is due is painted.
inline QImage PaintedWindow(const TForm *form) {
    // Delivered at once, this makes the window paint its pending changes now; otherwise the grab
    // could catch pixels from before the last change.
    QEvent paintNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(Window(form), &paintNow);
    // Reads back what reached the screen instead of rendering the widgets afresh, so leftovers of
    // an earlier picture would show. The fixed format matters because images of different formats
    // do not compare equal.
    return Window(form)
        ->screen()
        ->grabWindow(Window(form)->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Looks up the focus at each call, so a run of keys follows the focus as it moves. Some widget
// must have it.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Without a position the click lands on the centre. It goes straight to the widget, so it works
// even when another window is active.
inline void Click(const TControl &control) {
    QTest::mouseClick(Widget(control), Qt::LeftButton);
}

// The application is constructed before the test object and so outlives it. qExec() returns the
// number of failures, which makes the exit code non-zero when a test fails.
#define FORMS_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char **argv) {                                                              \
        TApplication application(argv[0]);                                                         \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
