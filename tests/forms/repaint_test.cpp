/*
 * Compares what was painted during one action with the cells whose pieces moved, appeared or
 * vanished. Each row starts fresh forms, prepares a position, lets it settle, and only then
 * photographs the pieces and attaches the recorder, so earlier painting does not count. After the
 * action the two snapshots give the cells allowed to repaint, and the control returned by the
 * action is allowed besides.
 */
#include "forms_fixture.h"

#include <QPaintEvent>

#include <functional>

// What the game window repaints when the player acts: the cells whose pictures change and the
// control pressed, or the one the focus returns to; nothing else, never the whole window.
namespace {

// Every region painted in the game window or any of its controls, in the window's coordinates.
class PaintRecorder : public QObject {
  public:
    // The filter reaches only the controls that exist now, at whatever depth they are nested.
    PaintRecorder() {
        Window(Form1)->installEventFilter(this);
        for (QWidget *control : Window(Form1)->findChildren<QWidget *>())
            control->installEventFilter(this);
    }

    QRegion painted;
    QString log;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            auto *widget = static_cast<QWidget *>(watched);
            // A paint region is in its widget's own coordinates; moving it by the widget's origin
            // makes regions of different controls comparable.
            const QRegion region = static_cast<QPaintEvent *>(event)->region().translated(
                widget->mapTo(Window(Form1), QPoint()));
            painted += region;
            QDebug(&log) << (widget == Window(Form1) ? QStringLiteral("window")
                                                     : widget->accessibleName())
                         << region << "\n";
        }
        // Lets the event go on to the widget, which still has to paint.
        return false;
    }
};

struct Shown {
    QRect cell;
    bool visible;
};

QVector<Shown> Pieces() {
    QVector<Shown> pieces;
    for (const TControl *piece :
         {&Form1->OleContainer1, &Form1->OleContainer2, &Form1->OleContainer3,
          &Form1->OleContainer4, &Form1->OleContainer5, &Form1->OleContainer6})
        pieces.push_back({Widget(*piece)->geometry(), Widget(*piece)->isVisible()});
    return pieces;
}

// The rectangles of a QRegion do not overlap, so their areas add up without counting a cell twice.
// The division drops any part smaller than a cell.
int CellCount(const QRegion &region) {
    int area = 0;
    for (const QRect &rect : region)
        area += rect.width() * rect.height();
    return area / (Board::Cell * Board::Cell);
}

// Runs the event loop for a while, since Qt puts off repaints until control returns to it.
void Settle() {
    QTest::qWait(50);
}

// Used in preparation so that the later click does not also repaint a control losing the focus.
void Focus(TControl *control) {
    control->SetFocus();
    Settle();
}

void Put(PiecePicture *item, QPoint cell) {
    item->MoveTo(cell.x(), cell.y());
    item->SetVisible(true);
}

void WaitUntilActive(const TForm *form) {
    QTRY_COMPARE(QApplication::activeWindow(), Window(form));
}

// Clicks the control and names it as the one that may repaint.
QWidget *Press(TControl *control) {
    Click(*control);
    return Widget(*control);
}

struct Case {
    const char *name;
    std::function<void()> prepare;
    // Acts, and names the control that may repaint besides the board.
    std::function<QWidget *()> act;
    // Cells left and cells entered, counted once where they coincide: a plain step changes the old
    // and the new cell, 2.
    int changedCells;
};

const Case Cases[] = {
    {"step up", [] { Focus(&Form1->BitBtn1); }, [] { return Press(&Form1->BitBtn1); }, 2},
    {"step left", [] { Focus(&Form1->BitBtn4); }, [] { return Press(&Form1->BitBtn4); }, 2},
    {"refused step right", [] { Focus(&Form1->BitBtn2); }, [] { return Press(&Form1->BitBtn2); },
     0},
    {"refused step down", [] { Focus(&Form1->BitBtn3); }, [] { return Press(&Form1->BitBtn3); }, 0},
    {"step onto an item",
     [] {
         // One step above the figure's start at (350, 350). The item vanishes from the cell the
         // figure enters, so the count stays 2.
         Put(&Form1->OleContainer1, {350, 325});
         Focus(&Form1->BitBtn1);
     },
     [] { return Press(&Form1->BitBtn1); }, 2},
    {"refused step picks up the item under the figure",
     [] {
         // Lies under the figure, which does not move: only the item's vanishing changes a cell.
         Put(&Form1->OleContainer3, {350, 350});
         Focus(&Form1->BitBtn2);
     },
     [] { return Press(&Form1->BitBtn2); }, 1},
    // The walk collects item 2 at (300, 50); the next round brings back the figure and item 2.
    {"ЗАНОВО after a walk",
     [] {
         // Two steps left take x from 350 to 300, twelve up take y from 350 to 50. Afterwards four
         // items and the figure leave 5 cells, and five items and the figure enter 6 others: 11.
         for (int i = 0; i < 2; ++i)
             Press(&Form1->BitBtn4);
         for (int i = 0; i < 12; ++i)
             Press(&Form1->BitBtn1);
         Focus(&Form1->Button1);
     },
     [] { return Press(&Form1->Button1); }, 11},
    {"coming back from the rules window",
     [] {
         Press(&Form1->Button3);
         WaitUntilActive(Form3);
     },
     [] {
         Press(&Form3->Button1);
         WaitUntilActive(Form1);
         // Asked only once the game window is active again, when the focus has returned to a
         // control. The five items leave 5 cells and enter 5 others, 10 in all.
         return Window(Form1)->focusWidget();
     },
     10},
};

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every row, so no case inherits the pieces or the focus of another.
    void init() { StartForms(); }
    void cleanup() { ReleaseForms(); }

    void repaintsOnlyWhatChanged_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Cases)); ++i)
            QTest::newRow(Cases[i].name) << i;
    }
    void repaintsOnlyWhatChanged() {
        QFETCH(int, index);
        const Case &test = Cases[index];
        test.prepare();
        Settle();
        const QVector<Shown> before = Pieces();
        PaintRecorder recorder;
        QWidget *control = test.act();
        Settle();
        const QVector<Shown> after = Pieces();

        QRegion changed, vacated;
        for (int i = 0; i < before.size(); ++i) {
            const Shown &was = before[i], &is = after[i];
            // A piece that was hidden and stays hidden adds nothing below either, even if it has
            // moved.
            if (was.cell == is.cell && was.visible == is.visible)
                continue;
            if (was.visible)
                vacated += was.cell;
            if (is.visible)
                changed += is.cell;
        }
        changed += vacated;
        QCOMPARE(CellCount(changed), test.changedCells);
        // Widget geometry is relative to the parent, so this subtraction relies on the control
        // being a direct child of the window.
        const QRegion outside = recorder.painted - changed - control->geometry();
        QVERIFY2(outside.isEmpty(), qPrintable(recorder.log));
        // The reverse check covers only the cells left behind: an old picture must be painted over
        // there.
        QVERIFY2((vacated - recorder.painted).isEmpty(), qPrintable(recorder.log));
    }
};

FORMS_TEST_MAIN(RepaintTest)
#include "repaint_test.moc"
