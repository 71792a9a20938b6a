#include "board/board.h"

Board::Board(Piece &figure, const std::array<Piece *, 5> &items) : figure_(figure), items_(items) {}

// Each piece moves straight to its cell, and a collected item reappears only there.
void Board::LayOutBoard() {
    figure_.MoveTo(350, 350);
    for (Piece *item : items_) {
        const int left = RandomBelow(ItemCells) * Cell;
        const int top = RandomBelow(ItemCells) * Cell;
        item->MoveTo(left, top);
        item->SetVisible(true);
    }
}

// A step off the board is refused before the figure moves, so it moves nothing.
void Board::StepFigure(Direction direction) {
    switch (direction) {
    case Direction::Up:
        if (figure_.Top() - Cell >= 0)
            figure_.SetTop(figure_.Top() - Cell);
        break;
    case Direction::Right:
        if (figure_.Left() + Cell <= Limit)
            figure_.SetLeft(figure_.Left() + Cell);
        break;
    case Direction::Down:
        if (figure_.Top() + Cell <= Limit)
            figure_.SetTop(figure_.Top() + Cell);
        break;
    case Direction::Left:
        if (figure_.Left() - Cell >= 0)
            figure_.SetLeft(figure_.Left() - Cell);
        break;
    }
    PickUpItems();
}

void Board::PickUpItems() {
    for (Piece *item : items_) {
        if (item->Top() == figure_.Top() && item->Left() == figure_.Left())
            item->SetVisible(false);
    }
}

std::int32_t Board::RandomBelow(std::int32_t range) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(range)) * seed_) >> 32);
}
