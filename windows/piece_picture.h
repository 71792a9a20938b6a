#pragma once

#include "board/piece.h"
#include "platform/controls.h"

// A picture control that the board's rules move, show and hide.
class PiecePicture final : public TOleContainer, public Piece {
  public:
    using TOleContainer::TOleContainer;

    int Left() const override { return x(); }
    int Top() const override { return y(); }
    void SetLeft(int left) override { move(left, y()); }
    void SetTop(int top) override { move(x(), top); }
    void MoveTo(int left, int top) override { move(left, top); }
    void SetVisible(bool visible) override { setVisible(visible); }
};
