#pragma once

#include "real_program.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// What the tests of the real program ask the X server and its window manager.

// Long enough for the window manager and the program to finish reacting to one input, so that
// the next does not overtake it.
constexpr int Settle = 300;

// The window's client area on the screen, as xwininfo reports it, and whether it is mapped and
// shown; nothing when the window is gone.
struct WindowInfo {
    QRect client;
    bool viewable = false;
};

inline std::optional<WindowInfo> InfoOf(const QString &window) {
    // Without a window xwininfo would wait for one to be clicked.
    if (window.isEmpty())
        return {};
    const QString info = Run("xwininfo", {"-id", window});
    if (info.isEmpty())
        return {};
    const auto number = [&info](const char *label) {
        return QRegularExpression(QString(label) + R"(:\s+(-?\d+))")
            .match(info)
            .captured(1)
            .toInt();
    };
    return WindowInfo{{number("Absolute upper-left X"), number("Absolute upper-left Y"),
                       number("Width"), number("Height")},
                      info.contains("IsViewable")};
}

inline bool IsViewable(const QString &window) {
    const std::optional<WindowInfo> info = InfoOf(window);
    return info && info->viewable;
}

inline QString FocusedWindow() {
    return Run("xdotool", {"getwindowfocus"});
}

// The window the window manager has made active, as a decimal id.
inline QString ActiveWindow() {
    const QString id = Run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section('#', 1).trimmed();
    return QString::number(id.section(',', 0, 0).toULongLong(nullptr, 16));
}

// The names of the values of the window's property, one of atoms or windows.
inline QStringList PropertyOf(const QString &window, const QString &property) {
    const QString line = Run("xprop", {"-id", window, property});
    if (!line.contains('='))
        return {};
    QStringList values = line.section('=', 1).split(',', Qt::SkipEmptyParts);
    for (QString &value : values)
        value = value.trimmed();
    return values;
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

// Drags with X's pointer from a point by a distance in steps, as a player does: a window manager
// takes the first motion past its threshold as the drag's start.
inline void DragPointer(QPoint from, QPoint by) {
    QStringList steps{"mousemove", QString::number(from.x()), QString::number(from.y()),
                      "mousedown", "1"};
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = from + by * step / 4;
        steps << "sleep"
              << "0.1"
              << "mousemove" << QString::number(to.x()) << QString::number(to.y());
    }
    Run("xdotool", steps << "sleep"
                         << "0.1"
                         << "mouseup"
                         << "1");
    QTest::qWait(Settle);
}

// Types keys by their X names one after another, as a player does.
inline void PressKeys(const QStringList &keys) {
    for (const QString &key : keys) {
        Run("xdotool", {"key", "--clearmodifiers", key});
        QTest::qWait(100);
    }
    QTest::qWait(Settle);
}

// The value of KEY in the desktop entry FILE, or nothing.
inline QString DesktopEntryKey(const QString &file, const QString &key) {
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    return QRegularExpression("^" + key + "=(.*)$", QRegularExpression::MultilineOption)
        .match(QString::fromUtf8(entry.readAll()))
        .captured(1);
}
