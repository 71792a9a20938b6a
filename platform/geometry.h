#pragma once

// Pixels at 96 dots per inch, x to the right and y downwards.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    TPoint TopLeft() const { return {Left, Top}; }
    friend bool operator==(const TRect &, const TRect &) = default;
};
