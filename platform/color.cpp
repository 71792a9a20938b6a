/*
 * Looks system colours up at each call, so palette changes are followed.
 */
#include "platform/color.h"

#include <QGuiApplication>

QColor TColor::ToQColor() const {
    return system_ ? QGuiApplication::palette().color(role_) : QColor(rgb_);
}
