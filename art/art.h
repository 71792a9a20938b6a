#pragma once

#include "platform/xpm.h"

// Pixel art as XPM data, for QPixmap(const char *const[]) or any XPM reader.
namespace art {

using ::Xpm;

// 25 × 25 piece pictures, opaque
extern const Xpm figure, item1, item2, item3, item4, item5;

// 33 × 33 arrow glyphs, black on white; the bottom-left pixel is white
extern const Xpm arrow_up, arrow_right, arrow_down, arrow_left;

// 32 × 32 window icons, transparent background
extern const Xpm icon_game, icon_info, icon_rules;

// 16 × 16, 22 × 22, 32 × 32 and 48 × 48 application icon, transparent background
extern const Xpm app_icon_16, app_icon_22, app_icon_32, app_icon_48;

} // namespace art
