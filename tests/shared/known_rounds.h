#pragma once

#include <utility>
#include <vector>

// The first three rounds the placement sequence deals in every run: the cells of items 1 to 5,
// as (left, top).
using RoundCells = std::vector<std::pair<int, int>>;

inline const RoundCells KnownRounds[] = {
    {{0, 0}, {300, 50}, {75, 225}, {100, 50}, {125, 125}},
    {{25, 150}, {0, 275}, {0, 100}, {300, 125}, {250, 100}},
    {{225, 275}, {250, 100}, {50, 100}, {150, 75}, {275, 75}},
};
