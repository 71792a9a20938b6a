/*
 * Drives the game, information and rules windows over a recording backend and checks both the
 * calls that backend received and what a player would see. Most tests build a Program, which makes
 * the windows and reports the first focus. Report functions then play the player's part, and
 * SeenOf and BackendCalls read the outcome back. The windows are reached through the globals
 * Form1, Form2 and Form3, and the call log is shared too, so tests clear it right before the act
 * whose calls they compare. Expected positions come from the designed boxes and from KnownRounds,
 * the items' cells round by round.
 */
#include "board/board.h"
#include "designed.h"
#include "platform/application.h"
#include "recording_backend.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/startup.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// googletest finds PrintTo through the namespace of its argument, so this overload stands beside
// TRect in the global namespace and not in the unnamed one below.
void PrintTo(const TRect &rect, std::ostream *out) {
    *out << '{' << rect.Left << ", " << rect.Top << ", " << rect.Width << ", " << rect.Height
         << '}';
}

// The three windows over the recording backend, driven as a backend reports the player's acts.
namespace {

using Calls = std::vector<std::string>;
using Cell = std::pair<int, int>;

// The program as it starts: its windows made, the game window shown and the focus reported
// entering it.
class Program {
  public:
    // The member application_ is constructed before this body runs, so it exists by the time the
    // windows are made. Clearing the log ahead of CreateForms makes the first entry the making of
    // the game window, whatever earlier tests left there.
    Program() {
        BackendCalls().clear();
        CreateForms();
        Application->ShowMainForm();
        ReportFocusEntered(*Form1);
    }

  private:
    // Lives as long as the Program. A test that declares a Program inside a loop gets newly made
    // windows on each pass, and with them the first round again.
    TApplication application_{"/usr/games/tyupalka"};
};

TRect Rect(const designed::Box &box) {
    return {box.left, box.top, box.width, box.height};
}

// A Cell here is the pixel position of a piece's top-left corner, x first, not a column and row
// number. One step is Board::Cell, 25 pixels, so {350, 325} is the cell just above {350, 350}.
TRect PieceAt(Cell cell) {
    return {cell.first, cell.second, Board::Cell, Board::Cell};
}

Cell CellOf(const TControl &piece) {
    const TRect bounds = SeenOf(piece).Bounds;
    return {bounds.Left, bounds.Top};
}

// Items 1 to 5 of the game window.
std::array<TControl *, 5> Items() {
    return {&Form1->OleContainer1, &Form1->OleContainer2, &Form1->OleContainer3,
            &Form1->OleContainer4, &Form1->OleContainer5};
}

// Hidden items are included. A taken item keeps its place, so the result can be compared with a
// whole round even after some items are gone.
RoundCells ItemCells() {
    RoundCells cells;
    for (const TControl *item : Items())
        cells.push_back(CellOf(*item));
    return cells;
}

// Same order as Items and KnownRounds, so one index means the same item in all three.
std::vector<bool> ItemsShown() {
    std::vector<bool> shown;
    for (const TControl *item : Items())
        shown.push_back(SeenOf(*item).Visible);
    return shown;
}

// The parentheses matter: they ask for five elements of true, while braces would list the elements
// themselves.
const std::vector<bool> AllShown(5, true);

Cell FigureCell() {
    return CellOf(Form1->OleContainer6);
}

// Any letter other than U, R and D gives the left arrow, so a mistyped path steps left instead of
// failing.
TBitBtn &Arrow(char direction) {
    switch (direction) {
    case 'U':
        return Form1->BitBtn1;
    case 'R':
        return Form1->BitBtn2;
    case 'D':
        return Form1->BitBtn3;
    default:
        return Form1->BitBtn4;
    }
}

// Presses the game window's arrows, one a letter of U, R, D, L.
void Step(const std::string &arrows) {
    for (char direction : arrows)
        ReportClick(Arrow(direction));
}

// The steps from the figure's home to a cell: left, then up.
std::string PathTo(Cell cell) {
    // The cell must not lie right of or below the home: a negative count would turn into a huge
    // string length. For {300, 50} the differences from {350, 350} are 50 and 300, which gives two
    // L and twelve U.
    return std::string((designed::FigureHome.first - cell.first) / Board::Cell, 'L') +
           std::string((designed::FigureHome.second - cell.second) / Board::Cell, 'U');
}

// A window opened from the game window and given the focus by the window system.
void Open(TButton &opener, const TForm &window) {
    ReportClick(opener);
    ReportFocusEntered(window);
}

// A label's entry sets only Left and Top. Its other two fields keep their defaults and are
// compared as well.
struct Place {
    TControl *control;
    TRect bounds;
};

// Every control of the three windows where the player sees it in the first round; a label at
// its top-left corner.
std::vector<Place> Places() {
    // The rules window's items, spread evenly over their row.
    const auto rulesItem = [](int index) {
        // Five items leave four gaps, so the last one ends exactly at the row's right edge.
        // Multiplying before dividing keeps rounding from adding up: in a row 227 wide with cells
        // of 25 the offsets are 0, 50, 101, 151 and 202, and 202 + 25 is 227.
        const designed::Box &row = designed::RulesItems;
        return TRect{row.left + index * (row.width - Board::Cell) / 4, row.top, Board::Cell,
                     Board::Cell};
    };
    // The pointers lead into the windows that exist now, so the list has to be built after a
    // Program and not kept beyond it.
    std::vector<Place> places = {
        {&Form1->BitBtn1, Rect(designed::UpArrow)},
        {&Form1->BitBtn2, Rect(designed::RightArrow)},
        {&Form1->BitBtn3, Rect(designed::DownArrow)},
        {&Form1->BitBtn4, Rect(designed::LeftArrow)},
        {&Form1->Panel6, {0, 378, 378, 17}},
        {&Form1->Panel7, {378, 0, 17, 395}},
        {&Form1->Button1, Rect(designed::RestartButton)},
        {&Form1->OleContainer6, PieceAt(designed::FigureHome)},
        {&Form1->Button2, Rect(designed::InformationButton)},
        {&Form1->Button3, Rect(designed::RulesButton)},
        {&Form2->Label7, {8, 8}},
        {&Form2->Label1, {8, 32}},
        {&Form2->Label3, {48, 32}},
        {&Form2->Label8, {8, 56}},
        {&Form2->Label6, {8, 80}},
        {&Form2->Label2, {8, 112}},
        {&Form2->Button1, Rect(designed::InformationCloseButton)},
        {&Form3->Label7, {128, 8}},
        {&Form3->Label8, {8, 32}},
        {&Form3->Label1, {8, 56}},
        {&Form3->Label4, {8, 104}},
        {&Form3->Label2, {8, 152}},
        {&Form3->Label3, {8, 200}},
        {&Form3->Button1, Rect(designed::RulesCloseButton)},
        {&Form3->Button2, Rect(designed::RulesRestartButton)},
        {&Form3->BitBtn1, Rect(designed::RulesUpArrow)},
        {&Form3->BitBtn2, Rect(designed::RulesRightArrow)},
        {&Form3->BitBtn3, Rect(designed::RulesDownArrow)},
        {&Form3->BitBtn4, Rect(designed::RulesLeftArrow)},
        {&Form3->OleContainer6, Rect(designed::RulesFigure)},
        {&Form3->OleContainer1, rulesItem(0)},
        {&Form3->OleContainer2, rulesItem(1)},
        {&Form3->OleContainer3, rulesItem(2)},
        {&Form3->OleContainer4, rulesItem(3)},
        {&Form3->OleContainer5, rulesItem(4)},
    };
    for (std::size_t item = 0; item < Items().size(); ++item)
        places.push_back({Items()[item], PieceAt(KnownRounds[0][item])});
    return places;
}

TEST(Startup, TheGameWindowIsTheMainWindowShownWithTheFirstRoundAndTheFocusOnTheUpArrow) {
    const Program program;
    const std::string game = designed::GameCaption;
    // The whole log is compared, so an extra call or a changed order fails too. The first Focus
    // precedes Show: the window has settled its focus before it appears.
    EXPECT_EQ(BackendCalls(),
              (Calls{"Make main " + game, std::string("Make ") + designed::InformationCaption,
                     std::string("Make ") + designed::RulesCaption, "Focus Вверх", "Show " + game,
                     // The focus arriving, the window gives it to the control that holds its focus.
                     "Focus Вверх"}));
    EXPECT_EQ(ItemCells(), KnownRounds[0]);
    EXPECT_EQ(ItemsShown(), AllShown);
    EXPECT_EQ(FigureCell(), designed::FigureHome);
    EXPECT_FALSE(SeenOf(*Form2).Shown);
    EXPECT_FALSE(SeenOf(*Form3).Shown);
}

TEST(Places, EveryWindowAndControlStandsWhereItWasDesigned) {
    const Program program;
    EXPECT_EQ(SeenOf(*Form1).OuterBounds, Rect(designed::GameWindow));
    EXPECT_EQ(SeenOf(*Form2).OuterBounds, Rect(designed::InformationWindow));
    EXPECT_EQ(SeenOf(*Form3).OuterBounds, Rect(designed::RulesWindow));
    // Nothing is pressed beforehand, because the list holds the pieces' cells of the first round.
    for (const auto &[control, bounds] : Places())
        EXPECT_EQ(SeenOf(*control).Bounds, bounds) << control->AccessibleName();
}

TEST(GameWindow, EachArrowStepsTheFigureOneCellAndNeverOffTheBoard) {
    // The figure starts at {350, 350}, the bottom right cell, so R and D leave it there. Fourteen
    // presses of U or L bring it from 350 to 0, and the fifteenth must be stopped by the edge.
    const std::pair<std::string, Cell> cases[] = {
        {"U", {350, 325}},
        {"L", {325, 350}},
        {"UD", {350, 350}},
        {"LR", {350, 350}},
        {"R", {350, 350}},
        {"D", {350, 350}},
        {std::string(15, 'U'), {350, 0}},
        {std::string(15, 'L'), {0, 350}},
    };
    for (const auto &[arrows, figure] : cases) {
        SCOPED_TRACE(arrows);
        const Program program;
        Step(arrows);
        EXPECT_EQ(SeenOf(Form1->OleContainer6).Bounds, PieceAt(figure));
        EXPECT_EQ(ItemCells(), KnownRounds[0]);
        // Holds only while these routes cross no item's cell of the first round.
        EXPECT_EQ(ItemsShown(), AllShown);
    }
}

TEST(GameWindow, SteppingOntoAnItemHidesThatItemAloneWhereItLies) {
    for (std::size_t item = 0; item < KnownRounds[0].size(); ++item) {
        const Program program;
        const Cell cell = KnownRounds[0][item];
        SCOPED_TRACE(Items()[item]->AccessibleName());
        // The path must meet no other item of the first round on its way, or more than one would
        // be hidden.
        Step(PathTo(cell));
        // Stepping off the cell again shows that the item stays hidden and was not merely covered
        // by the figure. The item must lie above the bottom row for this step to move the figure.
        Step("D");
        std::vector<bool> shown = AllShown;
        shown[item] = false;
        EXPECT_EQ(ItemsShown(), shown);
        EXPECT_EQ(ItemCells(), KnownRounds[0]);
        EXPECT_EQ(FigureCell(), Cell(cell.first, cell.second + Board::Cell));
    }
}

TEST(GameWindow, RestartDealsTheNextRoundWithEveryItemShownAndTellsTheWindowsNothing) {
    const Program program;
    // Takes an item and moves the figure away from home, so that the checks after the restart can
    // tell a restored board from an untouched one.
    Step(PathTo(KnownRounds[0][1]));
    BackendCalls().clear();
    ReportClick(Form1->Button1);
    EXPECT_EQ(ItemCells(), KnownRounds[1]);
    EXPECT_EQ(ItemsShown(), AllShown);
    EXPECT_EQ(FigureCell(), designed::FigureHome);
    ReportClick(Form1->Button1);
    EXPECT_EQ(ItemCells(), KnownRounds[2]);
    // Neither restart may make, show or focus anything; the log has been empty since it was
    // cleared above.
    EXPECT_EQ(BackendCalls(), Calls{});
}

TEST(GameWindow, EveryPressTellsAScreenReaderWhatChangedAndEachRoundTheWholeBoard) {
    const Program program;
    // A reference, not a copy: later announcements appear in it as the test goes on.
    const std::vector<std::string> &told = SeenOf(*Form1).Announced;
    ASSERT_EQ(told.size(), 1u);
    // Searching backwards from position 0 can only match at 0, so this tests how the sentence
    // begins and leaves the rest of it open.
    EXPECT_EQ(told.back().rfind(
                  "Новый раунд. Человечек: ряд 15, столбец 15. Кулон: ряд 1, столбец 1.", 0),
              0u)
        << told.back();
    Step("U");
    EXPECT_EQ(told.back(), "Вверх: ряд 14, столбец 15.");
    // The first D returns the figure to row 15 and the second is refused at the edge. A refused
    // step is announced too, and it leaves the figure at home, where PathTo starts.
    Step("DD");
    EXPECT_EQ(told.back(), "Вниз нельзя, край поля: ряд 15, столбец 15.");
    const std::string path = PathTo(KnownRounds[0][1]);
    Step(path);
    EXPECT_EQ(told.back(), "Вверх: ряд 3, столбец 13. Взято: Звезда. Осталось: 4.");
    ReportClick(Form1->Button1);
    EXPECT_EQ(told.back().rfind(
                  "Новый раунд. Человечек: ряд 15, столбец 15. Кулон: ряд 7, столбец 2.", 0),
              0u)
        << told.back();
    // One opening round, the three steps U, D and D, one sentence for each step of the path and
    // one for the restart. The path to row 3, column 13 has 2 + 12 steps, so 19 in all.
    EXPECT_EQ(told.size(), 1 + 3 + path.size() + 1);
}

// A screen reader speaks only for the window that has the focus: the first round, dealt before
// the game window has it, is told once it does, and only then.
TEST(GameWindow, TheFirstRoundIsToldOnceTheGameWindowHasTheFocus) {
    // Set up by hand, since Program already reports the focus and would leave no moment before it
    // to look at.
    BackendCalls().clear();
    TApplication application("/usr/games/tyupalka");
    CreateForms();
    Application->ShowMainForm();
    const std::vector<std::string> &told = SeenOf(*Form1).Announced;
    EXPECT_EQ(told, std::vector<std::string>{});
    ReportFocusEntered(*Form1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("Новый раунд. Человечек: ряд 15, столбец 15.", 0), 0u) << told[0];
    // A repeated report with no other window opened in between must neither repeat the round nor
    // deal another.
    ReportFocusEntered(*Form1);
    EXPECT_EQ(told.size(), 1u);
}

// The cell a sentence gives a piece is the one its picture gives a screen reader.
TEST(GameWindow, EachPictureOfTheBoardDescribesItsCell) {
    const Program program;
    // Rows and columns count from 1 and the row comes first, while a Cell has x first: {350, 325}
    // is row 14, column 15.
    EXPECT_EQ(SeenOf(Form1->OleContainer6).Description, "ряд 15, столбец 15");
    EXPECT_EQ(SeenOf(Form1->OleContainer1).Description, "ряд 1, столбец 1");
    Step("UL");
    EXPECT_EQ(SeenOf(Form1->OleContainer6).Description, "ряд 14, столбец 14");
    ReportClick(Form1->Button1);
    EXPECT_EQ(SeenOf(Form1->OleContainer6).Description, "ряд 15, столбец 15");
    EXPECT_EQ(SeenOf(Form1->OleContainer1).Description, "ряд 7, столбец 2");
}

// The information and the rules windows open with the focus on their own button, which hides them.
TEST(GameWindow, EachOfTheOtherWindowsOpensFromItsButtonAndItsOwnButtonHidesIt) {
    const Program program;
    Step("U");
    struct Opening {
        TButton &opener;
        const TForm &window;
        TButton &button;
        std::string caption;
    };
    // The references bind to the windows of the Program above, so the table must come after it.
    const Opening openings[] = {
        {Form1->Button2, *Form2, Form2->Button1, designed::InformationCaption},
        {Form1->Button3, *Form3, Form3->Button1, designed::RulesCaption},
    };
    for (const auto &[opener, window, button, caption] : openings) {
        SCOPED_TRACE(caption);
        BackendCalls().clear();
        ReportClick(opener);
        EXPECT_EQ(BackendCalls(), (Calls{"Focus " + button.AccessibleName(), "Show " + caption}));
        EXPECT_EQ(SeenOf(window).Focus, &button);
        ReportFocusEntered(window);
        ReportClick(button);
        EXPECT_FALSE(SeenOf(window).Shown);
        EXPECT_TRUE(SeenOf(*Form1).Shown);
    }
    // Closing a window deals nothing by itself. No focus has been reported back to the game
    // window, so the round and the step up still stand.
    EXPECT_EQ(ItemCells(), KnownRounds[0]);
    EXPECT_EQ(FigureCell(), Cell(350, 325));
}

TEST(GameWindow, ComingBackFromEitherOtherWindowDealsANewRound) {
    // The lambdas look up Form1, Form2 and Form3 when called. The table is built before the loop
    // makes any Program, so it must not hold references to the windows themselves. Two ways leave
    // the other window open: it is the return of the focus that deals the round, not the closing.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"МОЛОДЦА !!!",
         [] {
             Open(Form1->Button2, *Form2);
             ReportClick(Form2->Button1);
         }},
        {"the information window's close box",
         [] {
             Open(Form1->Button2, *Form2);
             Form2->Close();
         }},
        {"the information window left open", [] { Open(Form1->Button2, *Form2); }},
        {"СПАСЫБА",
         [] {
             Open(Form1->Button3, *Form3);
             ReportClick(Form3->Button1);
         }},
        {"the rules window's close box",
         [] {
             Open(Form1->Button3, *Form3);
             Form3->Close();
         }},
        {"the rules window left open", [] { Open(Form1->Button3, *Form3); }},
    };
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        const Program program;
        // Moves the figure off its home, so that its return there is visible.
        Step("U");
        leave();
        EXPECT_EQ(ItemCells(), KnownRounds[0]);
        ReportFocusEntered(*Form1);
        EXPECT_EQ(ItemCells(), KnownRounds[1]);
        EXPECT_EQ(FigureCell(), designed::FigureHome);
    }
}

// Only its own button does anything: the arrows, pictures and «ЗАНОВО» there are copies to look at.
TEST(RulesWindow, PressingAnythingButItsButtonChangesNothing) {
    const Program program;
    Open(Form1->Button3, *Form3);
    // The game window's own arrows still work while the rules window is open. With the figure off
    // its home, a copied arrow or restart button that did act would change the board.
    Step("U");
    BackendCalls().clear();
    for (const auto &[control, bounds] : Places()) {
        // Places lists all three windows; this keeps what the rules window owns, apart from the
        // button that closes it.
        if (&control->Owner() == Form3 && control != &Form3->Button1)
            ReportClick(*control);
    }
    EXPECT_EQ(BackendCalls(), Calls{});
    EXPECT_EQ(ItemCells(), KnownRounds[0]);
    EXPECT_EQ(FigureCell(), Cell(350, 325));
    EXPECT_TRUE(SeenOf(*Form3).Shown);
}

// Tab walks each window's tab stops from the one focused as it shows, and wraps.
TEST(TabOrder, TabWalksEachWindowsTabStopsInTheirDesignedOrder) {
    // Functions instead of references, because each pass makes new windows. The stops do not
    // follow the items' numbers: Звезда is item 2 and comes before Кулон, item 1.
    const std::pair<std::function<TForm &()>, std::vector<std::string>> orders[] = {
        {[]() -> TForm & { return *Form1; },
         {"Вверх", "Вправо", "Вниз", "Влево", "ЗАНОВО", "Звезда", "Цветной квадрат", "Кулон",
          "Буква Ё", "Корона", "Человечек", "ИНФОРМАЦИЯ ОБ.....", "ПРАВИЛА"}},
        {[]() -> TForm & { return *Form2; }, {"МОЛОДЦА !!!"}},
        {[]() -> TForm & { return *Form3; },
         {"СПАСЫБА", "ЗАНОВО", "Вверх", "Вправо", "Вниз", "Влево", "Человечек", "Звезда",
          "Цветной квадрат", "Кулон", "Буква Ё", "Корона"}},
    };
    for (const auto &[window, stops] : orders) {
        SCOPED_TRACE(stops.front());
        const Program program;
        TForm &form = window();
        form.Show();
        std::vector<std::string> walked = {SeenOf(form).Focus->AccessibleName()};
        // As many presses as there are stops, so the last one must come back to the first. The
        // game window's 13 stops give 14 names, and in the information window Tab stays on the
        // only button.
        for (std::size_t press = 0; press < stops.size(); ++press) {
            ReportKey(form, {Key::Tab});
            walked.push_back(SeenOf(form).Focus->AccessibleName());
        }
        std::vector<std::string> round = stops;
        round.push_back(stops.front());
        EXPECT_EQ(walked, round);
    }
}

} // namespace
