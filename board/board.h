#pragma once

#include "board/piece.h"

#include <array>
#include <cstdint>

enum class Direction { Up, Right, Down, Left };

// The rules of a round, played on piece controls the board does not own.
class Board {
  public:
    static constexpr int Cell = 25;
    // Items are dealt over the first 14 columns and rows only, never the figure's start cell.
    static constexpr int ItemCells = 14;
    // The figure's coordinates run 0 … 350; a step to 375 is refused, as anything above 352 is.
    static constexpr int Limit = 352;

    Board(Piece &figure, const std::array<Piece *, 5> &items);

    void LayOutBoard();
    void StepFigure(Direction direction);
    void PickUpItems();

  private:
    /* 0 <= result < range; 0 < range */
    std::int32_t RandomBelow(std::int32_t range);

    Piece &figure_;
    std::array<Piece *, 5> items_;
    // Never seeded from anything: every run deals the same rounds.
    std::uint32_t seed_ = 0;
};
