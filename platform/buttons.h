#pragma once

#include "platform/component.h"
#include "platform/xpm.h"

#include <functional>

class TButton : public TControl {
  public:
    TButton(TForm &owner, TRect bounds, const std::string &caption);

    std::function<void()> OnClick;
    void Click() override;

  protected:
    TButton(TForm &owner, TRect bounds, const std::string &caption, Xpm glyph,
            const std::string &accessibleName);
};

// A button showing a glyph centred, with no caption; the glyph's bottom-left colour is
// transparent.
class TBitBtn : public TButton {
  public:
    TBitBtn(TForm &owner, TRect bounds, Xpm glyph, const std::string &accessibleName);
};
