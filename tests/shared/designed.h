#pragma once

#include <utility>
#include <vector>

// The numbers the three windows were designed with, in designed pixels, and the rounds the
// placement sequence deals first in every run: what the tests and the benchmarks compare with.
namespace designed {

struct Box {
    int left, top, width, height;
};

inline constexpr const char *GameCaption = "Тюпалка";
inline constexpr const char *InformationCaption = "Инфушка";
inline constexpr const char *RulesCaption = "ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!";

// Each window's outer rectangle on the screen, frame included.
inline constexpr Box GameWindow{291, 244, 560, 467};
inline constexpr Box InformationWindow{384, 317, 286, 222};
inline constexpr Box RulesWindow{358, 341, 433, 273};

// Each window's client: its outer rectangle less the classic frame, 4 px at the sides and below
// and 23 above, the caption's row included.
struct Extent {
    int width, height;
};
inline constexpr Extent GameClient{552, 440};
inline constexpr Extent InformationClient{278, 195};
inline constexpr Extent RulesClient{425, 246};

// The controls, in their windows' client areas.
inline constexpr Box Board{0, 0, 375, 375};
// The navy bars along the board's bottom and right edges, meeting at its corner.
inline constexpr Box BottomBar{0, 378, 378, 17};
inline constexpr Box RightBar{378, 0, 17, 395};
inline constexpr Box UpArrow{448, 56, 49, 49};
inline constexpr Box RightArrow{496, 104, 49, 49};
inline constexpr Box DownArrow{448, 152, 51, 49};
inline constexpr Box LeftArrow{400, 104, 49, 49};
inline constexpr Box RestartButton{400, 304, 145, 25};
inline constexpr Box InformationButton{400, 336, 145, 25};
inline constexpr Box RulesButton{400, 368, 145, 25};
inline constexpr Box InformationCloseButton{64, 152, 137, 25};
inline constexpr Box RulesCloseButton{168, 200, 137, 25};
inline constexpr Box RulesRestartButton{272, 152, 145, 25};
inline constexpr Box RulesUpArrow{128, 56, 41, 41};
inline constexpr Box RulesRightArrow{168, 56, 41, 41};
inline constexpr Box RulesDownArrow{208, 56, 41, 41};
inline constexpr Box RulesLeftArrow{248, 56, 41, 41};
inline constexpr Box RulesItems{128, 104, 153, 25};
inline constexpr Box RulesFigure{190, 22, 25, 25};

// Where each round puts the little man.
inline constexpr std::pair<int, int> FigureHome{350, 350};

// The first three rounds: the cells of items 1 to 5, as (left, top).
using RoundCells = std::vector<std::pair<int, int>>;

inline const RoundCells KnownRounds[] = {
    {{0, 0}, {300, 50}, {75, 225}, {100, 50}, {125, 125}},
    {{25, 150}, {0, 275}, {0, 100}, {300, 125}, {250, 100}},
    {{225, 275}, {250, 100}, {50, 100}, {150, 75}, {275, 75}},
};

} // namespace designed

using designed::KnownRounds;
using designed::RoundCells;
