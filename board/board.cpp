#include "board/board.h"

Board::Board(Piece &figure, const std::array<Piece *, 5> &items) : figure_(figure), items_(items) {}

void Board::LayOutBoard() {
    figure_.SetLeft(350);
    figure_.SetTop(350);
    for (Piece *item : items_) {
        item->SetVisible(true);
        item->SetLeft(RandomBelow(14) * Cell);
        item->SetTop(RandomBelow(14) * Cell);
    }
}

// The upper bound is 352, not 350: with every coordinate a multiple of 25 both refuse 375.
void Board::StepFigure(Direction direction) {
    switch (direction) {
    case Direction::Up:
        figure_.SetTop(figure_.Top() - Cell);
        if (figure_.Top() < 0)
            figure_.SetTop(figure_.Top() + Cell);
        break;
    case Direction::Right:
        figure_.SetLeft(figure_.Left() + Cell);
        if (figure_.Left() > 352)
            figure_.SetLeft(figure_.Left() - Cell);
        break;
    case Direction::Down:
        figure_.SetTop(figure_.Top() + Cell);
        if (figure_.Top() > 352)
            figure_.SetTop(figure_.Top() - Cell);
        break;
    case Direction::Left:
        figure_.SetLeft(figure_.Left() - Cell);
        if (figure_.Left() < 0)
            figure_.SetLeft(figure_.Left() + Cell);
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
