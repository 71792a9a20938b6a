/*
 * Plays the game form with synthetic clicks and key presses, then compares the figure's cell, the
 * items' cells and the focused widget with what is expected. The tests act on the shared Form1
 * global, which is set up anew before each one, so they count from the first round with the figure
 * at (350, 350). Tests ending in _data fill the table that the test of the same name reads with
 * QFETCH. Checks that a round was not dealt compare the items with FirstRound, often after a short
 * wait so that late events are counted too.
 */
#include "art/art.h"
#include "forms_fixture.h"

#include <QScrollBar>

// The game window as a player drives it, on the offscreen platform.
class GameWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs init and cleanup around each data row as well as each test, so no row inherits
    // the steps or focus of the one before.
    void init() { StartForms(); }
    void cleanup() { ReleaseForms(); }

    void startsWithTheFirstRoundAndTheFocusOnTheUpArrow() {
        QCOMPARE(ItemCells(), FirstRound);
        QCOMPARE(FigureCell(), QPoint(350, 350));
        QCOMPARE(QApplication::focusWidget(), Widget(Form1->BitBtn1));
        // Runs the event loop for a moment: a round dealt by a late focus or activation event
        // would show in the second comparison.
        QTest::qWait(50);
        QCOMPARE(ItemCells(), FirstRound);
    }

    void arrowClicksStepTheFigure_data() {
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QPoint>("figure");
        // One step is 25 pixels, so a click up takes the figure from 350 to 325. 350 is also the
        // last cell on both axes, which is why right and down leave it there.
        QTest::newRow("up") << "U" << QPoint(350, 325);
        QTest::newRow("left") << "L" << QPoint(325, 350);
        QTest::newRow("right at the edge") << "R" << QPoint(350, 350);
        QTest::newRow("down at the edge") << "D" << QPoint(350, 350);
        QTest::newRow("up then down") << "UD" << QPoint(350, 350);
        QTest::newRow("left then right") << "LR" << QPoint(350, 350);
        // 350 / 25 = 14 steps reach 0; the fifteenth click is the one that has to be stopped.
        QTest::newRow("fifteen up stops at the top") << "UUUUUUUUUUUUUUU" << QPoint(350, 0);
        QTest::newRow("fifteen left stops at the side") << "LLLLLLLLLLLLLLL" << QPoint(0, 350);
    }
    void arrowClicksStepTheFigure() {
        QFETCH(QString, arrows);
        QFETCH(QPoint, figure);
        for (QChar arrow : arrows) {
            // Letters other than U, R and D fall through to BitBtn4, the left arrow, so a mistyped
            // letter in a row counts as a step left.
            TBitBtn *button = arrow == 'U'   ? &Form1->BitBtn1
                              : arrow == 'R' ? &Form1->BitBtn2
                              : arrow == 'D' ? &Form1->BitBtn3
                                             : &Form1->BitBtn4;
            Click(*button);
        }
        QCOMPARE(FigureCell(), figure);
        QCOMPARE(ItemCells(), FirstRound);
    }

    void walkingOntoAnItemHidesOnlyThatItem() {
        // Item 2 of the first round stands at (300, 50): two left, twelve up.
        for (int i = 0; i < 2; ++i)
            Click(Form1->BitBtn4);
        for (int i = 0; i < 12; ++i)
            Click(Form1->BitBtn1);
        // 350 - 2 * 25 = 300 across and 350 - 12 * 25 = 50 down.
        QCOMPARE(FigureCell(), QPoint(300, 50));
        QVERIFY(Widget(Form1->OleContainer2)->isHidden());
        QVERIFY(Widget(Form1->OleContainer1)->isVisible());
        QVERIFY(Widget(Form1->OleContainer3)->isVisible());
        QVERIFY(Widget(Form1->OleContainer4)->isVisible());
        QVERIFY(Widget(Form1->OleContainer5)->isVisible());
    }

    void restartDealsTheNextRoundWithoutMovingTheFocus() {
        // Steps the figure away first; otherwise finding it at (350, 350) after the restart would
        // not show that the new round put it back.
        Click(Form1->BitBtn1);
        Form1->Button1.SetFocus();
        PressKey(Qt::Key_Space);
        QCOMPARE(ItemCells(), SecondRound);
        QCOMPARE(FigureCell(), QPoint(350, 350));
        Click(Form1->Button1);
        QCOMPARE(ItemCells(), ThirdRound);
        QCOMPARE(QApplication::focusWidget(), Widget(Form1->Button1));
        QCOMPARE(QApplication::activeWindow(), Window(Form1));
    }

    void keyboardMovesTheFocusAndNeverTheFigure() {
        // At 350 a step right would change nothing. From 325 the test can tell the Right key,
        // which only moves the focus, from Space, which presses the right arrow and brings the
        // figure back to 350.
        Click(Form1->BitBtn4);
        Form1->BitBtn1.SetFocus();
        PressKey(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Widget(Form1->BitBtn2));
        QCOMPARE(FigureCell(), QPoint(325, 350));
        PressKey(Qt::Key_Space);
        QCOMPARE(FigureCell(), QPoint(350, 350));
        Form1->BitBtn1.SetFocus();
        PressKey(Qt::Key_Return);
        QCOMPARE(FigureCell(), QPoint(350, 325));
        QCOMPARE(ItemCells(), FirstRound);
    }

    // Each row gives the control to start from, the key with its modifiers, and the control that
    // must then hold the focus. Arrow keys stop at the panels while Tab passes them: from BitBtn4,
    // Down lands on Panel6 but Tab on Button1.
    void focusKeysFollowTheTabOrder_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        // Kept as an int because Qt Test checks streamed values against the column's type; the
        // bare enum would not match.
        const int none = Qt::NoModifier;
        QTest::newRow("down reaches the bottom bar")
            << "BitBtn4" << int(Qt::Key_Down) << none << "Panel6";
        QTest::newRow("right crosses the bars")
            << "Panel6" << int(Qt::Key_Right) << none << "Panel7";
        QTest::newRow("left goes back") << "Button1" << int(Qt::Key_Left) << none << "Panel7";
        QTest::newRow("up goes back") << "BitBtn2" << int(Qt::Key_Up) << none << "BitBtn1";
        QTest::newRow("tab skips the bars") << "BitBtn4" << int(Qt::Key_Tab) << none << "Button1";
        QTest::newRow("shift tab skips the bars")
            << "Button1" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "BitBtn4";
        QTest::newRow("tab leaves a bar forwards")
            << "Panel6" << int(Qt::Key_Tab) << none << "Button1";
        QTest::newRow("tab reaches the pictures")
            << "Button1" << int(Qt::Key_Tab) << none << "OleContainer2";
        QTest::newRow("right wraps to the first")
            << "Button3" << int(Qt::Key_Right) << none << "BitBtn1";
        QTest::newRow("left wraps to the last")
            << "BitBtn1" << int(Qt::Key_Left) << none << "Button3";
        // Qt marks arrows from the keypad with KeypadModifier, so code that accepted only
        // NoModifier would ignore them.
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("keypad right crosses the bars")
            << "Panel6" << int(Qt::Key_Right) << keypad << "Panel7";
        QTest::newRow("keypad up goes back") << "BitBtn2" << int(Qt::Key_Up) << keypad << "BitBtn1";
        QTest::newRow("keypad down reaches the bottom bar")
            << "BitBtn4" << int(Qt::Key_Down) << keypad << "Panel6";
        QTest::newRow("keypad left goes back")
            << "Button1" << int(Qt::Key_Left) << keypad << "Panel7";
        // Held with Ctrl, Alt or Meta, or an arrow with Shift, a key walks nowhere.
        const struct {
            const char *name;
            Qt::Key key;
            int modifiers;
        } untaken[] = {{"ctrl tab", Qt::Key_Tab, Qt::ControlModifier},
                       {"alt tab", Qt::Key_Tab, Qt::AltModifier},
                       {"meta tab", Qt::Key_Tab, Qt::MetaModifier},
                       {"ctrl shift tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                       {"alt shift tab", Qt::Key_Backtab, Qt::AltModifier | Qt::ShiftModifier},
                       {"shift right", Qt::Key_Right, Qt::ShiftModifier},
                       {"shift down", Qt::Key_Down, Qt::ShiftModifier},
                       {"ctrl left", Qt::Key_Left, Qt::ControlModifier},
                       {"shift keypad up", Qt::Key_Up, Qt::ShiftModifier | Qt::KeypadModifier}};
        // Start and expected control are the same, so a key that moves the focus at all fails its
        // row.
        for (const auto &[name, key, modifiers] : untaken)
            QTest::newRow(name) << "BitBtn2" << int(key) << modifiers << "BitBtn2";
    }
    void focusKeysFollowTheTabOrder() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        ControlNamed(Form1, from)->setFocus();
        PressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), ControlNamed(Form1, to));
        QCOMPARE(FigureCell(), QPoint(350, 350));
        QCOMPARE(ItemCells(), FirstRound);
    }

    // Enter and the keypad's Enter press the focused button; with a modifier held, or with Shift,
    // neither does.
    void enterPressesOnlyWithoutModifiers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("figure");
        // One step up from the start, and the start itself.
        const QPoint stepped(350, 325), still(350, 350);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << stepped;
        // The keypad's Enter comes with KeypadModifier set, which must not count as a held
        // modifier; the last row adds Alt to it, and then nothing may be pressed.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << stepped;
        QTest::newRow("shift Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << still;
        QTest::newRow("ctrl Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << still;
        QTest::newRow("alt keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier) << still;
    }
    void enterPressesOnlyWithoutModifiers() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, figure);
        Form1->BitBtn1.SetFocus();
        PressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(FigureCell(), figure);
        QCOMPARE(QApplication::focusWidget(), Widget(Form1->BitBtn1));
    }

    void arrowKeysSkipCollectedItems() {
        Click(Form1->BitBtn4);
        // Puts item 1 in the figure's way: the click left has brought the figure to (325, 350), so
        // the click up lands on (325, 325) and collects it.
        Form1->OleContainer1.SetLeft(325);
        Form1->OleContainer1.SetTop(325);
        Click(Form1->BitBtn1);
        QVERIFY(Widget(Form1->OleContainer1)->isHidden());
        Form1->OleContainer3.SetFocus();
        // The hidden item 1 must be passed over. The check has force only while OleContainer1
        // comes between these two in the focus order.
        PressKey(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Widget(Form1->OleContainer4));
    }

    void clickingAPictureFocusesItAndChangesNothingElse() {
        Click(Form1->OleContainer1);
        QTest::mouseDClick(Widget(Form1->OleContainer1), Qt::LeftButton);
        // With a picture focused, Return must not reach an arrow button; the figure's unchanged
        // cell shows it.
        PressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Widget(Form1->OleContainer1));
        QVERIFY(Widget(Form1->OleContainer1)->isVisible());
        QCOMPARE(ItemCells(), FirstRound);
        QCOMPARE(FigureCell(), QPoint(350, 350));
    }

    void aNewRoundShowsEveryItemWhereItStands() {
        // Item 1 covers item 3; in the next round both move on, item 1 first.
        for (PiecePicture *item : {&Form1->OleContainer1, &Form1->OleContainer3}) {
            item->SetLeft(100);
            item->SetTop(200);
        }
        Click(Form1->Button1);
        QCOMPARE(ItemCells(), SecondRound);
        const QImage screen = PaintedWindow(Form1);
        const art::Xpm pictures[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
        for (int i = 0; i < 5; ++i) {
            // Compares painted pixels, since right positions alone would not reveal a picture left
            // covered or not redrawn. QImage's comparison also takes the format into account,
            // hence the conversion to RGB32.
            QVERIFY2(screen.copy({SecondRound[i], QSize(25, 25)}) ==
                         QImage(pictures[i].data()).convertToFormat(QImage::Format_RGB32),
                     qPrintable(QString("item %1").arg(i + 1)));
        }
    }

    void resizingMovesNoControlAndDealsNoRound() {
        // Compared only after shrinking and growing again, so a control that was shifted and not
        // put back is noticed.
        const QVector<QRect> before = ControlRects();
        Window(Form1)->resize(300, 200);
        QTest::qWait(20);
        Window(Form1)->resize(900, 700);
        QTest::qWait(20);
        QCOMPARE(ControlRects(), before);
        QCOMPARE(ItemCells(), FirstRound);
    }

    // Made narrower, or shorter, or both, than its controls by the given pixels.
    void aSmallWindowScrollsToEveryControl_data() {
        // The cut is subtracted from the size of the widget holding the controls, so QSize(1, 0)
        // leaves the window one pixel too narrow and exactly high enough.
        QTest::addColumn<QSize>("cut");
        QTest::newRow("narrowed only") << QSize(1, 0);
        QTest::newRow("shortened only") << QSize(0, 1);
        QTest::newRow("narrowed and shortened") << QSize(256, 263);
    }
    void aSmallWindowScrollsToEveryControl() {
        QFETCH(QSize, cut);
        const QVector<QRect> designed = ControlRects();
        QWidget *client = Widget(Form1->BitBtn1)->parentWidget();
        Window(Form1)->resize(client->size() - cut);
        QTest::qWait(20);
        const QList<QScrollBar *> bars = Window(Form1)->findChildren<QScrollBar *>();
        // findChildren returns hidden bars too, so two are expected even when only one direction
        // is cut.
        QCOMPARE(bars.size(), 2);
        QVERIFY(client->visibleRegion().contains(QPoint(0, 0)));
        for (QScrollBar *bar : bars) {
            const bool cutAlong = bar->orientation() == Qt::Horizontal ? cut.width() : cut.height();
            // Only a bar along a cut side has to show. The other may show or not, as a bar takes
            // room itself: a horizontal one can leave too little height.
            QVERIFY(bar->isVisible() || !cutAlong);
            bar->setValue(bar->maximum());
        }
        QVERIFY(
            client->visibleRegion().contains(QPoint(client->width() - 1, client->height() - 1)));
        // The keyboard alone brings each of the 13 tab stops into view, the first one again last.
        for (int i = 0; i < 13; ++i) {
            PressKey(Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            // The whole control must be unclipped, not just a part of it. The first Tab starts
            // with the view scrolled to the far corner.
            QCOMPARE(focused->visibleRegion(), QRegion(focused->rect()));
        }
        QCOMPARE(ControlRects(), designed);
        QCOMPARE(ItemCells(), FirstRound);
    }

    // The desktop tests expect a new round when the game window gets the focus back from another
    // window; moves between its own controls must not have that effect. The first click makes a
    // dealt round visible in the figure's cell as well, and 20 Tabs go more than once around the
    // 13 stops.
    void focusMovesInsideTheWindowDealNoRound() {
        Click(Form1->BitBtn1);
        for (int i = 0; i < 20; ++i)
            PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        PressKey(Qt::Key_Down);
        Click(Form1->OleContainer5);
        QTest::qWait(20);
        QCOMPARE(ItemCells(), FirstRound);
        QCOMPARE(FigureCell(), QPoint(350, 325));
    }

  private:
    // Geometry is relative to the parent widget, so scrolling that parent leaves these values
    // alone. The order is that of ControlsOf, which lets two lists be compared entry by entry.
    static QVector<QRect> ControlRects() {
        QVector<QRect> rects;
        for (const auto &[name, control] : ControlsOf(Form1))
            rects << Widget(*control)->geometry();
        return rects;
    }
};

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included after it, as is
// done below.
FORMS_TEST_MAIN(GameWindowTest)
#include "game_window_test.moc"
