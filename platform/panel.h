#pragma once

#include "platform/color.h"
#include "platform/component.h"

// A coloured area without caption; never a tab stop, though the arrow keys reach it.
class TPanel : public TControl {
  public:
    TPanel(TForm &owner, TRect bounds, TColor color, const std::string &accessibleName);
};
