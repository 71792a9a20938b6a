#include "art/art.h"
#include "environment_setting.h"
#include "forms_fixture.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <vector>

// A random player on the three windows, checked after every action against a model of the game
// written here from the rules alone. TYUPALKA_PLAY_SEED (first seed), TYUPALKA_PLAY_SEEDS and
// TYUPALKA_PLAY_ACTIONS (per seed) choose the games.
namespace {

enum Win { Game, Info, Rules, Other };
const char *const WinNames[] = {"Form1", "Form2", "Form3", "other program"};

enum class Kind { Label, Panel, Button, Picture };
enum class Role { None, Up, Right, Down, Left, Restart, OpenInfo, OpenRules, HideWindow };

struct Control {
    const char *name;
    Kind kind;
    Role role = Role::None;
    int piece = -1; // 0..4 the items 1..5, 5 the figure
};

// Each window's controls in tab order, which is also their stacking order, bottom first.
const std::vector<Control> GameControls{{"BitBtn1", Kind::Button, Role::Up},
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
const std::vector<Control> InfoControls{{"Label7", Kind::Label},
                                        {"Label1", Kind::Label},
                                        {"Label3", Kind::Label},
                                        {"Label8", Kind::Label},
                                        {"Label6", Kind::Label},
                                        {"Label2", Kind::Label},
                                        {"Button1", Kind::Button, Role::HideWindow}};
const std::vector<Control> RulesControls{{"Label7", Kind::Label},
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
const std::vector<Control> *const Controls[] = {&GameControls, &InfoControls, &RulesControls};

bool IsTabStop(const Control &control) {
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
    static Action Press(Qt::Key key) { return {Act::Key, Game, {}, key, {}}; }
};

const std::pair<Qt::Key, const char *> Keys[] = {
    {Qt::Key_Right, "Right"}, {Qt::Key_Left, "Left"},     {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},   {Qt::Key_Tab, "Tab"},       {Qt::Key_Backtab, "Shift+Tab"},
    {Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}};

QString Describe(const Action &action) {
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
    std::uint32_t seed = 0;
    int layouts = 0;
    Cell pieces[6]; // items 1..5, then the figure
    bool visible[3] = {true, false, false};
    Win active = Game;
    Win lastOurs = Game;
    std::vector<Win> stacking; // bottom first
    int focus[3] = {0, 6, 6};  // index into the window's controls
    std::optional<QSize> size[3];
    bool otherShown = false;
    long collected = 0, opened = 0, handedOn = 0;
    QRect designed[3][18]; // the rectangles of the controls that never move
    // Where each window's client stands in it and what part of the client it shows: the
    // toolkit's choice while the window is smaller than its controls, read from the forms.
    QPoint offset[3];
    QRect seen[3];

    int Draw() {
        seed = seed * 134775813u + 1u;
        return int((std::uint64_t(14) * seed) >> 32);
    }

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
        for (int i = 0; i < 5; ++i) {
            if (pieces[i].visible && pieces[i].left == figure.left && pieces[i].top == figure.top) {
                pieces[i].visible = false;
                ++collected;
            }
        }
    }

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
        const QPoint at = point - offset[window];
        if (!seen[window].contains(at))
            return -1;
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
            i = (i + (forward ? 1 : count - 1)) % count;
            const Control &control = (*Controls[window])[i];
            if (control.kind != Kind::Label && Shown(window, i) &&
                (!tabStopsOnly || IsTabStop(control)))
                return i;
        } while (i != from);
        return from;
    }

    void ToTop(Win window) {
        std::erase(stacking, window);
        stacking.push_back(window);
    }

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

    void Show(Win window) {
        if (visible[window])
            return;
        visible[window] = true;
        ++opened;
        ToTop(window);
        focus[window] = Next(window, int(Controls[window]->size()) - 1, true, true);
        GetsFocus(window);
    }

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
        GetsFocus(window);
        const int target = ControlAt(window, point);
        if (target < 0)
            return;
        const Control &control = (*Controls[window])[target];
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
            if ((*Controls[window])[focused].kind == Kind::Button)
                Press(window, focused);
            break;
        }
    }

    // Whether the action can be done in this state: a hidden window cannot be touched.
    bool Possible(const Action &action) const {
        switch (action.act) {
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

// A window of another program, which the player may switch to.
class OtherProgram : public QWidget {
  public:
    OtherProgram() : button_("Кнопка", this) {
        setWindowTitle("Другая программа");
        move(20, 20);
        resize(200, 100);
        button_.move(10, 10);
    }

  private:
    QPushButton button_;
};

class Player {
  public:
    Player() {
        CreateForms();
        auto layOut = Form1->OnActivate;
        Form1->OnActivate = [this, layOut] {
            ++layouts_;
            layOut();
        };
        forms_[Game] = Form1;
        forms_[Info] = Form2;
        forms_[Rules] = Form3;
        for (int w = Game; w <= Rules; ++w) {
            windows_[w] = Window(forms_[w]);
            for (const auto &[name, control] : ControlsOf(forms_[w])) {
                if (name != (*Controls[w])[widgets_[w].size()].name)
                    error_ = QString("the model lists %1 where %2 stands")
                                 .arg((*Controls[w])[widgets_[w].size()].name, name);
                widgets_[w].push_back(Widget(*control));
            }
        }
        for (int w = Game; w <= Rules; ++w) {
            for (std::size_t i = 0; i < widgets_[w].size(); ++i)
                model_.designed[w][i] = widgets_[w][i]->geometry();
        }
        const art::Xpm pictures[] = {art::item1, art::item2, art::item3,
                                     art::item4, art::item5, art::figure};
        for (int i = 0; i < 6; ++i)
            pictures_[i] = QImage(pictures[i]).convertToFormat(QImage::Format_RGB32);
        model_.ToTop(Game);
        model_.LayOut();
        Application->ShowMainForm();
        error_ = Settle();
    }

    ~Player() {
        ReleaseForms();
        QCoreApplication::processEvents();
    }

    const QString &Error() const { return error_; }
    const Model &State() const { return model_; }

    // Does the action on the forms and in the model; false once they disagree.
    bool Do(const Action &action) {
        if (!error_.isEmpty())
            return false;
        switch (action.act) {
        case Act::Click:
            if (Activate(action.window)) {
                Observe();
                QWindow *window = windows_[action.window]->windowHandle();
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, action.point);
            }
            break;
        case Act::Key:
            Press(action.key);
            break;
        case Act::Activate:
            windows_[action.window]->activateWindow();
            break;
        case Act::ActivateOther:
            other_.show();
            other_.activateWindow();
            break;
        case Act::TitleBarClose:
            if (Activate(action.window))
                CloseFromTitleBar(forms_[action.window]);
            break;
        case Act::WindowManagerClose:
            CloseFromTitleBar(forms_[action.window]);
            break;
        case Act::Resize:
            windows_[action.window]->resize(action.size);
            break;
        }
        model_.Apply(action);
        if (error_.isEmpty())
            error_ = Settle();
        return error_.isEmpty();
    }

    // The closing of the game window, which must end the program whatever else is open.
    int CloseGameWindow() {
        QTimer::singleShot(0, [] { CloseFromTitleBar(Form1); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
        return QApplication::exec();
    }

  private:
    // A click on a window that is not active first activates it, as a window manager does.
    bool Activate(Win window) {
        if (QApplication::activeWindow() == windows_[window])
            return true;
        windows_[window]->activateWindow();
        QElapsedTimer timer;
        timer.start();
        while (QApplication::activeWindow() != windows_[window]) {
            if (timer.elapsed() > 1000) {
                error_ = QString("active window: %1 does not get the focus").arg(WinNames[window]);
                return false;
            }
            QCoreApplication::processEvents();
        }
        return true;
    }

    void Press(Qt::Key key) {
        QWidget *target = QApplication::focusWidget();
        if (!target) {
            error_ = "focus: no widget has the keyboard focus";
            return;
        }
        QTest::keyClick(target, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    // What the model takes from the forms: where each window shows its client, once the window
    // is active and before the click that it hits.
    void Observe() {
        for (int w = Game; w <= Rules; ++w) {
            const QWidget *client = widgets_[w].front()->parentWidget();
            model_.offset[w] = client->mapTo(windows_[w], QPoint());
            model_.seen[w] = client->visibleRegion().boundingRect();
        }
    }

    const QWidget *ActiveOf(Win window) const {
        return window == Other ? static_cast<const QWidget *>(&other_) : windows_[window];
    }

    // Lets the forms react until they agree with the model and stay so for two event passes.
    QString Settle() {
        QElapsedTimer timer;
        timer.start();
        int quiet = 0;
        auto observe = [this] {
            return std::tuple(QApplication::activeWindow(), QApplication::focusWidget(), layouts_,
                              windows_[Info]->isVisible(), windows_[Rules]->isVisible());
        };
        auto last = observe();
        QString error;
        while (true) {
            QCoreApplication::processEvents();
            const auto now = observe();
            quiet = now == last ? quiet + 1 : 0;
            last = now;
            if (quiet >= 2) {
                error = Compare();
                if (error.isEmpty())
                    return {};
            }
            if (timer.elapsed() > 1000)
                return error.isEmpty() ? Compare() : error;
        }
    }

    static QString Rect(const QRect &r) {
        return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    QString Compare() {
        const auto name = [this](const QWidget *widget) -> QString {
            if (!widget)
                return "none";
            if (std::ranges::find(windows_, widget) != std::end(windows_))
                return widget->objectName().isEmpty() ? widget->windowTitle()
                                                      : widget->objectName();
            return widget->accessibleName().isEmpty() ? widget->metaObject()->className()
                                                      : widget->accessibleName();
        };
        if (layouts_ != model_.layouts)
            return QString("lay-outs: %1, the rules say %2").arg(layouts_).arg(model_.layouts);
        for (int w = Game; w <= Rules; ++w) {
            if (windows_[w]->isVisible() != model_.visible[w])
                return QString("visible: %1 is %2")
                    .arg(WinNames[w], windows_[w]->isVisible() ? "shown" : "hidden");
            for (std::size_t i = 0; i < widgets_[w].size(); ++i) {
                const QWidget *widget = widgets_[w][i];
                const Control &control = (*Controls[w])[i];
                QRect expected = model_.Rect(Win(w), int(i));
                // A label takes its size from its text when its window is first shown.
                if (control.kind == Kind::Label) {
                    QSize &size = labelSizes_[w][i];
                    if (size.isEmpty() && model_.visible[w])
                        size = widget->size();
                    expected.setSize(size.isEmpty() ? widget->size() : size);
                }
                if (widget->geometry() != expected)
                    return QString("geometry: %1.%2 at %3, the rules say %4")
                        .arg(WinNames[w], control.name, Rect(widget->geometry()), Rect(expected));
                if (widget->isHidden() == model_.Shown(Win(w), int(i)))
                    return QString("visible: %1.%2 is %3")
                        .arg(WinNames[w], control.name, widget->isHidden() ? "hidden" : "shown");
            }
            if (model_.visible[w]) {
                const QWidget *expected = widgets_[w][model_.focus[w]];
                if (windows_[w]->focusWidget() != expected)
                    return QString("focus: in %1 on %2, the rules say %3")
                        .arg(WinNames[w], name(windows_[w]->focusWidget()), name(expected));
                if (model_.size[w] && windows_[w]->size() != *model_.size[w])
                    return QString("size: %1 is %2 x %3")
                        .arg(WinNames[w])
                        .arg(windows_[w]->width())
                        .arg(windows_[w]->height());
            }
        }
        const QWidget *active = QApplication::activeWindow();
        if (active != ActiveOf(model_.active))
            return QString("active window: %1, the rules say %2")
                .arg(active == &other_ ? "the other program" : name(active),
                     WinNames[model_.active]);
        if (model_.active != Other &&
            QApplication::focusWidget() != widgets_[model_.active][model_.focus[model_.active]])
            return QString("focus: the keyboard goes to %1").arg(name(QApplication::focusWidget()));
        return CompareScreen();
    }

    // What the game window's pixels show, once what is due is painted: each cell of the board
    // in view the white board or the topmost piece there, inside the dotted frame of a focused
    // piece.
    QString CompareScreen() {
        Observe();
        QEvent paintNow(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(windows_[Game], &paintNow);
        const QImage shot = windows_[Game]
                                ->screen()
                                ->grabWindow(windows_[Game]->winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        const QRgb white[23] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        for (int top = 0; top < 375; top += 25) {
            for (int left = 0; left < 375; left += 25) {
                if (!model_.seen[Game].contains(QRect(left, top, 25, 25)))
                    continue;
                const QPoint cell = model_.offset[Game] + QPoint(left, top);
                int piece = -1;
                for (int i = int(GameControls.size()) - 1; i >= 0 && piece < 0; --i) {
                    const int p = GameControls[i].piece;
                    if (p >= 0 && model_.pieces[p].visible && model_.pieces[p].left == left &&
                        model_.pieces[p].top == top)
                        piece = p;
                }
                for (int y = 1; y < 24; ++y) {
                    const auto *row =
                        reinterpret_cast<const QRgb *>(shot.constScanLine(cell.y() + y));
                    const void *expected =
                        piece < 0
                            ? static_cast<const void *>(white)
                            : reinterpret_cast<const QRgb *>(pictures_[piece].constScanLine(y)) + 1;
                    if (std::memcmp(row + cell.x() + 1, expected, sizeof white) != 0)
                        return QString("screen: the cell at (%1, %2) does not show %3")
                            .arg(left)
                            .arg(top)
                            .arg(piece < 0   ? QString("the empty board")
                                 : piece < 5 ? QString("item %1").arg(piece + 1)
                                             : QString("the little man"));
                }
            }
        }
        return {};
    }

    Model model_;
    TForm *forms_[3] = {};
    QWidget *windows_[3] = {};
    std::vector<QWidget *> widgets_[3];
    std::map<std::size_t, QSize> labelSizes_[3];
    OtherProgram other_;
    QImage pictures_[6];
    int layouts_ = 0;
    QString error_;
};

// Chooses the next action from what the player can see.
Action Choose(std::mt19937_64 &random, const Model &model) {
    const auto below = [&random](int n) { return int(random() % std::uint64_t(n)); };
    std::vector<Win> shown;
    for (int w = Game; w <= Rules; ++w) {
        if (model.visible[w])
            shown.push_back(Win(w));
    }
    const Win window = shown[below(int(shown.size()))];
    const Win other = shown.size() > 1 ? shown[1 + below(int(shown.size()) - 1)] : Game;
    const auto reachable = [&model](Win w, QPoint point) {
        return !point.isNull() &&
               (!model.size[w] || QRect(QPoint(), *model.size[w]).contains(point));
    };
    // Well inside a control: the edge of a button belongs to the style.
    const auto inside = [&](Win w, int control) {
        const QRect r = model.Rect(w, control).adjusted(5, 5, -5, -5);
        return QPoint(r.left() + below(r.width()), r.top() + below(r.height()));
    };
    const int roll = below(100);
    if (roll < 25) {
        // Walks the little man towards the nearest item, or deals anew when all are collected.
        const Cell &figure = model.pieces[5];
        int best = -1;
        for (int i = 0; i < 5; ++i) {
            const auto distance = [&](int j) {
                return std::abs(model.pieces[j].left - figure.left) +
                       std::abs(model.pieces[j].top - figure.top);
            };
            if (model.pieces[i].visible && (best < 0 || distance(i) < distance(best)))
                best = i;
        }
        int arrow = 6;
        if (best >= 0) {
            const int dx = model.pieces[best].left - figure.left;
            const int dy = model.pieces[best].top - figure.top;
            arrow = dx != 0 && (dy == 0 || below(2)) ? (dx > 0 ? 1 : 3) : (dy > 0 ? 2 : 0);
        }
        const QPoint point = inside(Game, arrow);
        if (reachable(Game, point))
            return Action::ClickAt(Game, point);
    }
    if (roll < 55) {
        // Mostly on a control; sometimes anywhere in the window.
        const auto &controls = *Controls[window];
        QRect area;
        for (std::size_t i = 0; i < controls.size(); ++i)
            area |= model.Rect(window, int(i));
        area.adjust(0, 0, 8, 8);
        if (model.size[window])
            area &= QRect(QPoint(1, 1), *model.size[window] - QSize(2, 2));
        QPoint point;
        const int control = below(int(controls.size()) + 2);
        if (control < int(controls.size()) && model.Shown(window, control)) {
            point = inside(window, control);
        } else if (!area.isEmpty()) {
            point = {area.left() + below(area.width()), area.top() + below(area.height())};
            for (std::size_t i = 0; i < controls.size(); ++i) {
                if (controls[i].kind == Kind::Button && model.Rect(window, int(i)).contains(point))
                    point = {};
            }
        }
        if (reachable(window, point))
            return Action::ClickAt(window, point);
        return Action::Press(Qt::Key_Tab);
    }
    if (roll < 80)
        return Action::Press(Keys[below(int(std::size(Keys)))].first);
    if (roll < 86)
        return Action::On(Act::Activate, window);
    if (roll < 88)
        return Action::On(Act::ActivateOther, Other);
    if (roll < 92 && other != Game)
        return Action::On(Act::TitleBarClose, other);
    if (roll < 95 && other != Game)
        return Action::On(Act::WindowManagerClose, other);
    if (roll < 97)
        return Action::On(Act::Activate, Game);
    const QSize size = below(2) ? QSize(600, 480) : QSize(40 + below(700), 40 + below(560));
    return {Act::Resize, window, {}, Qt::Key_unknown, size};
}

// Plays the actions on fresh forms; the index of the first that shows a fault, and the fault.
std::pair<int, QString> Replay(const std::vector<Action> &actions) {
    Player player;
    if (!player.Error().isEmpty())
        return {0, player.Error()};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!player.State().Possible(actions[i]))
            continue;
        if (!player.Do(actions[i]))
            return {int(i), player.Error()};
    }
    return {-1, {}};
}

QString Category(const QString &error) {
    return error.section(':', 0, 0);
}

// The shortest prefix that still fails, then as many single actions and runs of actions left
// out as still show the same kind of fault.
std::vector<Action> Shrink(std::vector<Action> actions, const QString &error) {
    QElapsedTimer timer;
    timer.start();
    auto [index, replayed] = Replay(actions);
    if (index < 0) {
        std::fprintf(stderr, "The fault did not show again on fresh forms.\n");
        return actions;
    }
    actions.resize(index + 1);
    std::fprintf(stderr, "Shortest failing prefix: %d actions.\n", index + 1);
    for (std::size_t chunk = actions.size() / 2; chunk >= 1 && timer.elapsed() < 60000;
         chunk /= 2) {
        for (std::size_t start = 0; start < actions.size() && timer.elapsed() < 60000;) {
            std::vector<Action> fewer(actions.begin(), actions.begin() + start);
            fewer.insert(fewer.end(), actions.begin() + std::min(actions.size(), start + chunk),
                         actions.end());
            const auto [failsAt, fault] = Replay(fewer);
            if (failsAt >= 0 && Category(fault) == Category(error)) {
                fewer.resize(failsAt + 1);
                actions = fewer;
            } else {
                start += chunk;
            }
        }
    }
    return actions;
}

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

  private slots:
    void everyActionAgreesWithTheRules() {
        const int first = Setting("TYUPALKA_PLAY_SEED", 1);
        const int seeds = Setting("TYUPALKA_PLAY_SEEDS", 20);
        const int perSeed = Setting("TYUPALKA_PLAY_ACTIONS", 10000);
        QElapsedTimer timer;
        timer.start();
        long checked = 0, layouts = 0, collected = 0, opened = 0, handedOn = 0;
        for (int seed = first; seed < first + seeds; ++seed) {
            std::mt19937_64 random(seed);
            std::vector<Action> actions;
            auto player = std::make_unique<Player>();
            QVERIFY2(player->Error().isEmpty(), qPrintable(player->Error()));
            for (int i = 0; i < perSeed; ++i) {
                actions.push_back(Choose(random, player->State()));
                if (player->Do(actions.back())) {
                    ++checked;
                    continue;
                }
                const QString error = player->Error();
                player.reset();
                std::fprintf(stderr, "Seed %d, action %d (%s): %s\n", seed, i + 1,
                             qPrintable(Describe(actions.back())), qPrintable(error));
                std::fprintf(stderr,
                             "Again: TYUPALKA_PLAY_SEED=%d TYUPALKA_PLAY_SEEDS=1 "
                             "TYUPALKA_PLAY_ACTIONS=%d\n",
                             seed, i + 1);
                const std::vector<Action> shortest = Shrink(actions, error);
                std::fprintf(stderr, "%zu actions that show it on fresh forms:\n", shortest.size());
                for (const Action &action : shortest)
                    std::fprintf(stderr, "  %s\n", qPrintable(Describe(action)));
                const auto [index, fault] = Replay(shortest);
                std::fprintf(stderr, "  -> %s\n", qPrintable(index < 0 ? "passes" : fault));
                QFAIL(qPrintable(QString("seed %1: %2").arg(seed).arg(error)));
            }
            if (seed == first + seeds - 1) {
                // The last game ends as a player ends it: both other windows open.
                const Action whole{Act::Resize, Game, {}, Qt::Key_unknown, {600, 480}};
                for (const Action &open : {whole, Action::ClickAt(Game, {472, 348}),
                                           Action::ClickAt(Game, {472, 380})}) {
                    QVERIFY2(player->Do(open), qPrintable(player->Error()));
                    ++checked;
                }
                QVERIFY(Form2->Visible() && Form3->Visible());
            }
            layouts += player->State().layouts;
            collected += player->State().collected;
            opened += player->State().opened;
            handedOn += player->State().handedOn;
            if (seed == first + seeds - 1)
                QCOMPARE(player->CloseGameWindow(), 0);
        }
        std::printf("Random play: %ld actions agreed with the rules, seeds %d to %d, %.1f s; "
                    "%ld lay-outs, %ld items collected, %ld windows opened, %ld times the focus "
                    "went on from a hidden window\n",
                    checked, first, first + seeds - 1, timer.elapsed() / 1000.0, layouts, collected,
                    opened, handedOn);
    }
};

FORMS_TEST_MAIN(RandomPlayTest)
#include "random_play_test.moc"
