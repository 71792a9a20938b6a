#pragma once

#include "board/piece.h"
#include "board/words.h"
#include "platform/ole_container.h"

// A picture control that the board's rules move, show and hide. A screen reader finds its cell
// beside its name.
class PiecePicture final : public TOleContainer, public Piece {
  public:
    PiecePicture(TForm &owner, TRect bounds, Xpm picture, const std::string &accessibleName)
        : TOleContainer(owner, bounds, picture, accessibleName) {
        SetAccessibleDescription(CellInWords(*this));
    }

    int Left() const override { return TOleContainer::Left(); }
    int Top() const override { return TOleContainer::Top(); }
    void SetLeft(int left) override { MoveTo(left, Top()); }
    void SetTop(int top) override { MoveTo(Left(), top); }
    void MoveTo(int left, int top) override {
        TOleContainer::MoveTo(left, top);
        SetAccessibleDescription(CellInWords(*this));
    }
    bool Visible() const override { return TOleContainer::Visible(); }
    void SetVisible(bool visible) override { TOleContainer::SetVisible(visible); }
};
