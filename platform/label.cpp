/*
 * Builds a label that the focus walks skip, with its caption as accessible name.
 */
#include "platform/label.h"

#include "platform/backend.h"

TLabel::TLabel(TForm &owner, TPoint position, const std::string &caption, const TFont &font)
    : TControl(owner, position, caption, Focusing::Never) {
    Attach(NewLabelPeer(*this, PeerOf(owner), position, caption, font));
}
