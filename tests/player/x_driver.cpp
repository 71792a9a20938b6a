#include "x_driver.h"

#include "at_spi_listener.h"
#include "designed.h"
#include "real_program.h"
#include "x_desktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString AnotherCaption = "Другая программа";

const QString Captions[] = {designed::GameCaption, designed::InformationCaption,
                            designed::RulesCaption, AnotherCaption};

} // namespace

XDriver::XDriver(QString program, QStringList programArguments)
    : program_(std::move(program)), programArguments_(std::move(programArguments)) {}

XDriver::~XDriver() {
    StopGame();
}

bool XDriver::StartGame(const Start &start) {
    scale_ = start.scale;
    QProcessEnvironment environment = GameEnvironment(start);
    SetScale(environment, start.scale);
    if (start.listened && !ListenBefore(environment))
        return false;
    environment_ = environment;
    // Away from where the windows open: keys do not go to a window for being under the pointer.
    Run("xdotool", {"mousemove", "0", "0"});
    game_.setProcessEnvironment(environment);
    game_.start(program_, programArguments_ + start.arguments);
    if (!game_.waitForStarted())
        return false;
    // The first start of a Wine prefix makes it, which takes a minute or more on a busy machine.
    QElapsedTimer waited;
    waited.start();
    while (Id(Win::Game).isEmpty() && game_.state() == QProcess::Running &&
           waited.elapsed() < 240000)
        QTest::qWait(50);
    saidAtItsEnd_.clear();
    if (game_.state() != QProcess::Running) {
        saidAtItsEnd_ = QString::fromUtf8(game_.readAllStandardError());
        qWarning("the game ended as it started, with status %d: %s", game_.exitCode(),
                 qPrintable(saidAtItsEnd_));
    }
    QTest::qWait(Settle);
    return !Id(Win::Game).isEmpty() && (!start.listened || ListenAfter());
}

void XDriver::StopGame() {
    Kill({&game_, &another_});
    for (QString &id : ids_)
        id.clear();
}

std::optional<int> XDriver::ExitCode() {
    return ExitCodeOf(game_);
}

QString XDriver::Id(Win window) {
    QString &id = ids_[int(window)];
    if (id.isEmpty() || !IsViewable(id)) {
        const QString found = Find(Captions[int(window)]);
        if (!found.isEmpty())
            id = found;
    }
    return IsViewable(id) ? id : QString();
}

void XDriver::Click(Win window, QPoint client) {
    const std::optional<QRect> area = Client(window);
    if (!area)
        QFAIL("the window is not shown");
    const QPoint at = area->topLeft() + client * Scale();
    Run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(Settle);
}

void XDriver::Keys(const QStringList &keys) {
    PressKeys(keys);
}

Win XDriver::Focused() {
    const QString focused = FocusedWindow();
    for (Win window : {Win::Game, Win::Information, Win::Rules}) {
        const QString id = Id(window);
        if (!id.isEmpty() && id == focused && ActiveWindow() == focused)
            return window;
    }
    return Win::Other;
}

// Alt+F4 closes the window that is active and focused: that is waited for before the key, and the
// window's going after it. The window manager takes the key, or now and then, under load, lets it
// through to the program, which closes the window itself.
void XDriver::Close(Win window) {
    const QString id = Id(window);
    if (id.isEmpty())
        QFAIL("the window is not shown");
    Run("xdotool", {"windowactivate", "--sync", id});
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), id, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), id, Patience);
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QTRY_VERIFY2_WITH_TIMEOUT(!IsViewable(id),
                              qPrintable(QString("after the key, %1 is active and %2 focused")
                                             .arg(ActiveWindow(), FocusedWindow())),
                              Patience);
}

// Openbox's close button is the last of the title bar, its centre 11 px in from the frame's right
// edge and 10 px down from its top.
void XDriver::CloseBox(Win window) {
    const std::optional<QRect> outer = Outer(window);
    if (!outer)
        QFAIL("the window is not shown");
    Run("xdotool", {"mousemove", QString::number(outer->right() - 10),
                    QString::number(outer->top() + 10), "click", "1"});
    QTest::qWait(Settle);
}

void XDriver::StartAnotherProgram() {
    another_.start(ANOTHER_PROGRAM, {AnotherCaption});
    another_.waitForStarted();
    QTRY_VERIFY_WITH_TIMEOUT(!Find(AnotherCaption).isEmpty(), Patience);
    QTest::qWait(Settle);
}

void XDriver::SwitchTo(Win window) {
    const QString id = window == Win::Other ? Find(AnotherCaption) : Id(window);
    if (id.isEmpty())
        QFAIL("the window is not shown");
    Run("xdotool", {"windowactivate", "--sync", id});
    QTest::qWait(Settle);
}

void XDriver::Resize(Win window, QSize client) {
    const QString id = Id(window);
    if (id.isEmpty())
        QFAIL("the window is not shown");
    Run("xdotool",
        {"windowsize", id, QString::number(client.width()), QString::number(client.height())});
    QTest::qWait(Settle);
}

// By the title bar, a third of the way along, clear of its buttons, as a player drags it.
void XDriver::Drag(Win window, QPoint by) {
    const std::optional<QRect> outer = Outer(window);
    if (!outer)
        QFAIL("the window is not shown");
    DragPointer({outer->left() + outer->width() / 3, outer->top() + 10}, by);
}

std::optional<QRect> XDriver::Outer(Win window) {
    const QString id = Id(window);
    const std::optional<QRect> client = Client(window);
    const QStringList extents =
        Run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (!client || extents.size() != 4)
        return {};
    return client->adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(),
                            extents[3].toInt());
}

std::optional<QRect> XDriver::Client(Win window) {
    const QString id = Id(window);
    if (id.isEmpty())
        return {};
    const std::optional<WindowInfo> info = InfoOf(id);
    if (!info || !info->viewable)
        return {};
    return info->client;
}

QImage XDriver::Screenshot() {
    return ::Screenshot();
}

QSize XDriver::Screen() {
    const QString root = Run("xwininfo", {"-root"});
    const auto number = [&root](const char *label) {
        return QRegularExpression(QString(label) + R"(:\s+(\d+))").match(root).captured(1).toInt();
    };
    return {number("Width"), number("Height")};
}

// The window manager's, on its first desktop; with none, the screen.
QRect XDriver::WorkArea() {
    const QStringList area = Run("xprop", {"-root", "_NET_WORKAREA"}).section(" = ", 1).split(", ");
    if (area.size() < 4)
        return Driver::WorkArea();
    return {area[0].toInt(), area[1].toInt(), area[2].toInt(), area[3].toInt()};
}

QList<Win> XDriver::Stacking() {
    QList<Win> windows;
    for (const QString &id : ::Stacking()) {
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            if (id == ids_[int(window)] && IsViewable(id))
                windows << window;
        }
    }
    return windows;
}

// A window is left out of the task bar only when it says so in full: skipped by task bars and
// pagers, a normal window, owned by none.
QList<Win> XDriver::TaskBarEntries() {
    const QStringList skipped{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
    QList<Win> entries;
    for (Win window : {Win::Game, Win::Information, Win::Rules}) {
        const QString id = Id(window);
        if (id.isEmpty())
            continue;
        const bool left =
            PropertyOf(id, "_NET_WM_STATE") == skipped &&
            PropertyOf(id, "_NET_WM_WINDOW_TYPE") == QStringList{"_NET_WM_WINDOW_TYPE_NORMAL"} &&
            PropertyOf(id, "WM_TRANSIENT_FOR").isEmpty();
        const bool listed = PropertyOf(id, "_NET_WM_STATE").isEmpty();
        if (!left || listed)
            entries << window;
    }
    return entries;
}

// The window's class is the entry's StartupWMClass, its name the entry's Name.
bool XDriver::NamesItsDesktopEntry() {
    const QString id = Id(Win::Game);
    const QString names = Run("xprop", {"-id", id, "WM_CLASS"});
    const QString name = Run("xprop", {"-id", id, "_NET_WM_NAME"});
    return names.endsWith("\"" + DesktopEntryKey(DESKTOP_ENTRY, "StartupWMClass") + "\"") &&
           name.endsWith("\"" + DesktopEntryKey(DESKTOP_ENTRY, "Name") + "\"");
}

// Read as UTF-8, whatever the game's locale.
QStringList XDriver::Titles(Win window) {
    QStringList titles;
    for (const char *property : {"WM_NAME", "_NET_WM_NAME"}) {
        const QString line =
            Run("env", {"LC_ALL=C.UTF-8", "xprop", "-id", Id(window), "-notype", property});
        const QString value = line.section(" = ", 1);
        titles << (value.startsWith('"') && value.endsWith('"') ? value.mid(1, value.size() - 2)
                                                                : line);
    }
    return titles;
}

void XDriver::Minimise(Win window) {
    const QString id = Id(window);
    if (id.isEmpty())
        QFAIL("the window is not shown");
    Run("xdotool", {"windowminimize", "--sync", id});
    QTest::qWait(Settle);
}

// As a task bar asks the window manager to bring a window back.
void XDriver::Restore(Win window) {
    const QString &id = ids_[int(window)];
    Run("xdotool", {"windowactivate", "--sync", id});
    QTest::qWait(Settle);
}

// xwininfo lists the children topmost first.
QList<Win> XDriver::ShownChildren(const QStringList &parent) {
    QList<Win> shown;
    for (const QString &line : Run("xwininfo", parent + QStringList{"-children"}).split('\n')) {
        const QString id =
            QString::number(line.trimmed().section(' ', 0, 0).toULongLong(nullptr, 16));
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            if (id == Id(window))
                shown.prepend(window);
        }
    }
    return shown;
}

namespace {

class QtOnOpenbox : public XDriver {
  public:
    QtOnOpenbox() : XDriver(GAME_PATH, {}) {}

    void StopGame() override {
        XDriver::StopGame();
        listener_.Stop();
    }

    QStringList Told() override { return listener_.Told(); }

  protected:
    bool ListenBefore(QProcessEnvironment &environment) override {
        return listener_.Listen(environment);
    }

    void SetScale(QProcessEnvironment &environment, int scale) override {
        if (scale != 100)
            environment.insert("QT_SCALE_FACTOR", QString::number(scale / 100.0));
    }

    // A search can fail while a window of an earlier run is being destroyed: it is asked again.
    QString Find(const QString &caption) override {
        return Run("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"})
            .section('\n', 0, 0);
    }

  private:
    AtSpiListener listener_;
};

// With no window manager the program alone places, stacks and focuses its windows, which have
// no frames; nothing but the program switches, closes, drags or minimises them, and no task bar
// lists them.
class QtBare final : public QtOnOpenbox {
  public:
    Win Focused() override {
        const QString focused = FocusedWindow();
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            if (!focused.isEmpty() && Id(window) == focused)
                return window;
        }
        return Win::Other;
    }

    void Close(Win) override { throw Lacking{"Close"}; }
    void CloseBox(Win) override { throw Lacking{"CloseBox"}; }
    void SwitchTo(Win) override { throw Lacking{"SwitchTo"}; }
    void Drag(Win, QPoint) override { throw Lacking{"Drag"}; }
    void Minimise(Win) override { throw Lacking{"Minimise"}; }
    void Restore(Win) override { throw Lacking{"Restore"}; }
    QList<Win> TaskBarEntries() override { throw Lacking{"TaskBarEntries"}; }

    std::optional<QRect> Outer(Win window) override { return Client(window); }

    QList<Win> Stacking() override { return ShownChildren({"-root"}); }
};

} // namespace

std::unique_ptr<Driver> NewX11OpenboxDriver() {
    return std::make_unique<QtOnOpenbox>();
}

std::unique_ptr<Driver> NewX11BareDriver() {
    return std::make_unique<QtBare>();
}
