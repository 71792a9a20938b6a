#pragma once

#include "desktops.h"

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the table of a player's cases asks of a desktop: one implementation for each desktop the
// game is played on (desktops.txt). Positions are the screen's pixels; a control is pressed at a
// point of its window's client area in designed pixels, which the driver scales.

// The program's three windows, and whatever else may hold the keys.
enum class Win { Game, Information, Rules, Other };

// How the game is started: at a scale in per cent, with arguments, in a locale (LANG and LC_ALL)
// unless that is empty.
struct Start {
    int scale = 100;
    QStringList arguments;
    QString locale;
    // Played by touch: a press is a tap, a drag a finger's.
    bool touch = false;
    // A screen reader listens to the game from its start.
    bool listened = false;
};

// The tests' own environment for the game, in the start's locale where it names one.
inline QProcessEnvironment GameEnvironment(const Start &start) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!start.locale.isEmpty()) {
        environment.insert("LANG", start.locale);
        environment.insert("LC_ALL", start.locale);
    }
    return environment;
}

// Thrown by an operation the desktop does not have: the table says why a row that needs it is not
// applicable there.
struct Lacking {
    const char *operation;
};

class Driver {
  public:
    virtual ~Driver() = default;

    // Starts the game and waits for its window; false if none comes.
    virtual bool StartGame(const Start &start) = 0;
    // The scale the started game is shown at: the one asked for, or the nearest the desktop has.
    virtual double ShownScale(double asked) { return asked; }
    virtual void StopGame() = 0;
    // The game's exit code once it has ended normally.
    virtual std::optional<int> ExitCode() = 0;

    // A click at a point of a window's client area, in designed pixels.
    virtual void Click(Win window, QPoint client) = 0;
    // Keys by their X names, "shift+" before one held with Shift.
    virtual void Keys(const QStringList &keys) = 0;
    // The window that has the keys: Other for another program or none of ours.
    virtual Win Focused() = 0;
    // Closes a window the desktop's usual way, and by the close box of its frame.
    virtual void Close(Win) { throw Lacking{"Close"}; }
    virtual void CloseBox(Win) { throw Lacking{"CloseBox"}; }
    // Starts another program, which the desktop focuses.
    virtual void StartAnotherProgram() = 0;
    // Switches to a window as a player does with the desktop's own means.
    virtual void SwitchTo(Win) { throw Lacking{"SwitchTo"}; }
    // Makes the window's client area this size, in screen pixels.
    virtual void Resize(Win, QSize) { throw Lacking{"Resize"}; }
    // Drags the window by its title bar, by screen pixels.
    virtual void Drag(Win, QPoint) { throw Lacking{"Drag"}; }
    // Turns the screen on its side, as a phone is turned: its width and height swap.
    virtual void Turn() { throw Lacking{"Turn"}; }
    // Whether the screen shows a desktop larger than itself, which may scroll.
    virtual bool Scrolls() { throw Lacking{"Scrolls"}; }

    // The window's outer and client rectangles on the screen; nothing while it is not shown.
    virtual std::optional<QRect> Outer(Win window) = 0;
    virtual std::optional<QRect> Client(Win window) = 0;
    // Screen pixels per designed pixel of the window's client, where the desktop draws it at a
    // scale of its own rather than the display's, as a page fitted to a small screen does; nothing
    // where it draws at the display's.
    virtual std::optional<double> DrawnScale(Win) { return {}; }
    virtual QImage Screenshot() = 0;
    virtual QSize Screen() = 0;
    // The part of the screen the desktop leaves to windows, its task bars excluded.
    virtual QRect WorkArea() { return {QPoint(), Screen()}; }
    // The shown windows of the program, bottom first.
    virtual QList<Win> Stacking() = 0;
    // The windows of the program the desktop lists as programs of their own.
    virtual QList<Win> TaskBarEntries() { throw Lacking{"TaskBarEntries"}; }
    // Whether the game window names the desktop entry the desktop knows it by.
    virtual bool NamesItsDesktopEntry() { throw Lacking{"NamesItsDesktopEntry"}; }
    // The window's title as each of the desktop's readers of it reads it.
    virtual QStringList Titles(Win window) = 0;

    // Minimises a window by its frame, and brings it back as a player does, from its task-bar
    // entry.
    virtual void Minimise(Win) { throw Lacking{"Minimise"}; }
    virtual void Restore(Win) { throw Lacking{"Restore"}; }

    // The sentences a screen reader was told since the last call, oldest first, as it received
    // them: the game started listened to.
    virtual QStringList Told() { throw Lacking{"Told"}; }

    // Where the desktop lets a program give the focus to its own window, it now only marks it.
    virtual void DeclineActivations() { throw Lacking{"DeclineActivations"}; }
};
