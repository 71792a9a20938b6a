/*
 * Turns the XPM arrays of the included picture files into named constants that other code reaches
 * through art.h. Including that header before the definitions matters: a const at namespace scope
 * has internal linkage unless an earlier extern declaration gives it external linkage, so without
 * it the names would not link.
 */
#include "art.h"

#include "figure.xpm"
#include "item1.xpm"
#include "item2.xpm"
#include "item3.xpm"
#include "item4.xpm"
#include "item5.xpm"
#include "arrow_up.xpm"
#include "arrow_right.xpm"
#include "arrow_down.xpm"
#include "arrow_left.xpm"
#include "icon_game.xpm"
#include "icon_info.xpm"
#include "icon_rules.xpm"
#include "app_icon_16.xpm"
#include "app_icon_22.xpm"
#include "app_icon_32.xpm"
#include "app_icon_48.xpm"

namespace art {

const Xpm figure = figure_xpm;
const Xpm item1 = item1_xpm;
const Xpm item2 = item2_xpm;
const Xpm item3 = item3_xpm;
const Xpm item4 = item4_xpm;
const Xpm item5 = item5_xpm;

const Xpm arrow_up = arrow_up_xpm;
const Xpm arrow_right = arrow_right_xpm;
const Xpm arrow_down = arrow_down_xpm;
const Xpm arrow_left = arrow_left_xpm;

const Xpm icon_game = icon_game_xpm;
const Xpm icon_info = icon_info_xpm;
const Xpm icon_rules = icon_rules_xpm;

const Xpm app_icon_16 = app_icon_16_xpm;
const Xpm app_icon_22 = app_icon_22_xpm;
const Xpm app_icon_32 = app_icon_32_xpm;
const Xpm app_icon_48 = app_icon_48_xpm;

} // namespace art
