#pragma once

#include "platform/component.h"
#include "platform/xpm.h"

// A borderless picture: a tab stop that a click focuses, showing a dotted focus rectangle.
// Double-clicks and Enter do nothing: there is no program to edit the picture in.
class TOleContainer : public TControl {
  public:
    TOleContainer(TForm &owner, TRect bounds, Xpm picture, const std::string &accessibleName);
};
