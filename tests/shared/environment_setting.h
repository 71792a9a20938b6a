#pragma once

#include <QString>

// A whole number a test run may be given in the environment, or the fallback.
inline int Setting(const char *name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariable(name).toInt(&ok);
    return ok ? value : fallback;
}
