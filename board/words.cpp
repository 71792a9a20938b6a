/*
 * Tells the board's state in Russian by reading the pieces before and after the board acts on
 * them. BoardWords holds no game state: it passes a deal or a step on to the board and finds the
 * outcome in the pieces, so the board and the pieces must outlive it, and the pieces must be the
 * ones this board moves.
 */
#include "board/words.h"

// Cells count from 1: a Top of 2 × Board::Cell is row 3.
std::string CellInWords(const Piece &piece) {
    return "ряд " + std::to_string(piece.Top() / Board::Cell + 1) + ", столбец " +
           std::to_string(piece.Left() / Board::Cell + 1);
}

namespace {

const char *NameOf(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return "Вверх";
    case Direction::Right:
        return "Вправо";
    case Direction::Down:
        return "Вниз";
    case Direction::Left:
        return "Влево";
    }
    return "";
}

} // namespace

BoardWords::BoardWords(Board &board, const Piece &figure, const std::array<const Piece *, 5> &items,
                       const std::array<std::string, 5> &names)
    : board_(board), figure_(figure), items_(items), names_(names) {}

std::string BoardWords::LayOutBoard() {
    board_.LayOutBoard();
    std::string words = "Новый раунд. Человечек: " + CellInWords(figure_) + ".";
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->Visible())
            words += " " + names_[i] + ": " + CellInWords(*items_[i]) + ".";
    }
    return words;
}

std::string BoardWords::StepFigure(Direction direction) {
    // Kept from before the step, since afterwards the pieces show only their new state.
    const int left = figure_.Left();
    const int top = figure_.Top();
    std::array<bool, 5> present{};
    for (std::size_t i = 0; i < items_.size(); ++i)
        present[i] = items_[i]->Visible();

    board_.StepFigure(direction);

    // An unchanged origin is the sign that the edge refused the step.
    const bool moved = figure_.Left() != left || figure_.Top() != top;
    std::string words = std::string(NameOf(direction)) + (moved ? ": " : " нельзя, край поля: ") +
                        CellInWords(figure_) + ".";
    int collected = 0;
    int remaining = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (present[i] && !items_[i]->Visible()) {
            words += " Взято: " + names_[i] + ".";
            ++collected;
        }
        remaining += items_[i]->Visible();
    }
    // Three items shown and one taken give "Осталось: 2."; a step that takes nothing gives no
    // count.
    if (collected > 0)
        words += remaining > 0 ? " Осталось: " + std::to_string(remaining) + "." : " Поле пусто.";
    return words;
}
