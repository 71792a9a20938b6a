/*
 * Checks when the game window deals a new round as focus moves between it and the two other
 * windows. Each test starts from fresh forms with the first round dealt, opens windows through the
 * game window's buttons, then compares the item cells with the known rounds. The round thus serves
 * as a counter: FirstRound means no return has dealt, SecondRound one, ThirdRound two. Focus
 * changes arrive through the event loop, so expected ones are polled for, while tests that expect
 * nothing wait a moment before looking.
 */
#include "forms_fixture.h"

#include <QTimer>

// The information and rules windows, and every way back from them to the game window.
class OtherWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { StartForms(); }
    void cleanup() { ReleaseForms(); }

    void eachWindowOpensWithTheFocusOnItsFirstButton_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("information") << 2;
        QTest::newRow("rules") << 3;
    }
    void eachWindowOpensWithTheFocusOnItsFirstButton() {
        QFETCH(int, window);
        Open(window);
        QCOMPARE(QApplication::focusWidget(), Widget(*FirstButton(window)));
        QCOMPARE(ItemCells(), FirstRound);
    }

    void hidingAWindowDealsANewRoundInTheGameWindow_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("how");
        QTest::newRow("МОЛОДЦА !!!") << 2 << "button";
        QTest::newRow("information window's close button") << 2 << "title bar";
        QTest::newRow("Alt+F4 in the information window") << 2 << "Alt+F4";
        QTest::newRow("СПАСЫБА") << 3 << "button";
        QTest::newRow("rules window's close button") << 3 << "title bar";
        QTest::newRow("Alt+F4 in the rules window") << 3 << "Alt+F4";
    }
    void hidingAWindowDealsANewRoundInTheGameWindow() {
        QFETCH(int, window);
        QFETCH(QString, how);
        // Takes the figure off its starting cell first, so that finding it at (350, 350) later
        // proves a reset.
        Click(Form1->BitBtn1);
        Open(window);
        if (how == "title bar")
            CloseFromTitleBar(Auxiliary(window));
        else if (how == "Alt+F4")
            PressKey(Qt::Key_F4, Qt::AltModifier);
        else
            Click(*FirstButton(window));
        QVERIFY(!Auxiliary(window)->Visible());
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QCOMPARE(ItemCells(), SecondRound);
        QCOMPARE(FigureCell(), QPoint(350, 350));

        // A second trip shows that a hidden window can be opened again with the focus back on its
        // first button, and that each return deals exactly one round.
        Open(window);
        QCOMPARE(QApplication::focusWidget(), Widget(*FirstButton(window)));
        Click(*FirstButton(window));
        QTRY_COMPARE(ItemCells(), ThirdRound);
    }

    // Only Alt alone with F4 closes a window.
    void f4WithOtherModifiersClosesNothing_data() {
        QTest::addColumn<int>("modifiers");
        // The column is an int, so the flags are cast here and turned back into
        // Qt::KeyboardModifiers in the test.
        QTest::newRow("Alt+Shift+F4") << int(Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+F4") << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Alt+Meta+F4") << int(Qt::AltModifier | Qt::MetaModifier);
        QTest::newRow("Ctrl+F4") << int(Qt::ControlModifier);
        QTest::newRow("F4") << int(Qt::NoModifier);
    }
    void f4WithOtherModifiersClosesNothing() {
        QFETCH(int, modifiers);
        Open(2);
        PressKey(Qt::Key_F4, Qt::KeyboardModifiers(modifiers));
        // A polling check would pass at once here, before an unwanted close had time to take
        // effect.
        QTest::qWait(20);
        QVERIFY(Form2->Visible());
        QCOMPARE(QApplication::activeWindow(), Window(Form2));
        QCOMPARE(ItemCells(), FirstRound);
    }

    void theFocusReturnsToTheTopmostRemainingWindow() {
        // Opening the rules goes through the game window's button while the information window is
        // active. FirstRound further down shows that this click deals nothing either.
        Open(2);
        Open(3);
        Click(Form3->Button1);
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form2));
        QTest::qWait(20);
        QCOMPARE(ItemCells(), FirstRound);
        Click(Form2->Button1);
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QCOMPARE(ItemCells(), SecondRound);
    }

    void activatingTheGameWindowFromAnotherWindowDealsANewRound() {
        Open(3);
        // The rules window stays open, so the round comes from the game window regaining the
        // focus, not from another window being hidden.
        Window(Form1)->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QCOMPARE(ItemCells(), SecondRound);
        QVERIFY(Form3->Visible());
    }

    void comingBackFromAnotherProgramDealsNoRound() {
        // A plain QWidget that is none of the program's forms plays the part of another program.
        QWidget otherProgram;
        otherProgram.show();
        otherProgram.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &otherProgram);
        Window(Form1)->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QTest::qWait(20);
        QCOMPARE(ItemCells(), FirstRound);
    }

    void aWindowClosedWhileAnotherProgramHasTheFocusLeavesTheFocusThere() {
        Open(3);
        QWidget otherProgram;
        otherProgram.show();
        otherProgram.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &otherProgram);
        CloseFromTitleBar(Form3);
        QVERIFY(!Form3->Visible());
        QTest::qWait(20);
        QCOMPARE(QApplication::activeWindow(), &otherProgram);
        QCOMPARE(ItemCells(), FirstRound);
        // The rules window held the focus last, so coming back to the game is a new round.
        Window(Form1)->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QCOMPARE(ItemCells(), SecondRound);
    }

    void askingForACoveredWindowChangesNothing_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("ИНФОРМАЦИЯ ОБ.....") << 2;
        QTest::newRow("ПРАВИЛА") << 3;
    }
    void askingForACoveredWindowChangesNothing() {
        QFETCH(int, window);
        const int other = window == 2 ? 3 : 2;
        Open(window);
        Window(Form1)->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QCOMPARE(ItemCells(), SecondRound);
        // Open() would not do here: it waits for the asked-for window to become active, which is
        // just what must not happen.
        Click(window == 2 ? Form1->Button2 : Form1->Button3);
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), Window(Form1));
        QVERIFY(Auxiliary(window)->Visible());
        QCOMPARE(ItemCells(), SecondRound);
        // Had the request raised the covered window, it would now be above the game window and
        // take the focus when the other window goes.
        Open(other);
        Click(*FirstButton(other));
        QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        QCOMPARE(ItemCells(), ThirdRound);
    }

    void theRulesWindowsSamplesChangeNothing() {
        // One step left takes the figure from 350 to 325. A new round would put it back, so the
        // last check catches an unwanted round as well as an unwanted move.
        Click(Form1->BitBtn4);
        Open(3);
        const QList<TControl *> samples{
            &Form3->Button2, &Form3->BitBtn1,       &Form3->BitBtn2,       &Form3->BitBtn3,
            &Form3->BitBtn4, &Form3->OleContainer6, &Form3->OleContainer1, &Form3->OleContainer5};
        for (TControl *sample : samples) {
            Click(*sample);
            // The keys go to whatever holds the focus after the click, so a sample that took the
            // focus is tried by keyboard too.
            PressKey(Qt::Key_Space);
            PressKey(Qt::Key_Return);
        }
        QTest::qWait(20);
        QVERIFY(Form3->Visible());
        QCOMPARE(QApplication::activeWindow(), Window(Form3));
        QCOMPARE(ItemCells(), FirstRound);
        QCOMPARE(FigureCell(), QPoint(325, 350));
    }

    void closingTheGameWindowEndsTheProgramWithTheOthersOpen_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("close button") << false;
        QTest::newRow("Alt+F4") << true;
    }
    void closingTheGameWindowEndsTheProgramWithTheOthersOpen() {
        QFETCH(bool, byKey);
        Open(2);
        Open(3);
        if (byKey) {
            // PressKey sends to the focused widget, and the rules window was opened last. The
            // title-bar close names its window and needs no activation.
            Window(Form1)->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), Window(Form1));
        }
        // Runs once exec() has started its loop; a quit asked for earlier would have no loop to
        // end.
        QTimer::singleShot(0, [byKey] {
            if (byKey)
                PressKey(Qt::Key_F4, Qt::AltModifier);
            else
                CloseFromTitleBar(Form1);
        });
        // If the close does not end the loop, this makes exec() return 1, so the test fails
        // instead of hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
    }

  private:
    static TForm *Auxiliary(int number) {
        // The cast gives both branches a common type, as pointers to two different form classes
        // have none.
        return number == 2 ? static_cast<TForm *>(Form2) : Form3;
    }
    static TButton *FirstButton(int number) {
        return number == 2 ? &Form2->Button1 : &Form3->Button1;
    }
    // Returns void because QTRY_COMPARE leaves the enclosing function with a plain return on
    // failure.
    static void Open(int number) {
        Click(number == 2 ? Form1->Button2 : Form1->Button3);
        QTRY_COMPARE(QApplication::activeWindow(), Window(Auxiliary(number)));
    }
};

FORMS_TEST_MAIN(OtherWindowsTest)
#include "other_windows_test.moc"
