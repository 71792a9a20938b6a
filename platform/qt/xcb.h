#pragma once

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include "platform/qt/window_system.h"

#include <QGuiApplication>

#include <dlfcn.h>
#include <xcb/xcb.h>

// Qt's X11 platform has already loaded libxcb: the program takes its functions from there, so it
// links no X library of its own.
template <class Function> Function *FromXcb(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

// Qt's connection to the X server, or none: the offscreen platform answers to the X11 interface
// too, without a connection.
inline xcb_connection_t *XConnection() {
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return OnX11() && x11 ? x11->connection() : nullptr;
}
#endif
