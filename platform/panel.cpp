/*
 * Builds a panel; the form's peer must already exist, since PeerOf dereferences it.
 */
#include "platform/panel.h"

#include "platform/backend.h"

TPanel::TPanel(TForm &owner, TRect bounds, TColor color, const std::string &accessibleName)
    : TControl(owner, bounds.TopLeft(), accessibleName, Focusing::ArrowKeys) {
    Attach(NewPanelPeer(*this, PeerOf(owner), bounds, color));
}
