/*
 * Builds both kinds of button through the protected constructor, which decodes the glyph, if there
 * is one, and attaches the peer.
 */
#include "platform/buttons.h"

#include "platform/backend.h"

TButton::TButton(TForm &owner, TRect bounds, const std::string &caption)
    : TButton(owner, bounds, caption, {}, caption) {}

TButton::TButton(TForm &owner, TRect bounds, const std::string &caption, Xpm glyph,
                 const std::string &accessibleName)
    : TControl(owner, bounds.TopLeft(), accessibleName, Focusing::TabStop) {
    const RgbaImage *image =
        !glyph.empty() ? &DecodedOnce(glyph, Transparency::BottomLeftColour) : nullptr;
    // The form's own peer must exist by now, as the button stands on its window.
    Attach(NewButtonPeer(*this, PeerOf(owner), bounds, caption, image));
}

void TButton::Click() {
    // Calling an empty std::function would throw.
    if (OnClick)
        OnClick();
}

TBitBtn::TBitBtn(TForm &owner, TRect bounds, Xpm glyph, const std::string &accessibleName)
    : TButton(owner, bounds, {}, glyph, accessibleName) {}
