#pragma once

#include "platform/application.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/startup.h"

#include <QApplication>
#include <QTest>
#include <QVector>

using Cells = QVector<QPoint>;

// The first rounds that the placement sequence deals, items 1 to 5.
inline const Cells FirstRound{{0, 0}, {300, 50}, {75, 225}, {100, 50}, {125, 125}};
inline const Cells SecondRound{{25, 150}, {0, 275}, {0, 100}, {300, 125}, {250, 100}};
inline const Cells ThirdRound{{225, 275}, {250, 100}, {50, 100}, {150, 75}, {275, 75}};

inline Cells ItemCells() {
    return {Form1->OleContainer1.pos(), Form1->OleContainer2.pos(), Form1->OleContainer3.pos(),
            Form1->OleContainer4.pos(), Form1->OleContainer5.pos()};
}

inline QPoint FigureCell() {
    return Form1->OleContainer6.pos();
}

// Starts the program's forms as the program does, and waits until the game window has the focus.
inline void StartForms() {
    CreateForms();
    Application->ShowMainForm();
    QTRY_COMPARE(QApplication::activeWindow(), Form1);
}

inline void ReleaseForms() {
    delete Form3;
    delete Form2;
    delete Form1;
}

// A title-bar close, as the window system sends it.
inline void CloseFromTitleBar(QWidget *window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

#define FORMS_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char **argv) {                                                              \
        TApplication application(argc, argv);                                                      \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
