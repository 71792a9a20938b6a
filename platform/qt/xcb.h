#pragma once

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include <dlfcn.h>
#include <xcb/xcb.h>

// Qt's X11 platform has already loaded libxcb: the program takes its functions from there, so it
// links no X library of its own.
template <class Function> Function *FromXcb(const char *name) {
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}
#endif
