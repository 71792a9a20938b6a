#pragma once

#include "board/piece.h"

#include <array>
#include <cstdint>

enum class Direction { Up, Right, Down, Left };

// The rules of a round, played on piece controls the board does not own.
class Board {
  public:
    static constexpr int Cell = 25;

    Board(Piece &figure, const std::array<Piece *, 5> &items);

    void LayOutBoard();
    void StepFigure(Direction direction);
    void PickUpItems();

  private:
    /* 0 <= result < range; 0 < range */
    std::int32_t RandomBelow(std::int32_t range);

    Piece &figure_;
    std::array<Piece *, 5> items_;
    std::uint32_t seed_ = 0;
};
