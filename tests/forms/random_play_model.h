/*
 * Keeps a second, widget-free account of the game that predicts positions, visibility, focus and
 * the active window after an action. Apply hands an action to Click, Key, GetsFocus or Hide; a
 * pressed button goes through Press to Step, LayOut, Show or Hide, and GetsFocus is where the
 * active window changes. Controls are named by window and by index into the tables here, so focus,
 * designed and Rect depend on the order of those tables. offset and seen must be filled from the
 * real windows before a click is applied, or ControlAt finds nothing.
 */
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The random player's model of the game, written from the rules alone: what the three windows
// must show after each action.
namespace play {

// The first three values index the arrays of three below, so Other must stay last and must not be
// used as an index there. WinNames has a fourth entry for it.
enum Win { Game, Info, Rules, Other };
inline const char *const WinNames[] = {"Form1", "Form2", "Form3", "other program"};

enum class Kind { Label, Panel, Button, Picture };
// None on a button means that pressing it changes nothing, as with Button2 and the BitBtns in
// RulesControls.
enum class Role { None, Up, Right, Down, Left, Restart, OpenInfo, OpenRules, HideWindow };

struct Control {
    const char *name;
    Kind kind;
    Role role = Role::None;
    int piece = -1; // 0..4 the items 1..5, 5 the figure
};

// Each window's controls in tab order, which is also their stacking order, bottom first.
inline const std::vector<Control> GameControls{{"BitBtn1", Kind::Button, Role::Up},
                                               {"BitBtn2", Kind::Button, Role::Right},
                                               {"BitBtn3", Kind::Button, Role::Down},
                                               {"BitBtn4", Kind::Button, Role::Left},
                                               {"Panel6", Kind::Panel},
                                               {"Panel7", Kind::Panel},
                                               {"Button1", Kind::Button, Role::Restart},
                                               {"OleContainer2", Kind::Picture, Role::None, 1},
                                               {"OleContainer3", Kind::Picture, Role::None, 2},
                                               {"OleContainer1", Kind::Picture, Role::None, 0},
                                               {"OleContainer4", Kind::Picture, Role::None, 3},
                                               {"OleContainer5", Kind::Picture, Role::None, 4},
                                               {"OleContainer6", Kind::Picture, Role::None, 5},
                                               {"Button2", Kind::Button, Role::OpenInfo},
                                               {"Button3", Kind::Button, Role::OpenRules}};
inline const std::vector<Control> InfoControls{{"Label7", Kind::Label},
                                               {"Label1", Kind::Label},
                                               {"Label3", Kind::Label},
                                               {"Label8", Kind::Label},
                                               {"Label6", Kind::Label},
                                               {"Label2", Kind::Label},
                                               {"Button1", Kind::Button, Role::HideWindow}};
inline const std::vector<Control> RulesControls{{"Label7", Kind::Label},
                                                {"Label8", Kind::Label},
                                                {"Label1", Kind::Label},
                                                {"Label4", Kind::Label},
                                                {"Label2", Kind::Label},
                                                {"Label3", Kind::Label},
                                                {"Button1", Kind::Button, Role::HideWindow},
                                                {"Button2", Kind::Button},
                                                {"BitBtn1", Kind::Button},
                                                {"BitBtn2", Kind::Button},
                                                {"BitBtn3", Kind::Button},
                                                {"BitBtn4", Kind::Button},
                                                {"OleContainer6", Kind::Picture},
                                                {"OleContainer2", Kind::Picture},
                                                {"OleContainer3", Kind::Picture},
                                                {"OleContainer1", Kind::Picture},
                                                {"OleContainer4", Kind::Picture},
                                                {"OleContainer5", Kind::Picture}};
inline const std::vector<Control> *const Controls[] = {&GameControls, &InfoControls,
                                                       &RulesControls};

inline bool IsTabStop(const Control &control) {
    return control.kind == Kind::Button || control.kind == Kind::Picture;
}

enum class Act { Click, Key, Activate, ActivateOther, TitleBarClose, WindowManagerClose, Resize };

struct Action {
    Act act;
    Win window = Game;
    QPoint point;
    Qt::Key key = Qt::Key_unknown;
    QSize size;

    static Action On(Act act, Win window) { return {act, window, {}, Qt::Key_unknown, {}}; }
    static Action ClickAt(Win window, QPoint point) {
        return {Act::Click, window, point, Qt::Key_unknown, {}};
    }
    // Game is a mere filler here: Apply passes on the key alone, and it goes to whichever window
    // is active.
    static Action Press(Qt::Key key) { return {Act::Key, Game, {}, key, {}}; }
};

inline const std::pair<Qt::Key, const char *> Keys[] = {
    {Qt::Key_Right, "Right"}, {Qt::Key_Left, "Left"},     {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},   {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Shift+Tab"},
    {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}};

inline QString Describe(const Action &action) {
    const QString window = WinNames[action.window];
    switch (action.act) {
    case Act::Click:
        return QString("click %1 at (%2, %3)")
            .arg(window)
            .arg(action.point.x())
            .arg(action.point.y());
    case Act::Key:
        for (const auto &[key, name] : Keys) {
            if (key == action.key)
                return QString("key %1").arg(name);
        }
        return "key ?";
    case Act::Activate:
        return "activate " + window;
    case Act::ActivateOther:
        return "activate the other program";
    case Act::TitleBarClose:
        return "close button in the title bar of " + window;
    case Act::WindowManagerClose:
        return "window manager closes " + window;
    case Act::Resize:
        return QString("resize %1 to %2 x %3")
            .arg(window)
            .arg(action.size.width())
            .arg(action.size.height());
    }
    return {};
}

struct Cell {
    int left = 0;
    int top = 0;
    bool visible = true;
};

// What the game must show, from the rules alone.
struct Model {
    // The state of the generator in Draw. It runs on from one lay-out to the next, so a lay-out
    // too many or too few shifts the positions from then on.
    std::uint32_t seed = 0;
    int layouts = 0;
    Cell pieces[6]; // items 1..5, then the figure
    bool visible[3] = {true, false, false};
    Win active = Game;
    // The last of the game's own windows to be active. Unlike active it does not become Other,
    // which is how GetsFocus tells a return from another program from a return from Info or Rules.
    Win lastOurs = Game;
    // A hidden window stays in the list, and Hide passes over it when it looks for the next one.
    std::vector<Win> stacking; // bottom first
    // Index 6 is Button1 in both InfoControls and RulesControls, after six labels.
    int focus[3] = {0, 6, 6};  // index into the window's controls
    // Empty until the window is first resized; until then points are not checked against a size.
    std::optional<QSize> size[3];
    bool otherShown = false;
    long collected = 0, opened = 0, handedOn = 0;
    // 18 is the length of RulesControls, the longest of the three tables; a longer one needs a
    // wider array.
    QRect designed[3][18]; // the rectangles of the controls that never move
    // Where each window's client stands in it and what part of the client it shows: the
    // toolkit's choice while the window is smaller than its controls, read from the forms.
    QPoint offset[3];
    QRect seen[3];

    // A linear congruential generator modulo 2^32. The product with 14 is taken in 64 bits and its
    // upper half gives 0 to 13. From seed 0 the states 1, 134775814 and 3698175007 give 0, 0 and
    // 12.
    int Draw() {
        seed = seed * 134775813u + 1u;
        return int((std::uint64_t(14) * seed) >> 32);
    }

    // Uses ten draws, left before top and item by item; another order would put the items
    // elsewhere for the same seed. An item reaches at most 13 * 25 = 325, so none starts on the
    // figure at (350, 350), but two items may share a cell.
    void LayOut() {
        ++layouts;
        pieces[5] = {350, 350, true};
        for (int i = 0; i < 5; ++i) {
            pieces[i].visible = true;
            pieces[i].left = Draw() * 25;
            pieces[i].top = Draw() * 25;
        }
    }

    void Step(Role direction) {
        Cell &figure = pieces[5];
        switch (direction) {
        case Role::Up:
            figure.top -= 25;
            if (figure.top < 0)
                figure.top += 25;
            break;
        case Role::Right:
            figure.left += 25;
            // The last cell starts at 350: a step from there gives 375, which is over the limit
            // and is taken back.
            if (figure.left > 352)
                figure.left -= 25;
            break;
        case Role::Down:
            figure.top += 25;
            if (figure.top > 352)
                figure.top -= 25;
            break;
        case Role::Left:
            figure.left -= 25;
            if (figure.left < 0)
                figure.left += 25;
            break;
        default:
            break;
        }
        // The loop goes on after a hit, since items that share a cell are collected together, each
        // counting once.
        for (int i = 0; i < 5; ++i) {
            if (pieces[i].visible && pieces[i].left == figure.left && pieces[i].top == figure.top) {
                pieces[i].visible = false;
                ++collected;
            }
        }
    }

    // In Info and Rules a control counts as shown even while the window itself is hidden; just the
    // game's pieces can disappear.
    bool Shown(Win window, int control) const {
        const int piece = (*Controls[window])[control].piece;
        return window != Game || piece < 0 || pieces[piece].visible;
    }

    QRect Rect(Win window, int control) const {
        const int piece = (*Controls[window])[control].piece;
        if (window == Game && piece >= 0)
            return {pieces[piece].left, pieces[piece].top, 25, 25};
        return designed[window][control];
    }

    // The topmost shown control under the point, or -1 for the window's own background.
    int ControlAt(Win window, QPoint point) const {
        // The point is in window coordinates, while seen and Rect are in those of the client.
        const QPoint at = point - offset[window];
        if (!seen[window].contains(at))
            return -1;
        // Runs from the end, because later controls lie on top: the figure at index 12 covers an
        // item in its cell.
        for (int i = int(Controls[window]->size()) - 1; i >= 0; --i) {
            if (Shown(window, i) && Rect(window, i).contains(at))
                return i;
        }
        return -1;
    }

    // The next control after `from`, forwards or backwards, wrapping; labels and hidden ones
    // never take part, and panels only when walking with the arrow keys.
    int Next(Win window, int from, bool forward, bool tabStopsOnly) const {
        const int count = int(Controls[window]->size());
        int i = from;
        do {
            // Adding count - 1 steps back by one without a negative remainder: from 0 among the 15
            // game controls it gives 14.
            i = (i + (forward ? 1 : count - 1)) % count;
            const Control &control = (*Controls[window])[i];
            if (control.kind != Kind::Label && Shown(window, i) &&
                (!tabStopsOnly || IsTabStop(control)))
                return i;
        } while (i != from);
        // A full round found nothing, not even the starting control, so the focus stays where it
        // was.
        return from;
    }

    void ToTop(Win window) {
        std::erase(stacking, window);
        stacking.push_back(window);
    }

    // Coming back to the game from Info or Rules deals a new board, coming back from another
    // program does not, because Other leaves lastOurs and stacking untouched. So Game, Other, Game
    // keeps the board, while Game, Info, Game lays it out once.
    void GetsFocus(Win window) {
        if (active == window)
            return;
        active = window;
        if (window == Other)
            return;
        ToTop(window);
        if (lastOurs != window) {
            lastOurs = window;
            if (window == Game)
                LayOut();
        }
    }

    // A window already in view is left alone: it is neither raised nor activated, and its focus
    // stays.
    void Show(Win window) {
        if (visible[window])
            return;
        visible[window] = true;
        ++opened;
        ToTop(window);
        // Starting from the last control, the walk wraps round to the first tab stop, so a
        // reopened window forgets its former focus. In Info this passes the six labels and ends at
        // index 6.
        focus[window] = Next(window, int(Controls[window]->size()) - 1, true, true);
        GetsFocus(window);
    }

    // The flag is cleared before the search, so that the window cannot hand the focus to itself.
    // Closing an inactive window leaves the focus where it is. When Info or Rules hands on to the
    // game, GetsFocus lays out the board anew.
    void Hide(Win window) {
        if (!visible[window])
            return;
        visible[window] = false;
        if (active != window)
            return;
        ++handedOn;
        for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
            if (visible[*it]) {
                GetsFocus(*it);
                return;
            }
        }
    }

    void Press(Win window, int control) {
        switch ((*Controls[window])[control].role) {
        case Role::Up:
        case Role::Right:
        case Role::Down:
        case Role::Left:
            Step((*Controls[window])[control].role);
            break;
        case Role::Restart:
            LayOut();
            break;
        case Role::OpenInfo:
            Show(Info);
            break;
        case Role::OpenRules:
            Show(Rules);
            break;
        case Role::HideWindow:
            Hide(window);
            break;
        case Role::None:
            break;
        }
    }

    void Click(Win window, QPoint point) {
        // This comes before the hit test, because activation may lay out the board again, and the
        // click then meets the new positions.
        GetsFocus(window);
        const int target = ControlAt(window, point);
        if (target < 0)
            return;
        const Control &control = (*Controls[window])[target];
        // A button takes the focus before it acts, so an item collected by the press is not left
        // holding it.
        if (IsTabStop(control))
            focus[window] = target;
        if (control.kind == Kind::Button)
            Press(window, target);
    }

    void Key(Qt::Key key) {
        if (active == Other)
            return;
        const Win window = active;
        int &focused = focus[window];
        switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Arrow keys walk the controls and do not move the figure. From BitBtn4 at index 3,
            // Right goes to Panel6 at 4, while Tab goes on to Button1 at 6.
            focused = Next(window, focused, true, false);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focused = Next(window, focused, false, false);
            break;
        case Qt::Key_Tab:
            focused = Next(window, focused, true, true);
            break;
        case Qt::Key_Backtab:
            focused = Next(window, focused, false, true);
            break;
        default:
            // Space, Return and Enter come here and press the focused button; on a panel or a
            // picture they do nothing.
            if ((*Controls[window])[focused].kind == Kind::Button)
                Press(window, focused);
            break;
        }
    }

    // Whether the action can be done in this state: a hidden window cannot be touched.
    bool Possible(const Action &action) const {
        switch (action.act) {
        // Handled apart from the default, because ActivateOther carries Other, which would index
        // past the end of visible.
        case Act::Key:
        case Act::ActivateOther:
            return true;
        case Act::Click:
            return visible[action.window] &&
                   (!size[action.window] ||
                    QRect(QPoint(), *size[action.window]).contains(action.point));
        default:
            return visible[action.window];
        }
    }

    void Apply(const Action &action) {
        switch (action.act) {
        case Act::Click:
            Click(action.window, action.point);
            break;
        case Act::Key:
            Key(action.key);
            break;
        case Act::Activate:
            GetsFocus(action.window);
            break;
        case Act::ActivateOther:
            otherShown = true;
            GetsFocus(Other);
            break;
        case Act::TitleBarClose:
            // The title bar activates the window first, the window manager does not. With the game
            // active and Info open beside it, this path makes Info the last window used and hands
            // the focus back, which deals a new board; WindowManagerClose would just hide Info and
            // keep the board.
            GetsFocus(action.window);
            Hide(action.window);
            break;
        case Act::WindowManagerClose:
            Hide(action.window);
            break;
        case Act::Resize:
            size[action.window] = action.size;
            break;
        }
    }
};

} // namespace play
