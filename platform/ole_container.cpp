/*
 * Builds a picture control as a tab stop, requesting its image as opaque and handing it to a new
 * peer.
 */
#include "platform/ole_container.h"

#include "platform/backend.h"

TOleContainer::TOleContainer(TForm &owner, TRect bounds, Xpm picture,
                             const std::string &accessibleName)
    : TControl(owner, bounds.TopLeft(), accessibleName, Focusing::TabStop) {
    Attach(
        NewPicturePeer(*this, PeerOf(owner), bounds, DecodedOnce(picture, Transparency::Opaque)));
}
