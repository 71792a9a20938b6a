#include "at_spi_listener.h"
#include "driver.h"
#include "pixels.h"
#include "real_program.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <vector>

// The Qt program on a headless sway, driven by real keys. The program's windows float, at the size
// they ask for, where sway places them; another program tiles behind them.
namespace {

const QString AnotherCaption = "Другая программа";
const QString Captions[] = {designed::GameCaption, designed::InformationCaption,
                            designed::RulesCaption, AnotherCaption};

// The first node of the tree, depth first, that matches.
template <typename Match> QJsonObject Find(const QJsonObject &node, const Match &match) {
    if (match(node))
        return node;
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue &child : node[children].toArray()) {
            const QJsonObject found = Find(child.toObject(), match);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

QJsonObject Tree() {
    return QJsonDocument::fromJson(Run("swaymsg", {"-t", "get_tree"}).toUtf8()).object();
}

QJsonObject Find(const char *key, const QJsonValue &value) {
    return Find(Tree(), [&](const QJsonObject &node) {
        return node.contains("app_id") && node[key] == value;
    });
}

void Sway(const QString &command) {
    Run("swaymsg", {command});
}

QRect RectOf(const QJsonObject &rect) {
    return {rect["x"].toInt(), rect["y"].toInt(), rect["width"].toInt(), rect["height"].toInt()};
}

QString DesktopEntryName() {
    QFile entry(DESKTOP_ENTRY);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    return QRegularExpression("^Name=(.*)$", QRegularExpression::MultilineOption)
        .match(QString::fromUtf8(entry.readAll()))
        .captured(1);
}

class SwayDriver final : public Driver {
  public:
    SwayDriver() {
        const QStringList screen = qEnvironmentVariable("TYUPALKA_PLAYER_SCREEN").split('x');
        screen_ = {screen.value(0).toInt(), screen.value(1).toInt()};
        Sway(QString("for_window [app_id=\"%1\"] floating enable")
                 .arg(QFileInfo(DESKTOP_ENTRY).completeBaseName()));
        Sway("focus_on_window_activation focus");
    }
    ~SwayDriver() override { StopGame(); }

    bool StartGame(const Start &start) override {
        scale_ = start.scale / 100.0;
        Sway(QString("output HEADLESS-1 resolution %1x%2 scale %3")
                 .arg(screen_.width())
                 .arg(screen_.height())
                 .arg(scale_));
        QProcessEnvironment environment = GameEnvironment(start);
        if (start.listened && !listener_.Listen(environment))
            return false;
        game_.setProcessEnvironment(environment);
        game_.start(GAME_PATH, start.arguments);
        if (!game_.waitForStarted())
            return false;
        for (int attempt = 0; attempt < 100 && View(Win::Game).isEmpty(); ++attempt)
            QTest::qWait(50);
        QTest::qWait(300);
        return !View(Win::Game).isEmpty();
    }

    void StopGame() override {
        Kill({&game_, &another_});
        listener_.Stop();
        QTRY_VERIFY_WITH_TIMEOUT(View(Win::Game).isEmpty() && View(Win::Other).isEmpty(), Patience);
        Sway("focus_on_window_activation focus");
    }

    QStringList Told() override { return listener_.Told(); }

    std::optional<int> ExitCode() override { return ExitCodeOf(game_); }

    // A headless sway has no pointer: a click is played as a player without a mouse plays it.
    // The window is focused, as the click would focus it, then the keys walk to the control,
    // seen by its focus cue, and Space presses it.
    void Click(Win window, QPoint client) override {
        if (Focused() != window)
            SwitchTo(window);
        // Where no control stands, the click only focuses the window.
        const designed::Box *control = ControlAt(window, client);
        if (!control)
            return;
        for (int tab = 0; tab < 20; ++tab) {
            const std::optional<QRect> area = Client(window);
            if (area && WearsCue(Screenshot().copy(*area), *control, scale_)) {
                Keys({"space"});
                return;
            }
            Keys({"Tab"});
        }
        QFAIL("no Tab gives the control the focus cue");
    }

    // Keys as wtype names them; "shift+" holds Shift for the key it comes before.
    void Keys(const QStringList &keys) override {
        QStringList arguments;
        for (const QString &key : keys) {
            if (key.startsWith("shift+"))
                arguments += {"-M", "shift", "-k", key.mid(6), "-m", "shift"};
            else
                arguments += {"-k", key};
        }
        Run("wtype", arguments);
        QTest::qWait(300);
    }

    Win Focused() override {
        const QString name = Find("focused", true)["name"].toString();
        for (Win window : {Win::Game, Win::Information, Win::Rules}) {
            if (name == Captions[int(window)])
                return window;
        }
        return Win::Other;
    }

    void Close(Win window) override { Sway(Criteria(window) + " kill"); }

    // Sway's title bars have no buttons: its kill is the close a player has.
    void CloseBox(Win window) override { Close(window); }

    void StartAnotherProgram() override {
        another_.start(ANOTHER_PROGRAM, {AnotherCaption});
        QTRY_COMPARE_WITH_TIMEOUT(Find("focused", true)["name"].toString(), AnotherCaption,
                                  Patience);
    }

    void SwitchTo(Win window) override {
        Sway(Criteria(window) + " focus");
        QTest::qWait(300);
    }

    // Sway sizes a floating window with its decorations: asked once, then corrected by what the
    // client got.
    void Resize(Win window, QSize client) override {
        const QSize wanted = client / scale_;
        QSize asked = wanted;
        for (int attempt = 0; attempt < 2; ++attempt) {
            Sway(QString("%1 resize set %2 px %3 px")
                     .arg(Criteria(window))
                     .arg(asked.width())
                     .arg(asked.height()));
            QTest::qWait(300);
            asked += wanted - LogicalClient(View(window)).size();
        }
    }

    // Sway's rectangle of a window leaves out its title bar, which the player sees as the window's.
    std::optional<QRect> Outer(Win window) override {
        const QJsonObject view = View(window);
        if (view.isEmpty())
            return {};
        const QRect rect =
            RectOf(view["rect"].toObject()).adjusted(0, -view["deco_rect"]["height"].toInt(), 0, 0);
        return QRect(rect.topLeft() * scale_, rect.size() * scale_);
    }

    std::optional<QRect> Client(Win window) override {
        const QJsonObject view = View(window);
        if (view.isEmpty())
            return {};
        const QRect client = LogicalClient(view);
        return QRect(client.topLeft() * scale_, client.size() * scale_);
    }

    QImage Screenshot() override {
        QProcess grim;
        grim.start("grim", {"-t", "ppm", "-"});
        grim.waitForFinished(10000);
        return QImage::fromData(grim.readAllStandardOutput(), "PPM")
            .convertToFormat(QImage::Format_RGB32);
    }

    QSize Screen() override { return screen_; }

    // Sway keeps the floating windows bottom first.
    QList<Win> Stacking() override {
        QList<Win> windows;
        Find(Tree(), [&](const QJsonObject &node) {
            for (const QJsonValue &child : node["floating_nodes"].toArray()) {
                const QString name = child.toObject()["name"].toString();
                for (Win window : {Win::Game, Win::Information, Win::Rules}) {
                    if (name == Captions[int(window)])
                        windows << window;
                }
            }
            return false;
        });
        return windows;
    }

    // The window carries the name and the file name of the desktop entry, by which the desktop
    // finds the entry and its icon.
    bool NamesItsDesktopEntry() override {
        const QJsonObject view = Find("app_id", QFileInfo(DESKTOP_ENTRY).completeBaseName());
        return !view.isEmpty() && view["name"].toString() == DesktopEntryName();
    }

    // Sway knows a window by its title only: these are the titles of every window the game shows.
    QStringList Titles(Win) override {
        QStringList titles;
        Find(Tree(), [&](const QJsonObject &node) {
            if (node.contains("app_id") && node["pid"].toInteger() == game_.processId())
                titles << node["name"].toString();
            return false;
        });
        return titles;
    }

    void DeclineActivations() override { Sway("focus_on_window_activation urgent"); }

  private:
    static const designed::Box *ControlAt(Win window, QPoint point) {
        static const std::vector<designed::Box> controls[] = {
            {designed::UpArrow, designed::RightArrow, designed::DownArrow, designed::LeftArrow,
             designed::RestartButton, designed::InformationButton, designed::RulesButton},
            {designed::InformationCloseButton},
            {designed::RulesCloseButton, designed::RulesRestartButton, designed::RulesUpArrow,
             designed::RulesRightArrow, designed::RulesDownArrow, designed::RulesLeftArrow}};
        for (const designed::Box &box : controls[int(window)]) {
            if (QRect(box.left, box.top, box.width, box.height).contains(point))
                return &box;
        }
        return nullptr;
    }

    static QString Criteria(Win window) {
        return QString("[title=\"^%1$\"]").arg(Captions[int(window)]);
    }

    static QJsonObject View(Win window) { return Find("name", Captions[int(window)]); }

    static QRect LogicalClient(const QJsonObject &view) {
        const QRect outer = RectOf(view["rect"].toObject());
        const QRect inner = RectOf(view["window_rect"].toObject());
        return {outer.topLeft() + inner.topLeft(), inner.size()};
    }

    AtSpiListener listener_;
    QProcess game_;
    QProcess another_;
    QSize screen_;
    double scale_ = 1;
};

} // namespace

std::unique_ptr<Driver> NewSwayDriver() {
    return std::make_unique<SwayDriver>();
}
