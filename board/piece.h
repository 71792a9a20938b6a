#pragma once

// What the rules need of a piece control: its cell origin in pixels and whether it is shown.
class Piece {
  public:
    virtual ~Piece() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    // Both at once, so that a control passes through no cell in between.
    virtual void MoveTo(int left, int top) {
        SetLeft(left);
        SetTop(top);
    }
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};
