#include "x_desktop.h"
#include "x_driver.h"

#include <QTest>

// The Windows program under Wine. In Wine's virtual desktop, on an X server with no window
// manager, Wine draws the frames and stacks and activates the windows itself, as Windows does;
// each window is an X window at its outer rectangle. Wine's shell adds its task bar to that
// desktop. Under openbox, openbox does all that.
namespace {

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
        Run(WINE_RUN, {"--end"});
    }

  protected:
    void SetScale(QProcessEnvironment &environment, int scale) override {
        environment.insert("TYUPALKA_WINE_DPI", QString::number(96 * scale / 100));
        environment.insert("TYUPALKA_WINE_DESKTOP", desktop_);
    }

    QString Find(const QString &caption) override {
        const QString found = FindWine("tyupalka.exe", caption);
        return found.isEmpty()
                   ? Run("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"})
                         .section('\n', 0, 0)
                   : found;
    }

    const QString desktop_;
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
        dpi_ = 96 * start.scale / 100;
        return WineOnOpenbox::StartGame(start);
    }

    Win Focused() override {
        const QImage shot = Screenshot();
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            const std::optional<QRect> outer = Outer(window);
            if (outer &&
                shot.pixel(outer->right() - 70 * dpi_ / 96, outer->top() + 12) == ActiveCaption)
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
            return;
        Run("xdotool", {"mousemove", QString::number(outer->right() - 13 * dpi_ / 96),
                        QString::number(outer->top() + 12), "click", "1"});
        QTest::qWait(Settle);
    }

    // Another Windows program in the same desktop.
    void StartAnotherProgram() override {
        QProcess start;
        start.setProcessEnvironment(Environment());
        start.start(WINE_RUN,
                    {"start", "explorer",
                     desktop_ == "shell" ? "/desktop=shell" : "/desktop=Tyupalka", "notepad"});
        start.waitForFinished(10000);
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Win::Other, Patience);
        QTest::qWait(Settle);
    }

    // A click on the caption, left of its buttons, where another of the program's windows
    // does not cover it.
    void SwitchTo(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            return;
        Run("xdotool", {"mousemove", QString::number(outer->right() - 80 * dpi_ / 96),
                        QString::number(outer->top() + 12), "click", "1"});
        QTest::qWait(Settle);
    }

    // The caption's minimise box, left of its two other buttons.
    void Minimise(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            return;
        Run("xdotool", {"mousemove", QString::number(outer->right() - 47 * dpi_ / 96),
                        QString::number(outer->top() + 12), "click", "1"});
        QTest::qWait(Settle);
    }

    // The one entry of the shell's task bar, right of its start button.
    void Restore(Win) override {
        if (desktop_ != "shell")
            QFAIL("Wine's virtual desktop without its shell has no task bar");
        const QPoint entry(140 * dpi_ / 96, Screen().height() - 10 * dpi_ / 96);
        Run("xdotool",
            {"mousemove", QString::number(entry.x()), QString::number(entry.y()), "click", "1"});
        QTest::qWait(Settle);
    }

    // By its lower right corner, as a player drags it.
    void Resize(Win window, QSize client) override {
        const std::optional<QRect> now = Client(window);
        if (!now)
            return;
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

    // The children of the window of Wine's desktop.
    QList<Win> Stacking() override {
        const QString game = Id(Win::Game);
        const QString desktop = Run("xwininfo", {"-id", game, "-children"})
                                    .section("Parent window id: ", 1)
                                    .section(' ', 0, 0);
        return ShownChildren({"-id", desktop});
    }

  private:
    int dpi_ = 96;
};

} // namespace

std::unique_ptr<Driver> NewWineDriver(bool virtualDesktop) {
    if (virtualDesktop)
        return std::make_unique<WineDesktop>(false);
    return std::make_unique<WineOnOpenbox>();
}

std::unique_ptr<Driver> NewWineShellDriver() {
    return std::make_unique<WineDesktop>(true);
}
