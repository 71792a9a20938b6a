/*
 * Holds the player's cases as data: each is a list of steps made by small functions that fill in
 * an operation and its operands. Nothing here touches a window; whoever walks Table carries out
 * the actions and looks for what must be seen. A case also brings the scale, screen, arguments,
 * locale and touch it is played with, and the exceptions that say which desktops leave it out and
 * why. The shared exceptions and step lists must stand above Table, which copies them as it is
 * initialised.
 */
#pragma once

#include "designed.h"
#include "driver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <array>
#include <vector>

// The player's cases, each as steps and what must be seen after them, played on every desktop.
// A case a desktop cannot show, or needs what its driver does not have, says so here, and why.
namespace cases {

// A place to press, or a name to look for. The box is in designed pixels from the corner of the
// window's client, so it stays the same at each scale and wherever the window stands.
struct Control {
    Win window;
    designed::Box box;
    const char *name;
};

// SeeCue finds the arrows and ЗАНОВО by these same words, so a name changed here must change in
// the rows of Table too.
inline constexpr Control Up{Win::Game, designed::UpArrow, "Вверх"};
inline constexpr Control Right{Win::Game, designed::RightArrow, "Вправо"};
inline constexpr Control Down{Win::Game, designed::DownArrow, "Вниз"};
inline constexpr Control Left{Win::Game, designed::LeftArrow, "Влево"};
inline constexpr Control Restart{Win::Game, designed::RestartButton, "ЗАНОВО"};
// Both windows are opened from the game window, so its buttons carry Win::Game, while the buttons
// that close them belong to the windows themselves.
inline constexpr Control OpenInformation{Win::Game, designed::InformationButton,
                                         "ИНФОРМАЦИЯ ОБ....."};
inline constexpr Control OpenRules{Win::Game, designed::RulesButton, "ПРАВИЛА"};
inline constexpr Control Molodca{Win::Information, designed::InformationCloseButton, "МОЛОДЦА !!!"};
inline constexpr Control Spasyba{Win::Rules, designed::RulesCloseButton, "СПАСЫБА"};
// A spot of the game window under the board, where no control stands.
inline constexpr Control Background{Win::Game, {199, 419, 3, 3}, "the window's background"};

// The values down to Restore do something; those from Board on look at the result. Each reads only
// some of the fields of Step, and the function below that makes the step fills those.
enum class Op {
    Press,
    Keys,
    Close,
    CloseBox,
    StartAnotherProgram,
    SwitchTo,
    Resize,
    DeclineActivations,
    Drag, // and the window is seen moved so far
    Turn,
    Minimise,
    Restore,
    // What must be seen.
    Board,      // the figure and the round's items, waited for
    BoardStays, // the same, and still after a pause: no round dealt behind the player's back
    KeysIn,     // the window that has the keys
    Hidden,     // the window is not shown
    Shown,
    Outer,     // the window's outer rectangle, scaled
    Client,    // the window's client as large as designed, scaled
    Cue,       // the one control of the game window that wears the focus cue
    Above,     // the window stands above the other
    TaskBar,   // only the game window has an entry of its own
    Ended,     // the program ended with status 0
    ScrollBar, // the window shows the scroll bar, horizontal or vertical
    Bars,      // the navy bars along the board, every pixel of their scaled rectangles navy
    NoScrollBars,
    WholeOnScreen,
    Glyphs,        // the arrows' glyphs, scaled by whole pixels
    PlacedAtScale, // the window's outer rectangle where designed and as large, scaled
    ClientScaled,  // the client as large as at 100 %, scaled
    LooksPlain,    // the game window looks as when started with no arguments
    NamesEntry,    // the game window names its desktop entry
    Title,         // every reader of the window's title reads its caption
    TitleInReach,  // enough of the window's title bar to drag it by is on the screen
    Unscrolled,    // the desktop is no larger than the screen
    Icon,          // the window's title bar shows the program's icon
    Heard,         // the last sentence a screen reader was told since the step before
};

// One record serves all operations, and a field that an operation does not read keeps its default.
// Board reads figure and round, Resize reads size, Above reads window and other. The default
// window is the game's, so a function that sets none, such as SeeEnded, still leaves Win::Game
// there.
struct Step {
    Op op = Op::Press;
    Win window = Win::Game;
    Control control{};
    QStringList keys;
    // The top left corner of the figure in designed pixels. An arrow moves it by 25: one step up
    // from {350, 350} is {350, 325}, and a step left from there {325, 325}.
    QPoint figure{designed::FigureHome.first, designed::FigureHome.second};
    // Counted from 0, the round the game starts with; AnyRound asks for none in particular.
    int round = 0;
    QSize size;
    bool horizontal = false;
    // The lower window of SeeAbove.
    Win other = Win::Game;
    QPoint by;
    QString words;
};

// The control brings its window along, so Press(Molodca) acts on the information window without
// naming it.
inline Step Press(Control control) {
    Step step;
    step.op = Op::Press;
    step.window = control.window;
    step.control = control;
    return step;
}
// One entry is one key stroke, with its modifier in front, as in "shift+Tab". The keys go to
// whichever window has them, so a SeeKeysIn should stand before keys meant for a window just
// opened.
inline Step Keys(QStringList keys) {
    Step step;
    step.op = Op::Keys;
    step.keys = keys;
    return step;
}
// The tab stops run from the up arrow: right, down, left, ЗАНОВО, item2, item3, item1, item4,
// item5, the figure, the information button, the rules button. So after a start Tabs(5) ends on
// item2, Tabs(11) on the information button and Tabs(12) on the rules button; a thirteenth Tab
// comes round to the up arrow.
inline QStringList Tabs(int count) {
    return QStringList(count, "Tab");
}
// The desktop's own way to close a window, where CloseBox clicks the box in its title bar. A
// driver may make them the same, as the browser's does. Closing the game window ends the program
// even with the others open.
inline Step Close(Win window) {
    Step step;
    step.op = Op::Close;
    step.window = window;
    return step;
}
inline Step CloseBox(Win window) {
    Step step;
    step.op = Op::CloseBox;
    step.window = window;
    return step;
}
// The other program is expected to take the keys; rows check it with SeeKeysIn(Other) before they
// switch back, or the switch would prove nothing.
inline Step StartAnotherProgram() {
    Step step;
    step.op = Op::StartAnotherProgram;
    step.window = Win::Other;
    return step;
}
// What must follow depends on where the keys come from. Switching to the game from its information
// or rules window deals a round. Switching from another program deals none, unless one of the
// game's windows was closed in the meantime and left a round waiting.
inline Step SwitchTo(Win window) {
    Step step;
    step.op = Op::SwitchTo;
    step.window = window;
    return step;
}
// The client area's new size in designed pixels; 0 keeps that side as designed.
inline Step Resize(Win window, int width, int height) {
    // Resize(Game, 300, 0) narrows the game window and keeps its height, Resize(Game, 0, 300)
    // shortens it and keeps its width, so that each scroll bar can be tried by itself.
    Step step;
    step.op = Op::Resize;
    step.window = window;
    step.size = {width, height};
    return step;
}
// By screen pixels.
inline Step Drag(Win window, int dx, int dy) {
    // Unlike the boxes of controls, this distance is not scaled: at 300 % a drag by 30 and 45
    // moves the window by 10 and 15 designed pixels.
    Step step;
    step.op = Op::Drag;
    step.window = window;
    step.by = {dx, dy};
    return step;
}
// Swaps the screen's width and height while the game runs, so windows may find themselves beyond
// the new lower edge.
inline Step Turn() {
    Step step;
    step.op = Op::Turn;
    return step;
}
// Must come before the activations it is meant for; its row puts it first, before a window is
// opened. From then on the desktop is to mark a window that asks for the keys instead of giving
// them.
inline Step DeclineActivations() {
    Step step;
    step.op = Op::DeclineActivations;
    return step;
}
// Minimising the game window is expected to take the information and rules windows along; the rows
// look for each of them with SeeHidden.
inline Step Minimise(Win window) {
    Step step;
    step.op = Op::Minimise;
    step.window = window;
    return step;
}
// The game is to come back with the windows it took along, in their order, with the keys in the
// window that had them and with the same round on the board.
inline Step Restore(Win window) {
    Step step;
    step.op = Op::Restore;
    step.window = window;
    return step;
}
// A round past the known ones: only the figure is looked for.
constexpr int AnyRound = -1;

// Passes as soon as the board looks as asked, so it also serves to wait for an action to finish
// before the next step. A new round puts the figure back at {350, 350}, which is why that is the
// default: after a step up and a press of ЗАНОВО, SeeBoard(1) needs no figure.
inline Step SeeBoard(int round, QPoint figure = {350, 350}) {
    Step step;
    step.op = Op::Board;
    step.figure = figure;
    step.round = round;
    return step;
}
// For the places where one round too many would be the mistake. After a click that must deal one
// round, SeeBoard(1) could pass just before a second deal, while this looks again after a pause.
// It costs that pause, so rows use it mostly at their end or where nothing may have changed.
inline Step SeeBoardStays(int round, QPoint figure = {350, 350}) {
    Step step;
    step.op = Op::BoardStays;
    step.figure = figure;
    step.round = round;
    return step;
}
// Also makes the steps wait for each other: Keys names no window, so without this a key meant for
// a window just opened could reach the one before it. With Win::Other it asks that none of the
// program's windows has the keys.
inline Step SeeKeysIn(Win window) {
    Step step;
    step.op = Op::KeysIn;
    step.window = window;
    return step;
}
// Holds for a window that was closed or went with the minimised game, and also for one not opened
// yet, as the row on the game window coming up alone asks.
inline Step SeeHidden(Win window) {
    Step step;
    step.op = Op::Hidden;
    step.window = window;
    return step;
}
// Asks nothing about the keys, so it suits a window that is open behind another, such as the rules
// window restored together with the game.
inline Step SeeShown(Win window) {
    Step step;
    step.op = Op::Shown;
    step.window = window;
    return step;
}
// The game window's arrows, or the rules window's.
inline Step SeeGlyphs(Win window = Win::Game) {
    Step step;
    step.op = Op::Glyphs;
    step.window = window;
    return step;
}
// Used in the rows at 125, 150 and 200 %. It needs a desktop that lets a program place its own
// windows, which is why Placed, MutterPlaces and KWinPlaces go with it.
inline Step SeePlacedAtScale(Win window) {
    Step step;
    step.op = Op::PlacedAtScale;
    step.window = window;
    return step;
}
// Takes the client at 100 % as its measure and not the designed size, as SeeClient does. So it can
// be asked of a desktop whose frame leaves the client another size than designed, such as KWin on
// X11.
inline Step SeeClientScaled(Win window) {
    Step step;
    step.op = Op::ClientScaled;
    step.window = window;
    return step;
}
// The whole window with its frame, both place and size; SeeClient looks only at the size inside
// the frame. A desktop with an unusual frame can pass one and not the other.
inline Step SeeOuter(Win window) {
    Step step;
    step.op = Op::Outer;
    step.window = window;
    return step;
}
inline Step SeeClient(Win window) {
    Step step;
    step.op = Op::Client;
    step.window = window;
    return step;
}
// By its name in the game window: the four arrows, "item1" … "item5" and "figure".
inline Step SeeCue(const char *control) {
    // Only the name is filled in and the box stays empty: the cue is looked for by name among all
    // the controls of the game window, since just one of them may wear it. ЗАНОВО can be asked for
    // as well.
    Step step;
    step.op = Op::Cue;
    step.control = {Win::Game, {}, control};
    return step;
}
// Compares two windows; the order of all three takes two steps, such as SeeAbove(Rules,
// Information) and SeeAbove(Information, Game).
inline Step SeeAbove(Win upper, Win lower) {
    Step step;
    step.op = Op::Above;
    step.window = upper;
    step.other = lower;
    return step;
}
inline Step SeeOnlyTheGameInTheTaskBar() {
    Step step;
    step.op = Op::TaskBar;
    return step;
}
inline Step SeeEnded() {
    Step step;
    step.op = Op::Ended;
    return step;
}
// True asks for the bar that scrolls sideways, as after Resize(Game, 300, 0), and false for the
// one that scrolls up and down.
inline Step SeeScrollBar(Win window, bool horizontal) {
    Step step;
    step.op = Op::ScrollBar;
    step.window = window;
    step.horizontal = horizontal;
    return step;
}
inline Step SeeNoScrollBars(Win window) {
    Step step;
    step.op = Op::NoScrollBars;
    step.window = window;
    return step;
}
// Stricter than SeeTitleInReach: no part of the window may lie outside. Rows ask it of windows
// that have just opened, or where the game itself chose the size and place.
inline Step SeeWholeOnScreen(Win window) {
    Step step;
    step.op = Op::WholeOnScreen;
    step.window = window;
    return step;
}
// For windows that the player has dragged away or a turned screen has cut off: they need not be
// whole, but it must be possible to drag them back.
inline Step SeeTitleInReach(Win window) {
    Step step;
    step.op = Op::TitleInReach;
    step.window = window;
    return step;
}
// Asked both before and after the phone is turned, as a window dragged far down could otherwise
// stretch the desktop beyond the screen.
inline Step SeeUnscrolled() {
    Step step;
    step.op = Op::Unscrolled;
    return step;
}
// Where the two bars meet no seam shows, and no blended edge.
inline Step SeeSolidBars() {
    // Matters most at scales such as 110 and 150 %, where an edge can fall between two screen
    // pixels and would be blended if it were not rounded.
    Step step;
    step.op = Op::Bars;
    return step;
}
// Its row starts the program with arguments Qt itself would take: -reverse would mirror the
// layout, -stylesheet would repaint it, and -platform offscreen would show no window at all. A
// plain look means that none of them had an effect.
inline Step SeeLooksPlain() {
    Step step;
    step.op = Op::LooksPlain;
    return step;
}
inline Step SeeNamesItsEntry() {
    Step step;
    step.op = Op::NamesEntry;
    return step;
}
inline Step SeeTitle(Win window) {
    Step step;
    step.op = Op::Title;
    step.window = window;
    return step;
}
inline Step SeeIcon(Win window) {
    Step step;
    step.op = Op::Icon;
    step.window = window;
    return step;
}
// Only the last sentence counts, so a run of several presses before it is judged by what was said
// after the final one.
inline Step SeeHeard(QString words) {
    Step step;
    step.op = Op::Heard;
    step.words = std::move(words);
    return step;
}

// The round of told.json played by keys alone, from the focus on the up arrow: Tab and Shift+Tab
// walk to each button, Space presses it, and after each run of presses a screen reader was last
// told its sentence.
inline std::vector<Step> ToldRound() {
    // Table calls this while it is initialised, as the program starts. A file that cannot be
    // opened therefore stops all the cases and not just this one.
    QFile file(TOLD_JSON);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", TOLD_JSON);
    // The letters stand in the tab order of their buttons: up, right, down, left, ЗАНОВО. A
    // letter's index is thus its number of Tabs from the up arrow, 0 for U and 4 for Z. The order
    // must change whenever the tab order of the window does.
    const QString order = "URDLZ";
    // Where the focus stands now, as an index into order. It is kept from run to run, since a
    // press leaves the focus on its button, and 0 is the up arrow, which has the focus when the
    // game starts.
    qsizetype focus = 0;
    std::vector<Step> steps;
    for (const QJsonValue run : QJsonDocument::fromJson(file.readAll())["round"].toArray()) {
        QStringList keys;
        for (const QChar press : run["presses"].toString()) {
            // Each press must be one of the five letters; another would give -1, which is no
            // button.
            const qsizetype to = order.indexOf(press);
            // At most one of the two loops runs. With the focus at 0, the presses "RZ" give Tab,
            // space, then three Tabs and space, and leave the focus at 4; a "U" in the next run
            // then gives four shift+Tab and space. A repeated letter adds only another space.
            for (; focus < to; ++focus)
                keys << "Tab";
            for (; focus > to; --focus)
                keys << "shift+Tab";
            keys << "space";
        }
        // A whole run goes as one step, so that the sentence looked for next is the last one told
        // since the run began.
        steps.push_back(Keys(keys));
        steps.push_back(SeeHeard(run["told"].toString()));
    }
    return steps;
}

// The desktops where a case is not applicable.
struct Exception {
    // A case may have several exceptions, each with its own reason; a desktop that none of them
    // names plays the case.
    std::vector<Desktop> desktops;
    const char *reason;
};

// The rows of Table fill these members by position, so their order must stay as it is and a new
// one belongs at the end, with a default. A row that needs a late member must write out those
// before it: the phone rows give {} for the arguments and {} for the locale to reach touch.
struct Case {
    const char *name;
    std::vector<Step> steps;
    std::vector<Exception> exceptions = {};
    // In percent. Steps keep their designed pixels at each scale, so the same list of steps can
    // serve several.
    int scale = 100;
    // Screen pixels, not scaled ones. Most rows at a larger scale enlarge this default along with
    // it, to keep the same room for the windows: 1280 × 1024 at 125 % becomes 1600 × 1280, and at
    // 110 % 1408 × 1126, with the fraction of 1126.4 dropped.
    QSize screen{1280, 1024};
    QStringList arguments = {};
    QString locale = {};
    bool touch = false;
};

constexpr Win Game = Win::Game, Information = Win::Information, Rules = Win::Rules,
              Other = Win::Other;
constexpr Desktop X11 = Desktop::X11Openbox, Sway = Desktop::Sway, Mutter = Desktop::Mutter,
                  WineVirtual = Desktop::WineVirtual, WineOpenbox = Desktop::WineOpenbox,
                  X11Bare = Desktop::X11Bare, WineShell = Desktop::WineShell,
                  Chromium = Desktop::Chromium, Firefox = Desktop::Firefox, KWin = Desktop::KwinWl,
                  KWinX11 = Desktop::KwinX11;

inline Exception NotApplicable(std::vector<Desktop> desktops, const char *reason) {
    return {std::move(desktops), reason};
}
// Spares the braces where a reason holds for one desktop alone; it makes a list of one for the
// other function.
inline Exception NotApplicable(Desktop desktop, const char *reason) {
    return NotApplicable(std::vector{desktop}, reason);
}

// Where a scale puts the windows, and the screen that holds them whole.
inline std::vector<Step> AtScale() {
    // Opens only the rules window, which lies over the game window, and presses one arrow to show
    // that a click still lands where the control is drawn. The figure is asked for at {350, 325}
    // at each scale, as positions stay in designed pixels.
    return {SeeWholeOnScreen(Game),  SeeGlyphs(),
            SeeKeysIn(Game),         SeeBoard(0),
            SeeNoScrollBars(Game),   Press(Up),
            SeeBoard(0, {350, 325}), Press(OpenRules),
            SeeKeysIn(Rules),        SeeWholeOnScreen(Rules),
            SeeNoScrollBars(Rules)};
}

inline constexpr const char *WholeScales =
    "Qt 6.4 draws Wayland windows at whole scales only and the compositor shrinks the picture; "
    "mutter 43 has scales between whole ones only with its experimental scale-monitor-framebuffer";
// For the rows that look at glyphs, bars and scroll bars at a scale between whole ones, where a
// picture shrunk by the compositor is no longer made of whole pixels.
inline const Exception WholeScalesOnly = NotApplicable({Sway, Mutter, KWin}, WholeScales);
// For the rows that measure only the client's size: they leave Sway out through Placed already,
// and KWin does play them.
inline const Exception MutterWholeScalesOnly = NotApplicable(Mutter, WholeScales);

// Goes with the rows in which a window of the game is closed after another program had the keys.
// Where no other program comes between, openbox under Wine plays the return of the keys like the
// other desktops.
inline const Exception WineOpenboxHandOff = NotApplicable(
    WineOpenbox, "Wine 8 asks openbox for no window when a program activates one of its own: "
                 "none was asked for as the information window went, and openbox gives the "
                 "keys to the window it focused last, the other program's");
inline const Exception WineOpenboxFrame = NotApplicable(
    WineOpenbox, "Wine places the client where Windows would and openbox frames it with its own "
                 "frame, 1 px at the sides, 20 above and 5 below, which a Windows program cannot "
                 "know: at 100 % the window stands 3 px right and down, 6 px narrower, 2 px "
                 "shorter");

// Names Sway alone. A row that checks where a window stands lists MutterPlaces and KWinPlaces
// beside it, while the rows on the client's scaled size take Placed without them.
inline const Exception Placed =
    NotApplicable(Sway, "sway places the windows: a Wayland program does not place its own");
inline const Exception MutterPlaces =
    NotApplicable(Mutter, "mutter places the windows: a Wayland program does not place its own");
inline const Exception KWinPlaces = NotApplicable(
    KWin, "KWin places the windows: a Wayland program does not place its own; nor does KWin 5.27 "
          "tell it how tall its title bar is (xdg-decoration says only that the server decorates, "
          "the first configure asks 0 × 0), so the game window, a client of 552 × 440 inside "
          "the classic frame's guess, comes out 552 × 477 outside, under a 37 px title bar with "
          "no side borders");

inline const Exception Unframed = NotApplicable(
    X11Bare, "no window manager frames the windows: a window's outer rectangle is its client");
// This and the next two belong to the row on the designed client size. On these desktops the outer
// rectangle is the one that is kept, so the client gets whatever their frame leaves of it.
inline const Exception ClientInsideItsFrame =
    NotApplicable(X11, "the window keeps its designed outer rectangle inside openbox's frame, "
                       "thinner than the classic one");
inline const Exception ClientInsideKWinsFrame =
    NotApplicable(KWinX11, "the window keeps its designed outer rectangle inside KWin's frame, "
                           "with no side borders and a taller title bar than the classic one");
inline const Exception ClientInsideQtsFrame =
    NotApplicable(Mutter, "mutter leaves the frame to Qt, which draws one thinner than the "
                          "classic one inside the window's designed outer rectangle");
// A row with Close, CloseBox, SwitchTo, StartAnotherProgram or Minimise needs this or another
// exception that names X11Bare. Rows that only press controls and keys do without it, since the
// program focuses its windows itself there.
inline const Exception NoWindowManager = NotApplicable(
    X11Bare, "no window manager: nothing but the program switches, closes or minimises a window");

inline const Exception NoMinimise = NotApplicable(Sway, "sway has no minimise and no task bar");
// Only for the rows that bring the game back with Restore; the row on task-bar entries gives the
// same desktop its own reason.
inline const Exception NoTaskBarToRestoreFrom =
    NotApplicable(WineVirtual, "Wine's virtual desktop without its shell has no task bar");
inline const Exception WineOpenboxMapsWithTheKeys = NotApplicable(
    WineOpenbox, "Wine 8 maps the windows that come back with no word to openbox that they are "
                 "not to take the keys, and asks openbox for no window when the program gives the "
                 "keys back: openbox gives them to the last one mapped");
// Left out of the row that minimises the game window alone, which these two desktops do play: only
// the other windows' going along depends on the program being told.
inline const Exception NotToldOfTheMinimise =
    NotApplicable({Mutter, KWin}, "xdg-shell tells a program nothing of its window minimised by "
                                  "the compositor: the game cannot take the others along");

// The windows open with room for their clients.
inline std::vector<Step> WithoutScrollBars() {
    // Waiting for the keys first makes sure that a window is up before its scroll bars are looked
    // for; one that has not appeared yet would show none and pass. The rules window is opened from
    // the game window with the information window still open.
    return {SeeNoScrollBars(Game),        Press(OpenInformation), SeeKeysIn(Information),
            SeeNoScrollBars(Information), Press(OpenRules),       SeeKeysIn(Rules),
            SeeNoScrollBars(Rules)};
}

inline const Exception OuterScaled =
    NotApplicable(X11, "Qt scales the outer rectangle, and openbox's unscaled frame comes off the "
                       "client");

// A page's windows live in the page: what only a desktop's own windows have, the browsers say why
// not.
inline Exception InBrowsers(const char *reason) {
    // Gives both browsers one reason, for what follows from the game being a page and not from
    // either of them.
    return NotApplicable({Chromium, Firefox}, reason);
}
inline const auto PageNoEntry = InBrowsers("a page has no desktop entry");
inline const auto PageNoLocale = InBrowsers("a page's title is the browser's, in any locale");
inline const auto PageNoArguments = InBrowsers("a page has no command line");
inline const auto PageInOneTab = InBrowsers("a page's windows live in its one tab");
inline const auto PageNoResize = InBrowsers("a page's windows have no frame to resize by");
inline const auto PageFocusesItsOwn =
    InBrowsers("the page moves the keys among its own windows, which the browser never declines");
inline const auto PageRaisesToReach =
    InBrowsers("a page has no task bar: a window the game window covers is reached by dragging "
               "the game window aside, which raises it above the information window");

// The box is where the figure stands at the start of a round, so pressing it is only good before
// the figure has moved. Its cue is looked for as "figure" and not by the name given here.
inline constexpr Control Figure{Win::Game, {350, 350, 25, 25}, "Человечек"};
// The place of the item in the first round, the only one in which a row presses it.
inline constexpr Control FirstItem{Win::Game, {0, 0, 25, 25}, "item1"};
// A spot of the desktop, above and left of the game window, where no window of the program stands.
inline constexpr Control DesktopSpot{Win::Game, {-200, -200, 3, 3}, "the desktop"};
// A spot of the information window's client where no control stands.
inline constexpr Control InformationBackground{
    Win::Information, {246, 37, 3, 3}, "the information window's background"};

// A row that drags a title bar needs both, and takes them by index because an array cannot be
// spread into its list of exceptions.
inline const Exception DriverDrags[] = {
    NotApplicable(Sway, "the sway driver presses controls by keys, through wtype: it has no "
                        "pointer to drag a title bar with"),
    NotApplicable(X11Bare, "with no window manager the windows have no title bar")};
inline const Exception OnAPhone =
    NotApplicable({X11, Sway, Mutter, WineVirtual, WineOpenbox, X11Bare, WineShell},
                  "a phone's screen and touch are the browsers'");

// Whatever the screen and the scale, every window stands whole on the work area and takes the
// keys, also where it was made smaller to fit.
inline Case WholeOnWorkArea(const char *name, int scale, QSize screen,
                            std::vector<Exception> more = {}) {
    // Rows made here all check places, so they leave out the compositors that place windows
    // themselves.
    std::vector<Exception> exceptions{
        Placed, MutterPlaces, KWinPlaces,
        InBrowsers("the page fits the part of the desktop its windows stand on into the "
                   "viewport, as the phone's row plays")};
    exceptions.insert(exceptions.end(), more.begin(), more.end());
    // Played by keys alone, so that it does not depend on a button being in view in a window made
    // smaller. From the up arrow, eleven Tabs reach the information button, Space opens the window
    // and Space again presses its own button. The keys come back to the button that opened it, so
    // a single Tab then reaches the rules button.
    return {name,
            {SeeWholeOnScreen(Game), SeeKeysIn(Game), Keys(Tabs(11) << "space"),
             SeeKeysIn(Information), SeeWholeOnScreen(Information), Keys({"space"}),
             SeeHidden(Information), SeeKeysIn(Game), Keys({"Tab", "space"}), SeeKeysIn(Rules),
             SeeWholeOnScreen(Rules)},
            exceptions,
            scale,
            screen};
}

// Each row counts on a fresh start: round 0, the figure at {350, 350}, the focus on the up arrow
// and the other two windows closed. Its round numbers follow from the deals its own steps cause.
// ЗАНОВО deals one, and so does the game window when it gets the keys back from its information or
// rules window. So a row that opens and closes both windows in turn asks for round 1 and then 2,
// and a step put in between may shift the numbers after it.
inline const std::vector<Case> Table = {
    {"the game window comes up with the keys, the first round and the cue on the up arrow",
     {SeeKeysIn(Game), SeeBoardStays(0), SeeCue("Вверх")}},

    {"each window opens where it was designed",
     {SeeOuter(Game), Press(OpenInformation), SeeKeysIn(Information), SeeOuter(Information),
      Press(OpenRules), SeeKeysIn(Rules), SeeOuter(Rules)},
     {WineOpenboxFrame, Placed, MutterPlaces, KWinPlaces, Unframed}},

    {"each window's client is as large as designed",
     {SeeClient(Game), Press(OpenInformation), SeeKeysIn(Information), SeeClient(Information),
      Press(OpenRules), SeeKeysIn(Rules), SeeClient(Rules)},
     {ClientInsideItsFrame, ClientInsideKWinsFrame, ClientInsideQtsFrame}},

    {"the game window names its desktop entry",
     {SeeNamesItsEntry()},
     {NotApplicable({WineVirtual, WineOpenbox, WineShell},
                    "Windows finds a program's entry by its executable"),
      PageNoEntry}},

    {"each window's title bar shows the program's icon, found by its desktop entry",
     {SeeIcon(Game), Press(OpenInformation), SeeKeysIn(Information), SeeIcon(Information),
      Press(OpenRules), SeeKeysIn(Rules), SeeIcon(Rules)},
     {NotApplicable({X11, KWinX11}, "on X11 the frame shows the icon each window gives itself "
                                    "(_NET_WM_ICON), its form's own, not the program's"),
      NotApplicable(Sway, "sway 1.7 draws no icon in its title bars"),
      NotApplicable(Mutter, "mutter 43 leaves the title bar to Qt, which draws each "
                            "window's own icon there, its form's, not the program's"),
      Unframed,
      NotApplicable({WineVirtual, WineOpenbox, WineShell},
                    "Windows takes a window's icon from the program, not from a desktop entry"),
      PageNoEntry}},

    {"arrow clicks step the figure and the edges stop it",
     {Press(Right), Press(Down), SeeBoardStays(0), Press(Up), SeeBoard(0, {350, 325}), Press(Left),
      SeeBoard(0, {325, 325})}},

    {"ЗАНОВО deals the next round", {Press(Restart), SeeBoardStays(1)}},

    {"Tab walks the tab stops in order and Space presses them",
     {Keys({"space"}),
      SeeBoard(0, {350, 325}),
      Keys({"Tab", "Tab", "space"}),
      SeeBoard(0),
      Keys({"Tab", "space"}),
      SeeBoard(0, {325, 350}),
      Keys({"shift+Tab", "shift+Tab", "space"}),
      SeeBoard(0),
      Keys({"Tab", "Tab", "Tab", "space"}),
      SeeBoard(1),
      Keys({"Tab"}),
      SeeCue("item2"),
      Keys({"Tab"}),
      SeeCue("item3"),
      Keys({"Tab"}),
      SeeCue("item1"),
      Keys({"Tab"}),
      SeeCue("item4"),
      Keys({"Tab"}),
      SeeCue("item5"),
      Keys({"Tab"}),
      SeeCue("figure"),
      Keys({"Tab", "space"}),
      SeeKeysIn(Information),
      Keys({"space"}),
      SeeKeysIn(Game),
      SeeBoard(2),
      Keys({"Tab", "space"}),
      SeeKeysIn(Rules),
      Keys({"space"}),
      SeeKeysIn(Game),
      Keys({"Tab", "space"}),
      SeeBoard(AnyRound, {350, 325})}},

    {"the arrow keys walk every control, panels too, and never step the figure; Enter presses",
     {Keys({"space"}), SeeBoard(0, {350, 325}), Keys({"Right", "Right"}),
      SeeBoardStays(0, {350, 325}), Keys({"space"}), SeeBoard(0),
      Keys({"Down", "Down", "Return", "space", "shift+Tab", "space"}), SeeBoard(0, {325, 350}),
      Keys({"Tab", "Return"}), SeeBoardStays(1)}},

    {"the information window opens by keyboard and its button closes it with a new round",
     {Keys(Tabs(11) << "space"), SeeKeysIn(Information), Keys({"space"}), SeeHidden(Information),
      SeeKeysIn(Game), SeeBoardStays(1)}},

    {"the rules window opens by keyboard and its button closes it with a new round",
     {Keys(Tabs(12) << "space"), SeeKeysIn(Rules), Keys({"space"}), SeeHidden(Rules),
      SeeKeysIn(Game), SeeBoardStays(1)}},

    {"each window closes by its button and the desktop's close, a round on each return",
     {Press(Up),          Press(OpenInformation), SeeKeysIn(Information),
      Press(Molodca),     SeeHidden(Information), SeeKeysIn(Game),
      SeeBoard(1),        Press(OpenRules),       SeeKeysIn(Rules),
      Close(Rules),       SeeHidden(Rules),       SeeKeysIn(Game),
      SeeBoard(2),        Press(OpenInformation), SeeKeysIn(Information),
      Close(Information), SeeHidden(Information), SeeKeysIn(Game),
      Press(OpenRules),   Press(Spasyba),         SeeKeysIn(Game)},
     {NoWindowManager}},

    {"a window closed by its close box opens again and closes again",
     {Press(OpenRules), SeeKeysIn(Rules), CloseBox(Rules), SeeHidden(Rules), SeeKeysIn(Game),
      SeeBoard(1), Press(OpenRules), SeeKeysIn(Rules), SeeGlyphs(Rules), Press(Spasyba),
      SeeHidden(Rules), SeeKeysIn(Game), SeeBoardStays(2)},
     {NoWindowManager}},

    {"a click on the game window deals one round and leaves the rules window open",
     {Press(OpenRules), SeeKeysIn(Rules), Press(Background), SeeKeysIn(Game), SeeBoardStays(1),
      SeeAbove(Game, Rules)}},

    {"a covered window stays covered when its button is pressed again",
     {Press(OpenInformation), SeeKeysIn(Information), Press(Background), SeeKeysIn(Game),
      SeeBoard(1), SeeAbove(Game, Information), Press(OpenInformation), SeeAbove(Game, Information),
      SeeKeysIn(Game), SeeBoardStays(1)}},

    {"both other windows open, the rules window on top hidden: the information window takes "
     "the keys, no round",
     {Press(OpenRules), SeeKeysIn(Rules), SwitchTo(Game), SeeBoard(1), Press(OpenInformation),
      SeeKeysIn(Information), SwitchTo(Rules), SeeKeysIn(Rules), SeeAbove(Rules, Information),
      SeeAbove(Information, Game), Press(Spasyba), SeeHidden(Rules), SeeKeysIn(Information),
      SeeBoardStays(1)},
     {NoWindowManager, PageRaisesToReach}},

    {"both other windows open, the information window on top hidden: the rules window takes "
     "the keys, no round",
     {Press(OpenInformation), SeeKeysIn(Information), SwitchTo(Game), SeeBoard(1), Press(OpenRules),
      SeeKeysIn(Rules), SwitchTo(Information), SeeKeysIn(Information), SeeAbove(Information, Rules),
      SeeAbove(Rules, Game), Press(Molodca), SeeHidden(Information), SeeKeysIn(Rules),
      SeeBoardStays(1)},
     {NoWindowManager, PageRaisesToReach}},

    {"another program in between: the game gets the keys back with the next round",
     {Press(OpenInformation), SeeKeysIn(Information), StartAnotherProgram(), SeeKeysIn(Other),
      SwitchTo(Information), SeeKeysIn(Information), Press(Molodca), SeeHidden(Information),
      SeeKeysIn(Game), SeeBoardStays(1), Keys({"space"}), SeeKeysIn(Information)},
     {WineOpenboxHandOff, NoWindowManager}},

    {"another program in between, then the information window's button by Space: the game gets "
     "the keys back with the next round",
     {Press(OpenInformation), SeeKeysIn(Information), StartAnotherProgram(), SeeKeysIn(Other),
      SwitchTo(Information), SeeKeysIn(Information), Keys({"space"}), SeeHidden(Information),
      SeeKeysIn(Game), SeeBoardStays(1)},
     {WineOpenboxHandOff, NoWindowManager}},

    {"another program in between, where the desktop only marks the game: the round waits",
     {DeclineActivations(), Press(OpenInformation), SeeKeysIn(Information), StartAnotherProgram(),
      SeeKeysIn(Other), SwitchTo(Information), SeeKeysIn(Information), Press(Molodca),
      SeeHidden(Information), SeeKeysIn(Other), SeeBoardStays(0), SwitchTo(Game), SeeKeysIn(Game),
      SeeBoardStays(1)},
     {NotApplicable(X11, "openbox always lets a program focus its own window"),
      NotApplicable(Mutter, "mutter 43 focuses a window asked for with a token of the player's "
                            "input and marks it only when the token is not one: the driver has "
                            "no way to make it decline"),
      NotApplicable({WineVirtual, WineShell},
                    "Wine's desktop always lets a program focus its own window"),
      NotApplicable(X11Bare, "with no window manager the program focuses its windows itself"),
      NotApplicable(KWin, "at KWin's extreme focus-stealing prevention the game, asking with the "
                          "information window's token, still got the keys: KWin 5.27 puts a "
                          "Wayland program's own activation through no such check"),
      NotApplicable(KWinX11, "at KWin's extreme focus-stealing prevention the game window still "
                             "took the focus from the information window, its own, and dealt "
                             "the round"),
      NotApplicable(WineOpenbox,
                    "Wine 8 reports the game window active as the information window goes, "
                    "while openbox gives the keys to the other program, and on the switch back "
                    "sends only WM_MOUSEACTIVATE, which Windows sends to an inactive window alone"),
      PageFocusesItsOwn}},

    {"closing the game window ends the program while the others are open",
     {Press(OpenInformation), Press(OpenRules), SeeShown(Information), SeeKeysIn(Rules),
      Close(Game), SeeEnded()},
     {NoWindowManager}},

    {"only the game window has a task-bar entry, also when the others are shown again",
     {Press(OpenInformation), Press(OpenRules), SeeOnlyTheGameInTheTaskBar(), Close(Rules),
      Close(Information), SeeKeysIn(Game), Press(OpenInformation), Press(OpenRules),
      SeeOnlyTheGameInTheTaskBar()},
     {NotApplicable(Sway, "sway has no task bar"),
      NotApplicable(Mutter, "mutter without GNOME Shell has no task bar"), NoWindowManager,
      NotApplicable(WineVirtual, "Wine's virtual desktop without its shell has no task bar"),
      NotApplicable(WineShell, "Wine's shell draws its task bar itself and the driver reads no "
                               "entries from it: the minimise row restores the game from the "
                               "first"),
      PageInOneTab}},

    {"the program takes no arguments of the toolkit's",
     {SeeLooksPlain()},
     {PageNoArguments},
     100,
     {1280, 1024},
     {"-reverse", "-style", "windows", "-stylesheet", STYLE_SHEET, "-platform", "offscreen"}},

    {"narrowed only, the game window scrolls sideways and deals no round",
     {SeeBoard(0), Resize(Game, 300, 0), SeeScrollBar(Game, true), SeeKeysIn(Game),
      SeeBoardStays(0)},
     {PageNoResize}},

    {"shortened only, the game window scrolls up and down and deals no round",
     {SeeBoard(0), Resize(Game, 0, 300), SeeScrollBar(Game, false), SeeKeysIn(Game),
      SeeBoardStays(0)},
     {PageNoResize}},

    {"at 125 %", AtScale(), {WholeScalesOnly}, 125, {1600, 1280}},
    {"at 125 %, the game window where designed and as large, scaled",
     {SeePlacedAtScale(Game)},
     {Placed, MutterPlaces, KWinPlaces, Unframed, WineOpenboxFrame},
     125,
     {1600, 1280}},
    {"at 125 %, the game window's client as large as at 100 %, scaled",
     {SeeClientScaled(Game)},
     {Placed, OuterScaled, MutterWholeScalesOnly},
     125,
     {1600, 1280}},
    {"at 150 %, on a 1920 × 1080 screen", AtScale(), {WholeScalesOnly}, 150, {1920, 1080}},
    {"at 150 %, the game window where designed and as large, scaled",
     {SeePlacedAtScale(Game)},
     {Placed, MutterPlaces, KWinPlaces, Unframed, WineOpenboxFrame,
      NotApplicable(WineShell, "the shell's task bar takes the bottom 28 px of the 1920 × 1080 "
                               "screen, which the game window at its designed place reaches "
                               "into by 12: it stands moved up above it")},
     150,
     {1920, 1080}},
    {"at 150 %, the game window's client as large as at 100 %, scaled",
     {SeeClientScaled(Game)},
     {Placed, OuterScaled, MutterWholeScalesOnly},
     150,
     {1920, 1080}},
    {"at 150 %, the navy bars meet edge to edge",
     {SeeSolidBars()},
     {WholeScalesOnly},
     150,
     {1920, 1080}},
    // A browser zooms by these steps too, which a display's scale seldom takes.
    {"at 110 %", AtScale(), {}, 110, {1408, 1126}},
    {"at 110 %, the game window's bars solid and its client as large as at 100 %, scaled",
     {SeeSolidBars(), SeeClientScaled(Game)},
     {},
     110,
     {1408, 1126}},
    {"at 175 %", AtScale(), {}, 175, {2240, 1792}},
    {"at 175 %, the game window's bars solid and its client as large as at 100 %, scaled",
     {SeeSolidBars(), SeeClientScaled(Game)},
     {},
     175,
     {2240, 1792}},
    {"at 200 %", AtScale(), {}, 200, {2560, 2048}},
    {"at 200 %, the game window where designed and as large, scaled",
     {SeePlacedAtScale(Game)},
     {Placed, MutterPlaces, KWinPlaces, Unframed, WineOpenboxFrame},
     200,
     {2560, 2048}},
    {"at 200 %, the game window's client as large as at 100 %, scaled",
     {SeeClientScaled(Game)},
     {Placed, OuterScaled},
     200,
     {2560, 2048}},

    WholeOnWorkArea("at 100 % on 800 × 600, every window whole on the work area", 100, {800, 600}),
    WholeOnWorkArea("at 125 % on 800 × 600, every window whole on the work area", 125, {800, 600}),
    WholeOnWorkArea("at 150 % on 800 × 600, every window whole on the work area", 150, {800, 600}),
    WholeOnWorkArea("at 200 % on 800 × 600, every window whole on the work area", 200, {800, 600}),
    WholeOnWorkArea("at 100 % on 1280 × 1024, every window whole on the work area", 100,
                    {1280, 1024}),
    WholeOnWorkArea("at 125 % on 1280 × 1024, every window whole on the work area", 125,
                    {1280, 1024}),
    WholeOnWorkArea("at 150 % on 1280 × 1024, every window whole on the work area", 150,
                    {1280, 1024}),
    WholeOnWorkArea("at 200 % on 1280 × 1024, every window whole on the work area", 200,
                    {1280, 1024}),
    WholeOnWorkArea("at 100 % on 1920 × 1080, every window whole on the work area", 100,
                    {1920, 1080}),
    WholeOnWorkArea("at 125 % on 1920 × 1080, every window whole on the work area", 125,
                    {1920, 1080}),
    WholeOnWorkArea("at 150 % on 1920 × 1080, every window whole on the work area", 150,
                    {1920, 1080}),
    WholeOnWorkArea("at 200 % on 1920 × 1080, every window whole on the work area", 200,
                    {1920, 1080}),

    {"the game window comes up alone; Space presses the focused arrow as a click does, and a "
     "click leaves the focus on the arrow clicked",
     {SeeShown(Game), SeeHidden(Information), SeeHidden(Rules), Keys({"Right", "Right", "Right"}),
      Keys({"space"}), SeeBoard(0, {325, 350}), Press(Up), SeeBoard(0, {325, 325}),
      SeeCue("Вверх")}},

    {"a click on the desktop leaves the program; a click back on the game window deals nothing "
     "and the keys are where they were",
     {Press(Left), SeeBoard(0, {325, 350}), Press(DesktopSpot), SeeKeysIn(Other), Press(Background),
      SeeKeysIn(Game), SeeBoardStays(0, {325, 350}), Keys({"space"}), SeeBoard(0, {300, 350})},
     {NotApplicable(Sway, "a click on sway's empty desktop leaves the keys where they were"),
      NotApplicable(Mutter, "a click on mutter's empty desktop leaves the keys where they were"),
      NotApplicable({KWin, KWinX11}, "KWin alone draws no desktop: a click on its empty "
                                     "background leaves the keys where they were"),
      NotApplicable(X11Bare, "no window manager: a click on the bare desktop focuses nothing")}},

    {"the arrow keys walk into the panels and out again, wrapping at either end",
     {Keys({"Right", "Right", "Down"}), SeeCue("Влево"), SeeBoardStays(0),
      Keys({"Right", "Right", "Right", "space"}), SeeBoardStays(1), Keys({"Left", "Up"}),
      Keys({"Left", "Left", "Left", "Left"}), SeeCue("Вверх"), Keys({"Up", "space"}),
      SeeKeysIn(Rules)}},

    {"Shift+Tab walks back from where the arrow keys left the focus and wraps; the rules window "
     "hands it back to its button",
     {Keys({"Right", "Right", "Right"}), SeeCue("Влево"), Keys(QStringList(4, "shift+Tab")),
      Keys({"space"}), SeeKeysIn(Rules), Keys({"space"}), SeeHidden(Rules), SeeKeysIn(Game),
      SeeBoard(1), Keys({"Tab", "space"}), SeeBoard(1, {350, 325})}},

    {"the information window deals nothing while it is shown; its button hands the keys back "
     "to the button that opened it",
     {Press(Left), SeeBoard(0, {325, 350}), Press(OpenInformation), SeeKeysIn(Information),
      SeeBoardStays(0, {325, 350}), Keys({"space"}), SeeHidden(Information), SeeKeysIn(Game),
      SeeBoardStays(1), Keys({"space"}), SeeKeysIn(Information)}},

    {"the rules window's own ЗАНОВО deals nothing; СПАСЫБА by Enter deals on the return",
     {Press(Left), SeeBoard(0, {325, 350}), Keys(QStringList(4, "shift+Tab") << "Return"),
      SeeKeysIn(Rules), Keys({"Tab", "Return"}), SeeKeysIn(Rules), SeeBoardStays(0, {325, 350}),
      Keys({"shift+Tab", "Return"}), SeeHidden(Rules), SeeKeysIn(Game), SeeBoardStays(1),
      Keys({"space"}), SeeKeysIn(Rules)}},

    {"a click on a picture gives it the focus and its cue, and collects nothing",
     {Press(FirstItem), SeeCue("item1"), Press(Figure), SeeCue("figure"),
      Keys(QStringList(6, "shift+Tab")), SeeBoardStays(0), Keys({"space"}), SeeBoardStays(1)},
     {NotApplicable(Sway, "the sway driver presses controls by keys, through wtype: it has no "
                          "pointer to click a picture with")}},

    {"another program in between deals nothing: the keys come back where they were",
     {Press(Left), SeeBoard(0, {325, 350}), StartAnotherProgram(), SeeKeysIn(Other), SwitchTo(Game),
      SeeKeysIn(Game), SeeBoardStays(0, {325, 350}), Keys({"space"}), SeeBoard(0, {300, 350})},
     {NoWindowManager}},

    {"switching to a covered information window deals nothing; back on the game window deals",
     {Press(OpenInformation), SeeKeysIn(Information), Press(Background), SeeKeysIn(Game),
      SeeBoard(1), SwitchTo(Information), SeeKeysIn(Information), SeeAbove(Information, Game),
      SeeBoardStays(1), SwitchTo(Game), SeeKeysIn(Game), SeeBoardStays(2)},
     {NoWindowManager,
      NotApplicable(WineVirtual, "Wine's desktop has no task bar and no Alt+Tab to reach a window "
                                 "the game window covers whole"),
      NotApplicable(WineShell, "Wine's shell lists the game window only, and has no Alt+Tab to "
                               "reach a window the game window covers whole")}},

    {"closing the game window ends the game, its windows go, and the page offers to start again "
     "from the first round",
     {Press(Left), Press(OpenRules), SeeKeysIn(Rules), CloseBox(Game), SeeEnded(), SeeHidden(Rules),
      SeeHidden(Game), Keys({"Return"}), SeeKeysIn(Game), SeeBoardStays(0)},
     {NotApplicable(
         {X11, Sway, Mutter, WineVirtual, WineOpenbox, X11Bare, WineShell, KWin, KWinX11},
         "a program that ended starts again from the desktop")}},

    {"the title bar drags its window; the controls move with it and still play, and a click on "
     "the window it uncovers takes the keys without a round",
     {Drag(Game, -280, 30), Press(Up), SeeBoard(0, {350, 325}), Press(OpenInformation),
      SeeKeysIn(Information), Press(Background), SeeKeysIn(Game), SeeBoard(1),
      Press(InformationBackground), SeeKeysIn(Information), SeeAbove(Information, Game),
      SeeBoardStays(1), SwitchTo(Game), SeeKeysIn(Game), SeeBoardStays(2)},
     {DriverDrags[0], DriverDrags[1]}},

    {"on a phone the windows fit the screen and taps play, also right after a quick drag",
     {SeeWholeOnScreen(Game),
      Drag(Game, 30, 45),
      Press(Left),
      SeeBoard(0, {325, 350}),
      Drag(Game, 30, 45),
      Press(Left),
      SeeBoard(0, {300, 350}),
      Drag(Game, 30, 45),
      Press(Up),
      SeeBoard(0, {300, 325}),
      Press(OpenRules),
      SeeKeysIn(Rules),
      SeeWholeOnScreen(Rules),
      Press(Spasyba),
      SeeHidden(Rules),
      SeeKeysIn(Game),
      SeeBoard(1),
      Drag(Game, 30, 45),
      Press(OpenInformation),
      SeeKeysIn(Information),
      SeeWholeOnScreen(Information),
      Press(Molodca),
      SeeHidden(Information),
      SeeKeysIn(Game),
      Drag(Game, 30, 45),
      Press(OpenRules),
      SeeKeysIn(Rules)},
     {OnAPhone},
     300,
     {1170, 2532},
     {},
     {},
     true},

    {"on a phone turned on its side after the windows were dragged down, each window's title bar "
     "is in reach, also of one shown again, the desktop never outgrows the screen, and taps play",
     {Press(OpenInformation),
      SeeKeysIn(Information),
      Drag(Information, 0, 1800),
      Press(Molodca),
      SeeHidden(Information),
      SeeKeysIn(Game),
      SeeBoard(1),
      Press(OpenRules),
      SeeKeysIn(Rules),
      Drag(Game, 0, 1800),
      Drag(Rules, 0, 1800),
      SeeUnscrolled(),
      Turn(),
      SeeTitleInReach(Game),
      SeeTitleInReach(Rules),
      SeeUnscrolled(),
      Press(Spasyba),
      SeeHidden(Rules),
      SeeKeysIn(Game),
      Press(Up),
      SeeBoard(AnyRound, {350, 325}),
      Press(OpenInformation),
      SeeKeysIn(Information),
      SeeTitleInReach(Information),
      SeeUnscrolled()},
     {OnAPhone},
     300,
     {1170, 2532},
     {},
     {},
     true},

    {"the cue shows from the first frame and goes with the keys to buttons and pictures",
     {SeeCue("Вверх"), Keys(Tabs(5)), SeeCue("item2"), Keys({"shift+Tab"}), SeeCue("ЗАНОВО"),
      SeeBoardStays(0)}},

    {"a click moves the only cue",
     {SeeCue("Вверх"), Press(Restart), SeeBoard(1), SeeCue("ЗАНОВО"), Keys({"Tab"}),
      SeeCue("item2")}},

    {"the windows open without scroll bars", WithoutScrollBars()},
    {"at 150 %, the windows open without scroll bars",
     WithoutScrollBars(),
     {WholeScalesOnly},
     150,
     {1920, 1080}},

    {"the game window's title reads the same in the C locale",
     {SeeTitle(Game)},
     {NotApplicable(WineVirtual, "Wine draws the caption itself, which no window manager reads"),
      NotApplicable(WineShell, "Wine draws the caption itself, which no window manager reads"),
      NotApplicable(WineOpenbox, "Wine, not the program, names its X windows"), PageNoLocale},
     100,
     {1280, 1024},
     {},
     "C"},

    {"closing the game window by its close box ends the program while the others are open",
     {Press(OpenInformation), Press(OpenRules), SeeShown(Information), SeeKeysIn(Rules),
      CloseBox(Game), SeeEnded()},
     {NoWindowManager}},

    {"by keys alone, a screen reader is told each step, a step refused at the edge, each item "
     "collected, the last, and the new round of ЗАНОВО",
     ToldRound()},

    {"minimised, the game comes back from its task-bar entry with its round",
     {SeeBoard(0), Minimise(Game), SeeHidden(Game), Restore(Game), SeeKeysIn(Game),
      SeeBoardStays(0)},
     {NoMinimise, NoWindowManager, NoTaskBarToRestoreFrom, PageInOneTab}},

    {"minimised over the rules window, the game takes it along and brings it back under it, the "
     "keys on the control that had them",
     {Press(OpenRules), SeeKeysIn(Rules), Press(Background), SeeKeysIn(Game), SeeBoard(1),
      Press(Left), SeeBoard(1, {325, 350}), SeeAbove(Game, Rules), Minimise(Game), SeeHidden(Game),
      SeeHidden(Rules), Restore(Game), SeeShown(Rules), SeeKeysIn(Game), SeeAbove(Game, Rules),
      SeeCue("Влево"), SeeBoardStays(1, {325, 350})},
     {NoMinimise, NoWindowManager, NoTaskBarToRestoreFrom, NotToldOfTheMinimise,
      WineOpenboxMapsWithTheKeys, PageInOneTab}},

    {"minimised with both other windows open, the game takes them along and brings them back in "
     "their order",
     {Press(OpenRules),
      SeeKeysIn(Rules),
      SwitchTo(Game),
      SeeBoard(1),
      Press(OpenInformation),
      SeeKeysIn(Information),
      SwitchTo(Rules),
      SeeKeysIn(Rules),
      SwitchTo(Game),
      SeeKeysIn(Game),
      SeeBoard(2),
      SeeAbove(Game, Rules),
      SeeAbove(Rules, Information),
      Minimise(Game),
      SeeHidden(Game),
      SeeHidden(Information),
      SeeHidden(Rules),
      Restore(Game),
      SeeShown(Information),
      SeeShown(Rules),
      SeeKeysIn(Game),
      SeeAbove(Game, Rules),
      SeeAbove(Rules, Information),
      SeeBoardStays(2)},
     {NoMinimise, NoWindowManager, NoTaskBarToRestoreFrom, NotToldOfTheMinimise,
      WineOpenboxMapsWithTheKeys, PageInOneTab}},

    {"minimised while the rules window has the keys, the game brings it back with them and deals "
     "no round",
     {Press(OpenRules), SeeKeysIn(Rules), Minimise(Game), SeeHidden(Game), SeeHidden(Rules),
      Restore(Game), SeeShown(Rules), SeeKeysIn(Rules), SeeAbove(Rules, Game), SeeBoardStays(0)},
     {NoMinimise, NoWindowManager, NoTaskBarToRestoreFrom, NotToldOfTheMinimise,
      NotApplicable(WineShell, "Wine activates a window whose minimise box is pressed, as Windows "
                               "does: the keys are in the game window as it goes"),
      PageInOneTab}},
};

} // namespace cases
