#include "x_desktop.h"
#include "x_driver.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <set>

// The Windows program under Wine. In Wine's virtual desktop, on an X server with no window
// manager, Wine draws the frames and stacks and activates the windows itself, as Windows does;
// each window is an X window at its outer rectangle. Wine's shell adds its task bar to that
// desktop. Under openbox, openbox does all that.
namespace {

// Wine's dots per inch at that scale, in per cent.
int DpiAt(int scale) {
    return 96 * scale / 100;
}

// Wine writes the captions in WM_NAME in the C locale's characters, as question marks: they are
// compared in _NET_WM_NAME.
QString FindWine(const QString &windowClass, const QString &caption) {
    const QString wanted = "_NET_WM_NAME(UTF8_STRING) = \"" + caption + "\"";
    const QString found = Run("xdotool", {"search", "--onlyvisible", "--class", windowClass});
    for (const QString &window : found.split('\n', Qt::SkipEmptyParts)) {
        if (Run("xprop", {"-id", window, "_NET_WM_NAME"}) == wanted)
            return window;
    }
    return {};
}

class WineOnOpenbox : public XDriver {
  public:
    // The desktop as TYUPALKA_WINE_DESKTOP names it.
    explicit WineOnOpenbox(QString desktop = "none")
        : XDriver(WINE_RUN, {WINDOWS_GAME_PATH}), desktop_(std::move(desktop)) {}
    ~WineOnOpenbox() override {
        StopGame();
        for (const int dpi : dpis_)
            End(dpi);
    }

    // Wine gives its desktop program 10 s to start before the game's first window, and ends the
    // game with status 1 if it has not: on a loaded machine the first start in a prefix just made
    // took longer. The prefix's programs are ended then and the game started once more.
    bool StartGame(const Start &start) override {
        if (XDriver::StartGame(start))
            return true;
        if (!SaidAtItsEnd().contains("The explorer process failed to start"))
            return false;
        qWarning("Wine's desktop program was late: the game starts once more");
        StopGame();
        End(DpiAt(start.scale));
        return XDriver::StartGame(start);
    }

    void StopGame() override {
        if (listener_.state() != QProcess::NotRunning) {
            listener_.kill();
            listener_.waitForFinished();
        }
        XDriver::StopGame();
    }

    QStringList Told() override {
        QStringList told;
        while (listener_.canReadLine())
            told << QString::fromUtf8(listener_.readLine()).trimmed();
        return told;
    }

  protected:
    // The game's desktop is there once its window is.
    bool ListenAfter() override {
        listener_.setProcessEnvironment(Environment());
        listener_.start(WINE_RUN, {WINDOWS_LISTENER});
        // Wine's C runtime ends its lines with CR LF.
        if (FirstLine(listener_).trimmed() == "listening")
            return true;
        qWarning("no screen reader listens: %s", listener_.readAllStandardError().constData());
        return false;
    }

    void SetScale(QProcessEnvironment &environment, int scale) override {
        const int dpi = DpiAt(scale);
        InPrefix(environment, dpi);
        dpis_.insert(dpi);
    }

    QString Find(const QString &caption) override {
        const QString found = FindWine("tyupalka.exe", caption);
        return found.isEmpty()
                   ? Run("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"})
                         .section('\n', 0, 0)
                   : found;
    }

    // Wine marks a window the task bar leaves out by the one state a task bar reads, whatever
    // its kind and owner.
    QList<Win> TaskBarEntries() override {
        QList<Win> entries;
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            const QString id = Id(window);
            if (!id.isEmpty() &&
                !PropertyOf(id, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"))
                entries << window;
        }
        return entries;
    }

    const QString desktop_;

  private:
    // The prefix the game runs in on this desktop at that many dots per inch.
    // Wine's desktop is the test's screen.
    void InPrefix(QProcessEnvironment &environment, int dpi) const {
        environment.insert("TYUPALKA_WINE_DPI", QString::number(dpi));
        environment.insert("TYUPALKA_WINE_DESKTOP", desktop_);
        // Wine's word on a desktop program that did not start, and nothing else.
        environment.insert("WINEDEBUG", "-all,err+winediag");
        if (desktop_ != "none")
            environment.insert("TYUPALKA_WINE_SCREEN",
                               qEnvironmentVariable("TYUPALKA_PLAYER_SCREEN"));
    }

    // Ends every program of the prefix the game runs in at that many dots per inch, and its
    // server.
    void End(int dpi) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        InPrefix(environment, dpi);
        QProcess end;
        end.setProcessEnvironment(environment);
        end.start(WINE_RUN, {"--end"});
        end.waitForFinished(60000);
    }

    // The dots per inch the game was started at, each in a prefix of its own.
    std::set<int> dpis_;
    QProcess listener_;
};

// Wine's sizeable frame: a 3 px edge and a border of 1 px scaled on each side, under a caption
// of 18 px scaled and 1 more: 4 px under 19 at 96 dpi, 4 under 24 at 120, 5 under 28 at 144 and
// 5 under 37 at 192.
QMargins FrameAt(int dpi) {
    const auto scaled = [dpi](int pixels) { return (2 * pixels * dpi + 96) / 192; };
    const int side = 3 + scaled(1);
    return QMargins(side, side + scaled(18) + 1, side, side);
}

// Wine paints the active window's caption in this colour, the others in grey; 12 px below the
// frame's top is inside the caption at every scale, and its buttons take 54 px at 96 dpi.
constexpr QRgb ActiveCaption = qRgb(50, 150, 250);

class WineDesktop final : public WineOnOpenbox {
  public:
    explicit WineDesktop(bool shell) : WineOnOpenbox(shell ? "shell" : "virtual") {}

    bool StartGame(const Start &start) override {
        dpi_ = DpiAt(start.scale);
        return WineOnOpenbox::StartGame(start);
    }

    // The caption's spot is read only where none of the program's windows above covers it.
    Win Focused() override {
        const QImage shot = Screenshot();
        const QList<Win> stacking = Stacking();
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            const std::optional<QRect> outer = Outer(window);
            if (!outer)
                continue;
            const QPoint spot(outer->right() - 70 * dpi_ / 96, outer->top() + 12);
            if (!Covered(stacking, window, spot) && shot.pixel(spot) == ActiveCaption)
                return window;
        }
        return Win::Other;
    }

    // Alt+F4 closes the window that has the keys.
    void Close(Win window) override {
        if (Focused() != window)
            SwitchTo(window);
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), window, Patience);
        Keys({"alt+F4"});
    }

    void CloseBox(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            QFAIL("the window is not shown");
        Run("xdotool", {"mousemove", QString::number(outer->right() - 13 * dpi_ / 96),
                        QString::number(outer->top() + 12), "click", "1"});
        QTest::qWait(Settle);
    }

    // Notepad outlives the game in the desktop, where the shell would list it before the next
    // game's entry.
    void StopGame() override {
        WineOnOpenbox::StopGame();
        if (!Notepad().isEmpty())
            RunWine({"taskkill", "/f", "/im", "notepad.exe"});
    }

    // Wine's notepad in the same desktop, right of the game's windows, clicked to take the keys
    // as a player does: Wine does not activate a program started from another.
    void StartAnotherProgram() override {
        const QRect game = Outer(Win::Game).value_or(QRect());
        const std::pair<const char *, int> place[] = {{"iWindowPosX", game.right() + 40},
                                                      {"iWindowPosY", 40},
                                                      {"iWindowPosDX", 300},
                                                      {"iWindowPosDY", 200}};
        for (const auto &[name, value] : place)
            RunWine({"reg", "add", R"(HKCU\Software\Microsoft\Notepad)", "/v", name, "/t",
                     "REG_DWORD", "/d", QString::number(value), "/f"});
        RunWine({"start", "explorer", desktop_ == "shell" ? "/desktop=shell" : "/desktop=Tyupalka",
                 "notepad"});
        QString notepad;
        QTRY_VERIFY_WITH_TIMEOUT(!(notepad = Notepad()).isEmpty(), Patience);
        const QRect shown = InfoOf(notepad)->client;
        Run("xdotool", {"mousemove", QString::number(shown.center().x()),
                        QString::number(shown.center().y()), "click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Win::Other, Patience);
        QTest::qWait(Settle);
    }

    // A click on the caption, left of its buttons. Wine's desktop has no task bar to reach a
    // covered window by: a window that would cover the caption of another of the program's is
    // dragged down by its own, clear of the other's, as a player does.
    void SwitchTo(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            QFAIL("the window is not shown");
        int top = outer->top();
        for (Win other : {Win::Game, Win::Information, Win::Rules}) {
            const std::optional<QRect> shown = other == window ? std::nullopt : Outer(other);
            const QRect caption = shown ? CaptionOf(*shown) : QRect();
            if (shown && outer->intersects(caption))
                top = std::max(top, caption.bottom() + 1);
        }
        const QPoint spot(outer->right() - 80 * dpi_ / 96, outer->top() + 12);
        const QPoint to = spot + QPoint(0, top - outer->top());
        Run("xdotool", {"mousemove", QString::number(spot.x()), QString::number(spot.y()),
                        "mousedown", "1", "sleep", "0.2", "mousemove", QString::number(to.x()),
                        QString::number(to.y()), "sleep", "0.2", "mouseup", "1"});
        QTest::qWait(Settle);
    }

    // The caption's minimise box, left of its two other buttons.
    void Minimise(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            QFAIL("the window is not shown");
        Run("xdotool", {"mousemove", QString::number(outer->right() - 47 * dpi_ / 96),
                        QString::number(outer->top() + 12), "click", "1"});
        QTest::qWait(Settle);
    }

    // The one entry of the shell's task bar, right of its start button.
    void Restore(Win) override {
        if (desktop_ != "shell")
            throw Lacking{"Restore"};
        const QPoint entry(140 * dpi_ / 96, Screen().height() - 10 * dpi_ / 96);
        Run("xdotool",
            {"mousemove", QString::number(entry.x()), QString::number(entry.y()), "click", "1"});
        QTest::qWait(Settle);
    }

    // By its lower right corner, as a player drags it.
    void Resize(Win window, QSize client) override {
        const std::optional<QRect> now = Client(window);
        if (!now)
            QFAIL("the window is not shown");
        const QPoint corner = Outer(window)->bottomRight() - QPoint(1, 1);
        const QPoint to =
            corner + QPoint(client.width() - now->width(), client.height() - now->height());
        Run("xdotool",
            {"mousemove", QString::number(corner.x()), QString::number(corner.y()), "mousedown",
             "1", "mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
        QTest::qWait(Settle);
    }

    // In Wine's own desktop the X window holds the whole Win32 window, frame included. A
    // minimised window stands far off the screen.
    std::optional<QRect> Outer(Win window) override {
        const std::optional<QRect> outer = XDriver::Client(window);
        if (!outer || !outer->intersects(QRect(QPoint(), Screen())))
            return {};
        return outer;
    }

    std::optional<QRect> Client(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            return {};
        return outer->marginsRemoved(FrameAt(dpi_));
    }

    // Wine's shell leaves its task bar, along the screen's bottom, out of the work area.
    QRect WorkArea() override {
        const QRect screen(QPoint(), Screen());
        if (desktop_ != "shell")
            return screen;
        static const QRegularExpression explorer(
            R"re(\("explorer\.exe" "explorer\.exe"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+))re");
        for (const QString &line : Run("xwininfo", {"-root", "-tree"}).split('\n')) {
            const QRegularExpressionMatch match = explorer.match(line);
            const QRect window(match.captured(3).toInt(), match.captured(4).toInt(),
                               match.captured(1).toInt(), match.captured(2).toInt());
            if (match.hasMatch() && window.width() == screen.width() &&
                window.bottom() == screen.bottom() && window.height() < screen.height())
                return screen.adjusted(0, 0, 0, -window.height());
        }
        return screen;
    }

    // Wine's virtual desktop has no task bar, and its shell draws its own, whose entries the
    // driver does not read.
    QList<Win> TaskBarEntries() override { throw Lacking{"TaskBarEntries"}; }

    // The children of the window of Wine's desktop.
    QList<Win> Stacking() override {
        const QString game = Id(Win::Game);
        const QString desktop = Run("xwininfo", {"-id", game, "-children"})
                                    .section("Parent window id: ", 1)
                                    .section(' ', 0, 0);
        return ShownChildren({"-id", desktop});
    }

  private:
    QRect CaptionOf(const QRect &outer) const {
        return {outer.left(), outer.top(), outer.width(), FrameAt(dpi_).top()};
    }

    // Whether one of the program's windows above the window covers the spot.
    bool Covered(const QList<Win> &stacking, Win window, QPoint spot) {
        for (qsizetype i = stacking.indexOf(window) + 1; i > 0 && i < stacking.size(); ++i) {
            const std::optional<QRect> above = Outer(stacking[i]);
            if (above && above->contains(spot))
                return true;
        }
        return false;
    }

    void RunWine(const QStringList &arguments) {
        QProcess wine;
        wine.setProcessEnvironment(Environment());
        wine.start(WINE_RUN, arguments);
        wine.waitForFinished(30000);
    }

    // Notepad's window, not the desktop's of the program that started it.
    static QString Notepad() {
        const QString found = Run("xdotool", {"search", "--onlyvisible", "--class", "notepad.exe"});
        for (const QString &window : found.split('\n', Qt::SkipEmptyParts)) {
            const std::optional<WindowInfo> info = InfoOf(window);
            if (info && info->client.width() < 1000)
                return window;
        }
        return {};
    }

    int dpi_ = 96;
};

} // namespace

std::unique_ptr<Driver> NewWineVirtualDriver() {
    return std::make_unique<WineDesktop>(false);
}

std::unique_ptr<Driver> NewWineShellDriver() {
    return std::make_unique<WineDesktop>(true);
}

std::unique_ptr<Driver> NewWineOpenboxDriver() {
    return std::make_unique<WineOnOpenbox>();
}
