#include "platform/ole_container.h"

TOleContainer::TOleContainer(TForm &owner, TRect bounds, Xpm picture,
                             const std::string &accessibleName)
    : TControl(owner, bounds.TopLeft(), accessibleName, Focusing::TabStop) {
    Attach(NewPicturePeer(*this, bounds, picture));
}
