#pragma once

#include "board/board.h"

#include <array>
#include <string>

// A piece's cell as a player counts it: row, then column, each 1 … 15 from the top-left.
std::string CellInWords(const Piece &piece);

// What a player who cannot see the board is told of it, in Russian: the whole board when a round
// is dealt, and after each step one short sentence of what changed.
class BoardWords {
  public:
    BoardWords(Board &board, const Piece &figure, const std::array<const Piece *, 5> &items,
               const std::array<std::string, 5> &names);

    // Deals a new round and tells where the figure and every item stand.
    std::string LayOutBoard();
    // Steps the figure and tells where it stands now, or that the edge refused the step, and
    // what it collected.
    std::string StepFigure(Direction direction);

  private:
    Board &board_;
    const Piece &figure_;
    std::array<const Piece *, 5> items_;
    std::array<std::string, 5> names_;
};
