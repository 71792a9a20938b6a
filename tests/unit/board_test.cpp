/*
 * Checks how a board lays out its items, moves the figure by one cell and collects what it meets,
 * and the Russian sentences spoken about it. A Round joins plain in-memory pieces to one Board and
 * one BoardWords; a test arranges the pieces, calls the board or the words, and reads the result
 * from the same pieces or from the sentence. Coordinates are pixels in steps of 25, while
 * sentences count rows and columns from one. Each test makes its own Round, because the fixed
 * sequence of layouts starts anew with a new board.
 */
#include "board/board.h"
#include "board/words.h"
#include "designed.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A new piece is hidden at 0, 0 and cannot be collected until a layout or Put shows it. Tests use
// the fields directly, past the interface the board works through.
struct FakePiece final : Piece {
    int left = 0;
    int top = 0;
    bool visible = false;

    int Left() const override { return left; }
    int Top() const override { return top; }
    void SetLeft(int value) override { left = value; }
    void SetTop(int value) override { top = value; }
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override { visible = value; }
};

// Goes past the board, so nothing is collected yet. Tests that also need a layout make it first,
// since a layout would move the item again.
void Put(FakePiece &item, int left, int top) {
    item.left = left;
    item.top = top;
    item.visible = true;
}

using Cell = std::pair<int, int>;

// The pieces are declared before the board and the words because members are built in that order
// and both are handed the pieces. A copied Round would hold a board still working on the first
// one's pieces.
struct Round {
    FakePiece figure;
    std::array<FakePiece, 5> items;
    Board board{figure, {&items[0], &items[1], &items[2], &items[3], &items[4]}};
    // Names and items pair up by position: items[1] is spoken as Звезда, items[4] as Корона.
    BoardWords words{board,
                     figure,
                     {&items[0], &items[1], &items[2], &items[3], &items[4]},
                     {"Кулон", "Звезда", "Цветной квадрат", "Буква Ё", "Корона"}};

    std::vector<Cell> ItemCells() const {
        std::vector<Cell> cells;
        for (const FakePiece &item : items)
            cells.emplace_back(item.left, item.top);
        return cells;
    }
    Cell FigureCell() const { return {figure.left, figure.top}; }
    int VisibleItems() const {
        int count = 0;
        for (const FakePiece &item : items)
            count += item.visible;
        return count;
    }
    // Accepts any coordinates, even ones off the grid such as 327, with no edge check and no
    // collecting.
    void PlaceFigure(int left, int top) {
        figure.left = left;
        figure.top = top;
    }
};

TEST(LayOut, FirstThreeRoundsFollowTheFixedSequence) {
    Round round;
    round.board.LayOutBoard();
    EXPECT_EQ(round.ItemCells(), KnownRounds[0]);
    round.board.LayOutBoard();
    EXPECT_EQ(round.ItemCells(), KnownRounds[1]);
    round.board.LayOutBoard();
    EXPECT_EQ(round.ItemCells(), KnownRounds[2]);
    EXPECT_EQ(round.FigureCell(), Cell(350, 350));
}

TEST(LayOut, ItemsStayOffTheLastRowAndColumn) {
    Round round;
    // One board makes all the layouts, so the check runs far past the three known rounds. The
    // limit 325 is 13 * 25, the last but one of 15 cells, which keeps items off the figure's
    // starting cell at 350, 350.
    for (int layout = 0; layout < 2000; ++layout) {
        round.board.LayOutBoard();
        for (const auto &[left, top] : round.ItemCells()) {
            ASSERT_TRUE(left >= 0 && left <= 325 && left % 25 == 0) << left;
            ASSERT_TRUE(top >= 0 && top <= 325 && top % 25 == 0) << top;
        }
    }
}

TEST(LayOut, AfterAClearedBoardShowsAllItemsAndBringsTheFigureBack) {
    Round round;
    round.board.LayOutBoard();
    for (FakePiece &item : round.items)
        item.visible = false;
    round.PlaceFigure(0, 0);
    round.board.LayOutBoard();
    EXPECT_EQ(round.VisibleItems(), 5);
    EXPECT_EQ(round.FigureCell(), Cell(350, 350));
    // Clearing the board does not restart the sequence: the second layout is still the second
    // entry.
    EXPECT_EQ(round.ItemCells(), KnownRounds[1]);
}

struct StepCase {
    Cell from;
    Direction direction;
    Cell to;
};

class Step : public testing::TestWithParam<StepCase> {};

TEST_P(Step, MovesOneCellWithinTheBoard) {
    Round round;
    round.PlaceFigure(GetParam().from.first, GetParam().from.second);
    round.board.StepFigure(GetParam().direction);
    EXPECT_EQ(round.FigureCell(), GetParam().to);
}

// A refused step keeps the old coordinate instead of clamping it to the edge. The last two cases
// stand on either side of the limit: 327 + 25 = 352 is accepted, 328 + 25 = 353 leaves 328.
INSTANTIATE_TEST_SUITE_P(
    Edges, Step,
    testing::Values(StepCase{{350, 350}, Direction::Right, {350, 350}},
                    StepCase{{350, 350}, Direction::Down, {350, 350}},
                    StepCase{{0, 0}, Direction::Up, {0, 0}},
                    StepCase{{0, 0}, Direction::Left, {0, 0}},
                    StepCase{{325, 325}, Direction::Right, {350, 325}},
                    StepCase{{325, 325}, Direction::Down, {325, 350}},
                    StepCase{{25, 25}, Direction::Up, {25, 0}},
                    StepCase{{25, 25}, Direction::Left, {0, 25}},
                    // Only coordinates above 352 are refused, so an odd 352 is kept.
                    StepCase{{327, 327}, Direction::Right, {352, 327}},
                    StepCase{{328, 328}, Direction::Down, {328, 328}}));

// At one edge and far from the other: each step looks only at its own coordinate.
INSTANTIATE_TEST_SUITE_P(OneEdge, Step,
                         testing::Values(StepCase{{0, 350}, Direction::Down, {0, 350}},
                                         StepCase{{350, 0}, Direction::Down, {350, 25}},
                                         StepCase{{350, 0}, Direction::Right, {350, 0}},
                                         StepCase{{0, 350}, Direction::Right, {25, 350}},
                                         StepCase{{350, 0}, Direction::Up, {350, 0}},
                                         StepCase{{0, 350}, Direction::Up, {0, 325}},
                                         StepCase{{0, 350}, Direction::Left, {0, 350}},
                                         StepCase{{350, 0}, Direction::Left, {325, 0}}));

// A layout never fills 350, 350, so item 2 is put there by hand. The step would reach 375 and is
// refused, yet collecting still runs on the figure's cell, leaving 5 - 1 = 4 items.
TEST(PickUp, RefusedStepStillCollectsAnItemOnTheFiguresCell) {
    Round round;
    round.board.LayOutBoard();
    Put(round.items[2], 350, 350);
    round.board.StepFigure(Direction::Right);
    EXPECT_EQ(round.FigureCell(), Cell(350, 350));
    EXPECT_FALSE(round.items[2].visible);
    EXPECT_EQ(round.VisibleItems(), 4);
}

// The search for items must go on after its first match: both vanish in one step, leaving 5 - 2 =
// 3. Collecting changes only the visibility, so the coordinates remain.
TEST(PickUp, StepOntoASharedCellHidesBothItemsAndKeepsTheirPlaces) {
    Round round;
    round.board.LayOutBoard();
    Put(round.items[1], 325, 350);
    Put(round.items[4], 325, 350);
    round.board.StepFigure(Direction::Left);
    EXPECT_FALSE(round.items[1].visible);
    EXPECT_FALSE(round.items[4].visible);
    EXPECT_EQ(round.VisibleItems(), 3);
    EXPECT_EQ(round.items[1].left, 325);
    EXPECT_EQ(round.items[4].top, 350);
}

// The figure goes from 350, 350 to 325, 350 and shares only the left coordinate with the item;
// both must match to collect it.
TEST(PickUp, StepBesideAnItemLeavesItShown) {
    Round round;
    round.board.LayOutBoard();
    Put(round.items[0], 325, 325);
    round.board.StepFigure(Direction::Left);
    EXPECT_TRUE(round.items[0].visible);
}

// What a player who cannot see the board hears after each press, from a board of a few items.
struct SaidCase {
    Cell figure;
    std::vector<std::pair<int, Cell>> items;
    Direction direction;
    std::string said;
};

class Said : public testing::TestWithParam<SaidCase> {};

// The spoken row is top / 25 + 1 and the column left / 25 + 1: a step left from 100, 25 reaches
// 75, 25, said as row 2, column 4.
TEST_P(Said, NamesTheFiguresNewCellAndWhatItCollected) {
    Round round;
    round.PlaceFigure(GetParam().figure.first, GetParam().figure.second);
    for (const auto &[index, cell] : GetParam().items)
        Put(round.items[index], cell.first, cell.second);
    EXPECT_EQ(round.words.StepFigure(GetParam().direction), GetParam().said);
}

// With nothing collected the sentence stops after the cell; otherwise it names each item taken,
// then the number left, or an empty board at zero. In the ninth case three items are shown and one
// is taken, so two remain. The refused step up from 0, 0 also shows that hidden items are not
// collected, since the unlisted ones lie there.
INSTANTIATE_TEST_SUITE_P(
    Steps, Said,
    testing::Values(
        SaidCase{{350, 350}, {{0, {0, 0}}}, Direction::Up, "Вверх: ряд 14, столбец 15."},
        SaidCase{{100, 25}, {{0, {0, 0}}}, Direction::Left, "Влево: ряд 2, столбец 4."},
        SaidCase{{0, 0}, {{0, {50, 50}}}, Direction::Right, "Вправо: ряд 1, столбец 2."},
        SaidCase{{0, 0}, {{0, {50, 50}}}, Direction::Down, "Вниз: ряд 2, столбец 1."},
        SaidCase{
            {0, 0}, {{0, {50, 50}}}, Direction::Up, "Вверх нельзя, край поля: ряд 1, столбец 1."},
        SaidCase{{0, 75},
                 {{0, {50, 50}}},
                 Direction::Left,
                 "Влево нельзя, край поля: ряд 4, столбец 1."},
        SaidCase{{350, 0},
                 {{0, {50, 50}}},
                 Direction::Right,
                 "Вправо нельзя, край поля: ряд 1, столбец 15."},
        SaidCase{{125, 350},
                 {{0, {50, 50}}},
                 Direction::Down,
                 "Вниз нельзя, край поля: ряд 15, столбец 6."},
        SaidCase{{350, 350},
                 {{1, {325, 350}}, {0, {0, 0}}, {2, {0, 0}}},
                 Direction::Left,
                 "Влево: ряд 15, столбец 14. Взято: Звезда. Осталось: 2."},
        SaidCase{{350, 350},
                 {{1, {325, 350}}, {4, {325, 350}}, {3, {0, 0}}},
                 Direction::Left,
                 "Влево: ряд 15, столбец 14. Взято: Звезда. Взято: Корона. Осталось: 1."},
        SaidCase{{50, 75},
                 {{3, {50, 50}}},
                 Direction::Up,
                 "Вверх: ряд 3, столбец 3. Взято: Буква Ё. Поле пусто."},
        // A refused step still collects an item on the figure's own cell.
        SaidCase{{0, 0},
                 {{2, {0, 0}}},
                 Direction::Left,
                 "Влево нельзя, край поля: ряд 1, столбец 1. Взято: Цветной квадрат. Поле пусто."},
        SaidCase{{325, 325}, {{0, {0, 0}}}, Direction::Right, "Вправо: ряд 14, столбец 15."}));

TEST(SaidOfARound, NamesTheFigureAndEveryItemWhereTheyStand) {
    Round round;
    // The first layout puts Кулон on 0, 0, where the figure stands beforehand; the item must still
    // be named there, and the figure at its starting cell.
    round.PlaceFigure(0, 0);
    EXPECT_EQ(round.words.LayOutBoard(),
              "Новый раунд. Человечек: ряд 15, столбец 15. Кулон: ряд 1, столбец 1. Звезда: ряд 3, "
              "столбец 13. Цветной квадрат: ряд 10, столбец 4. Буква Ё: ряд 3, столбец 5. Корона: "
              "ряд 6, столбец 6.");
}

TEST(SaidOfARound, AfterAClearedBoardNamesEveryItemAgain) {
    Round round;
    round.words.LayOutBoard();
    for (FakePiece &item : round.items)
        item.visible = false;
    EXPECT_EQ(
        round.words.LayOutBoard(),
        "Новый раунд. Человечек: ряд 15, столбец 15. Кулон: ряд 7, столбец 2. Звезда: ряд 12, "
        "столбец 1. Цветной квадрат: ряд 5, столбец 1. Буква Ё: ряд 6, столбец 13. Корона: "
        "ряд 5, столбец 11.");
}

} // namespace
