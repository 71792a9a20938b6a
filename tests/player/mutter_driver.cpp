#include "at_spi_listener.h"
#include "driver.h"
#include "real_program.h"
#include "x_desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// The Qt program on GNOME's mutter, nested in an X server: X's pointer and keys are mutter's, and
// the X screen is mutter's. What mutter knows of the windows, and what GNOME Shell's task bar and
// switcher would do with them, the plugin mutter runs with answers on the session bus. Qt draws
// the windows' frames itself: mutter 43 offers a Wayland program none.
namespace {

const QString AnotherCaption = "Другая программа";
const QString Captions[] = {designed::GameCaption, designed::InformationCaption,
                            designed::RulesCaption, AnotherCaption};

// The frame Qt 6.4's Wayland plugin draws round a client, in designed pixels, and its buttons'
// centres from the frame's top-right corner.
constexpr QMargins QtFrame(3, 30, 3, 3);
constexpr QPoint CloseButton(-15, 15), MinimiseButton(-61, 15);

QString Plugin(const QString &method, const QStringList &arguments = {}) {
    return Run("gdbus", QStringList{"call", "--session", "--dest", "org.tyupalka.MutterWindows",
                                    "--object-path", "/org/tyupalka/MutterWindows", "--method",
                                    "org.tyupalka.MutterWindows." + method} +
                            arguments);
}

QJsonArray Windows() {
    // gdbus prints the string as ('…',).
    const QString reply = Plugin("List");
    return QJsonDocument::fromJson(reply.mid(2, reply.size() - 5).toUtf8()).array();
}

QJsonObject View(Win window) {
    for (const QJsonValue &view : Windows()) {
        if (view["title"] == Captions[int(window)] && !view["hidden"].toBool())
            return view.toObject();
    }
    return {};
}

QString Quoted(const QString &text) {
    return "'" + text + "'";
}

QString DesktopEntryName() {
    QFile entry(DESKTOP_ENTRY);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    return QRegularExpression("^Name=(.*)$", QRegularExpression::MultilineOption)
        .match(QString::fromUtf8(entry.readAll()))
        .captured(1);
}

// The monitor's scale, set as GNOME's display settings set it, for now only.
void SetScale(double scale) {
    const QString state =
        Run("gdbus", {"call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig",
                      "--object-path", "/org/gnome/Mutter/DisplayConfig", "--method",
                      "org.gnome.Mutter.DisplayConfig.GetCurrentState"});
    const QRegularExpressionMatch found =
        QRegularExpression(R"(^\(uint32 (\d+), \[\(\('([^']+)'.*?\[\('([^']+)')").match(state);
    Run("gdbus", {"call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig", "--object-path",
                  "/org/gnome/Mutter/DisplayConfig", "--method",
                  "org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", found.captured(1), "1",
                  QString("[(0, 0, %1, 0, true, [('%2', '%3', {})])]")
                      .arg(scale)
                      .arg(found.captured(2), found.captured(3)),
                  "{}"});
}

class MutterDriver final : public Driver {
  public:
    MutterDriver() {
        const QStringList screen = qEnvironmentVariable("TYUPALKA_PLAYER_SCREEN").split('x');
        screen_ = {screen.value(0).toInt(), screen.value(1).toInt()};
    }
    ~MutterDriver() override { StopGame(); }

    bool StartGame(const Start &start) override {
        if (start.scale / 100.0 != scale_) {
            scale_ = start.scale / 100.0;
            SetScale(scale_);
        }
        QProcessEnvironment environment = GameEnvironment(start);
        environment.remove("DISPLAY");
        if (start.listened && !listener_.Listen(environment))
            return false;
        // Away from where the windows open: keys do not go to a window for being under the pointer.
        Run("xdotool", {"mousemove", "0", "0"});
        for (QProcess *program : {&game_, &another_})
            program->setProcessEnvironment(environment);
        game_.start(GAME_PATH, start.arguments);
        if (!game_.waitForStarted())
            return false;
        for (int attempt = 0; attempt < 100 && View(Win::Game).isEmpty(); ++attempt)
            QTest::qWait(50);
        QTest::qWait(Settle);
        return !View(Win::Game).isEmpty();
    }

    void StopGame() override {
        Kill({&game_, &another_});
        listener_.Stop();
        QTRY_VERIFY_WITH_TIMEOUT(View(Win::Game).isEmpty() && View(Win::Other).isEmpty(), Patience);
    }

    QStringList Told() override { return listener_.Told(); }

    std::optional<int> ExitCode() override { return ExitCodeOf(game_); }

    // Mutter draws the pointer into its screen: once clicked, it is moved to the screen's corner,
    // where no window opens, so that it covers nothing the table looks at.
    void Click(Win window, QPoint client) override {
        const std::optional<QRect> area = Client(window);
        if (!area)
            return;
        Pointer(area->topLeft() + client * scale_,
                {"click", "1", "mousemove", QString::number(screen_.width() - 1),
                 QString::number(screen_.height() - 1)});
    }

    void Keys(const QStringList &keys) override { PressKeys(keys); }

    Win Focused() override {
        for (const QJsonValue &view : Windows()) {
            if (!view["focused"].toBool())
                continue;
            for (Win window : {Win::Game, Win::Information, Win::Rules}) {
                if (view["title"] == Captions[int(window)])
                    return window;
            }
        }
        return Win::Other;
    }

    // Alt+F4 is mutter's own key for closing the focused window.
    void Close(Win window) override {
        SwitchTo(window);
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), window, Patience);
        Keys({"alt+F4"});
    }

    void CloseBox(Win window) override { FrameButton(window, CloseButton); }

    void StartAnotherProgram() override {
        another_.start(ANOTHER_PROGRAM, {AnotherCaption});
        QTRY_VERIFY_WITH_TIMEOUT(!View(Win::Other).isEmpty() && Focused() == Win::Other, Patience);
        QTest::qWait(Settle);
    }

    // As GNOME Shell's switcher and task bar bring a window to the front.
    void SwitchTo(Win window) override {
        Plugin("Activate", {Quoted(Captions[int(window)])});
        QTest::qWait(Settle);
    }

    // As a player drags the frame's edge: the frame grows round the client.
    void Resize(Win window, QSize client) override {
        const QSize frame =
            client +
            QSize(QtFrame.left() + QtFrame.right(), QtFrame.top() + QtFrame.bottom()) * scale_;
        Plugin("Resize", {Quoted(Captions[int(window)]), QString::number(frame.width()),
                          QString::number(frame.height())});
        QTest::qWait(Settle);
    }

    // By the title bar, a third of the way along or further, clear of its buttons, so that the
    // pointer stays on the screen, in steps.
    void Drag(Win window, QPoint by) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            return;
        const QPoint from(std::max(outer->left() + outer->width() / 3, 10 - by.x()),
                          outer->top() + int(10 * scale_));
        QStringList steps{"mousedown", "1"};
        for (int step = 1; step <= 4; ++step) {
            const QPoint to = from + by * step / 4;
            steps << "sleep"
                  << "0.1"
                  << "mousemove" << QString::number(to.x()) << QString::number(to.y());
        }
        Pointer(from, steps << "sleep"
                            << "0.1"
                            << "mouseup"
                            << "1");
    }

    std::optional<QRect> Outer(Win window) override {
        const QJsonArray frame = View(window)["frame"].toArray();
        if (frame.size() != 4)
            return {};
        return QRect(frame[0].toInt(), frame[1].toInt(), frame[2].toInt(), frame[3].toInt());
    }

    std::optional<QRect> Client(Win window) override {
        const std::optional<QRect> outer = Outer(window);
        if (!outer)
            return {};
        return outer->marginsRemoved(QtFrame * scale_);
    }

    QImage Screenshot() override { return ::Screenshot(); }

    QSize Screen() override { return screen_; }

    QList<Win> Stacking() override {
        QList<Win> windows;
        for (const QJsonValue &view : Windows()) {
            for (Win window : {Win::Game, Win::Information, Win::Rules}) {
                if (view["title"] == Captions[int(window)] && !view["hidden"].toBool())
                    windows << window;
            }
        }
        return windows;
    }

    // The window carries the name and the file name of the desktop entry, by which the desktop
    // finds the entry and its icon.
    bool NamesItsDesktopEntry() override {
        const QJsonObject view = View(Win::Game);
        return view["appId"] == QFileInfo(DESKTOP_ENTRY).completeBaseName() &&
               view["title"] == DesktopEntryName();
    }

    // Mutter knows a window by its title only: these are the titles of every window the game shows.
    QStringList Titles(Win) override {
        QStringList titles;
        for (const QJsonValue &view : Windows()) {
            if (view["pid"].toInteger() == game_.processId())
                titles << view["title"].toString();
        }
        return titles;
    }

    void Minimise(Win window) override { FrameButton(window, MinimiseButton); }

    // As GNOME Shell's task bar brings a minimised window back.
    void Restore(Win window) override { SwitchTo(window); }

  private:
    // Moves the pointer to the point, then does the xdotool steps there.
    void Pointer(QPoint at, const QStringList &steps) {
        Run("xdotool",
            QStringList{"mousemove", QString::number(at.x()), QString::number(at.y())} + steps);
        QTest::qWait(Settle);
    }

    void FrameButton(Win window, QPoint button) {
        const std::optional<QRect> outer = Outer(window);
        if (outer)
            Pointer(QPoint(outer->right() + 1, outer->top()) + button * scale_, {"click", "1"});
    }

    AtSpiListener listener_;
    QProcess game_;
    QProcess another_;
    QSize screen_;
    double scale_ = 1;
};

} // namespace

std::unique_ptr<Driver> NewMutterDriver() {
    return std::make_unique<MutterDriver>();
}
