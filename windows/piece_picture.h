#pragma once

#include "board/piece.h"
#include "platform/ole_container.h"

// A picture control that the board's rules move, show and hide.
class PiecePicture final : public TOleContainer, public Piece {
  public:
    using TOleContainer::TOleContainer;

    int Left() const override { return TOleContainer::Left(); }
    int Top() const override { return TOleContainer::Top(); }
    void SetLeft(int left) override { TOleContainer::MoveTo(left, Top()); }
    void SetTop(int top) override { TOleContainer::MoveTo(Left(), top); }
    void MoveTo(int left, int top) override { TOleContainer::MoveTo(left, top); }
    bool Visible() const override { return TOleContainer::Visible(); }
    void SetVisible(bool visible) override { TOleContainer::SetVisible(visible); }
};
