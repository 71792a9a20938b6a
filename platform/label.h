#pragma once

#include "platform/component.h"
#include "platform/font.h"

// Text in a font of its own on the form's background, sized to itself; never focused.
class TLabel : public TControl {
  public:
    TLabel(TForm &owner, TPoint position, const std::string &caption, const TFont &font);
};
