#include "platform/buttons.h"

TButton::TButton(TForm &owner, TRect bounds, const std::string &caption)
    : TButton(owner, bounds, caption, nullptr, caption) {}

TButton::TButton(TForm &owner, TRect bounds, const std::string &caption, Xpm glyph,
                 const std::string &accessibleName)
    : TControl(owner, bounds.TopLeft(), accessibleName, Focusing::TabStop) {
    Attach(NewButtonPeer(*this, bounds, caption, glyph));
}

void TButton::Click() {
    if (OnClick)
        OnClick();
}

TBitBtn::TBitBtn(TForm &owner, TRect bounds, Xpm glyph, const std::string &accessibleName)
    : TButton(owner, bounds, {}, glyph, accessibleName) {}
