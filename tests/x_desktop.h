#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>

// What the tests of the real program ask the X server and its window manager.

// Long enough for the window manager and the program to finish reacting to one input, so that
// the next does not overtake it.
constexpr int Settle = 300;

inline QString Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QString FocusedWindow() {
    return Run("xdotool", {"getwindowfocus"});
}

// The program windows the window manager stacks, bottom first, as decimal ids.
inline QStringList Stacking() {
    const QString list = Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
    QStringList windows;
    for (const QString &id : list.split(',', Qt::SkipEmptyParts))
        windows << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return windows;
}

inline QImage Screenshot() {
    QProcess import;
    import.start("import", {"-window", "root", "png:-"});
    import.waitForFinished(10000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}
