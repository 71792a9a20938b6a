#include "x_desktop.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

// The real program on a real X server with a window manager, driven by real clicks and keys.
namespace {

// A search can fail while a window of an earlier run is being destroyed, or before a loaded
// machine has mapped the new one: it is asked again, for up to 20 s.
QString WindowNamed(const QString &caption) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        const QString found =
            Run("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"});
        if (!found.isEmpty())
            return found.section('\n', 0, 0);
        QTest::qWait(50);
    }
    return {};
}

// Upper-left corner of the client area on the screen.
QPoint ClientOrigin(const QString &window) {
    const std::optional<WindowInfo> info = InfoOf(window);
    return info ? info->client.topLeft() : QPoint();
}

QRect OuterRect(const QString &window) {
    const std::optional<WindowInfo> info = InfoOf(window);
    const QStringList extents =
        Run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (!info || extents.size() != 4)
        return {};
    const int left = extents[0].toInt(), right = extents[1].toInt();
    const int top = extents[2].toInt(), bottom = extents[3].toInt();
    return info->client.adjusted(-left, -top, right, bottom);
}

void Click(const QString &window, QPoint client) {
    Run("xdotool", {"mousemove", "--window", window, QString::number(client.x()),
                    QString::number(client.y()), "click", "1"});
    QTest::qWait(Settle);
}

// Alt+F4 closes the window that is active and focused: that is waited for before the key, and the
// window's going after it. The window manager takes the key, or now and then, under load, lets it
// through to the program, which closes the window itself.
void CloseByWindowManager(const QString &window) {
    Run("xdotool", {"windowactivate", "--sync", window});
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), window, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window, Patience);
    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
    QTRY_VERIFY2_WITH_TIMEOUT(!IsViewable(window),
                              qPrintable(QString("after the key, %1 is active and %2 focused")
                                             .arg(ActiveWindow(), FocusedWindow())),
                              Patience);
}

int DotsInside(const QString &window, QPoint button) {
    return DotsInside(Screenshot(), ClientOrigin(window) + button);
}

// Where the pictures stand on the game window's board, as the screen shows them.
bool BoardShows(const QString &game, QPoint figure, const RoundCells &items) {
    return BoardShows(Screenshot(), ClientOrigin(game), figure, items);
}

// The device pixels a designed one takes, as the program was started with.
const double Scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();

// Whether the bottom-right corner of the window's client, where no control stands, shows only
// the window's background: no scroll bar takes it.
bool CornerIsBare(const QString &window) {
    const QRect client = InfoOf(window)->client;
    const QImage corner =
        Screenshot().copy(client.right() - int(16 * Scale), client.bottom() - int(16 * Scale),
                          int(16 * Scale), int(16 * Scale));
    for (int y = 0; y < corner.height(); ++y)
        for (int x = 0; x < corner.width(); ++x)
            if (corner.pixel(x, y) != corner.pixel(0, 0))
                return false;
    return true;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        game_.start(GAME_PATH, {});
        QVERIFY(game_.waitForStarted());
        window_ = WindowNamed("Тюпалка");
        QVERIFY(!window_.isEmpty());
        QTest::qWait(Settle);
    }

    void cleanup() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

    void theGameWindowAppearsAsDesignedWithTheFirstRound() {
        QTRY_COMPARE_WITH_TIMEOUT(OuterRect(window_), QRect(291, 244, 560, 467), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window_, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
    }

    // At every scale the windows open with room for their clients, without scroll bars.
    void theWindowsOpenWithoutScrollBars() {
        QTRY_VERIFY_WITH_TIMEOUT(CornerIsBare(window_), Patience);
        Click(window_, QPoint(400 + 72, 336 + 12) * Scale);
        const QString information = WindowNamed("Инфушка");
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), information, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(CornerIsBare(information), Patience);
    }

    // Wherever the pointer is, also where no window manager hands out the focus.
    void theKeysWorkBeforeAnyClick() {
        Run("xdotool", {"mousemove", "0", "0"});
        Run("xdotool", {"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 325}, FirstRound), Patience);
    }

    // The cue the window opened with, on the up arrow, goes with the focus.
    void aClickMovesTheOnlyCue() {
        QTRY_VERIFY_WITH_TIMEOUT(DotsInside(window_, {448, 56}) > 10, Patience);
        Click(window_, {400 + 72, 304 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(DotsInside(window_, {400, 304}) > 10, Patience);
        QCOMPARE(DotsInside(window_, {448, 56}), 0);
        Run("xdotool", {"key", "Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(DotsInside(window_, {400, 304}), 0, Patience);
        QCOMPARE(DotsInside(window_, {448, 56}), 0);
    }

    void anArrowClickStepsTheFigure() {
        Click(window_, {448 + 24, 56 + 24});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 325}, FirstRound), Patience);
        Click(window_, {400 + 24, 104 + 24});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {325, 325}, FirstRound), Patience);
    }

    void restartDealsTheNextRound() {
        Click(window_, {400 + 72, 304 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
    }

    void eachWindowClosesByItsButtonAndByTheWindowManager() {
        Click(window_, {448 + 24, 56 + 24});
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        QTRY_COMPARE_WITH_TIMEOUT(OuterRect(information), QRect(384, 317, 286, 222), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), information, Patience);
        Click(information, {64 + 68, 152 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(information), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window_, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);

        Click(window_, {400 + 72, 368 + 12});
        const QString rules = WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!");
        QTRY_COMPARE_WITH_TIMEOUT(OuterRect(rules), QRect(358, 341, 433, 273), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), rules, Patience);
        CloseByWindowManager(rules);
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(rules), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window_, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, ThirdRound), Patience);

        Click(window_, {400 + 72, 336 + 12});
        CloseByWindowManager(WindowNamed("Инфушка"));
        Click(window_, {400 + 72, 368 + 12});
        Click(WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!"), {168 + 68, 200 + 12});
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window_, Patience);
        QVERIFY(game_.state() == QProcess::Running);
    }

    // The rules window over the information window over the game window: the rules window's
    // «СПАСЫБА» hands the focus to the information window, and the game window, which the window
    // manager would focus next, deals no round: its figure stays where it was stepped.
    void hidingTheTopWindowHandsTheFocusToTheOneUnderIt() {
        Click(window_, {400 + 72, 368 + 12});
        const QString rules = WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!");
        Click(window_, {200, 420});
        Click(window_, {448 + 24, 56 + 24});
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        Run("xdotool", {"windowactivate", "--sync", rules});
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), rules, Patience);
        QTest::qWait(Settle);
        Click(rules, {168 + 68, 200 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(rules), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), information, Patience);
        QTest::qWait(Settle);
        QVERIFY(Shows(Screenshot(), ClientOrigin(window_), {350, 325}, art::figure));
    }

    void aCoveredWindowStaysCovered() {
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        Click(window_, {200, 420});
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window_, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
        const QStringList before = Stacking();
        QVERIFY(before.indexOf(window_) > before.indexOf(information));
        Click(window_, {400 + 72, 336 + 12});
        QCOMPARE(Stacking(), before);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), window_, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
    }

    void closingTheGameWindowEndsTheProgram() {
        Click(window_, {400 + 72, 336 + 12});
        Click(window_, {400 + 72, 368 + 12});
        QVERIFY(IsViewable(WindowNamed("Инфушка")));
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!"),
                                  Patience);
        CloseByWindowManager(window_);
        QTRY_COMPARE_WITH_TIMEOUT(game_.state(), QProcess::NotRunning, Patience);
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }

    void onlyTheGameWindowHasATaskBarEntry() {
        const QStringList skipped{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
        // As first shown, and shown again after being hidden.
        for (int time = 0; time < 2; ++time) {
            Click(window_, {400 + 72, 336 + 12});
            Click(window_, {400 + 72, 368 + 12});
            const QString information = WindowNamed("Инфушка");
            const QString rules = WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!");
            for (const QString &window : {information, rules}) {
                QTRY_COMPARE_WITH_TIMEOUT(PropertyOf(window, "_NET_WM_STATE"), skipped, Patience);
                QCOMPARE(PropertyOf(window, "_NET_WM_WINDOW_TYPE"),
                         QStringList{"_NET_WM_WINDOW_TYPE_NORMAL"});
                QCOMPARE(PropertyOf(window, "WM_TRANSIENT_FOR"), QStringList{});
            }
            QCOMPARE(PropertyOf(window_, "_NET_WM_STATE"), QStringList{});
            CloseByWindowManager(rules);
            CloseByWindowManager(information);
        }
    }

    // A window manager that reads only WM_NAME shows the title right in any locale.
    void theTitleReadsTheSameInTheCLocale() {
        cleanup();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANG", "C");
        environment.insert("LC_ALL", "C");
        game_.setProcessEnvironment(environment);
        game_.start(GAME_PATH, {});
        QVERIFY(game_.waitForStarted());
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = Run("xdotool", {"search", "--onlyvisible", "--pid",
                                                            QString::number(game_.processId())}))
                                      .isEmpty(),
                                 Patience);
        for (const QString property : {"WM_NAME", "_NET_WM_NAME"}) {
            const QString line =
                Run("env", {"LC_ALL=C.UTF-8", "xprop", "-id", window, "-notype", property});
            QCOMPARE(line, property + " = \"Тюпалка\"");
        }
    }

    // Qt's own options would mirror the window, change its style or load a style sheet.
    void theProgramTakesNoArguments() {
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        const QImage plain = Screenshot().copy(InfoOf(window_)->client);
        cleanup();
        QTemporaryFile styleSheet;
        QVERIFY(styleSheet.open());
        styleSheet.write("* { background: red; color: yellow }");
        styleSheet.close();
        game_.start(GAME_PATH, {"-reverse", "-style", "windows", "-stylesheet",
                                styleSheet.fileName(), "-platform", "offscreen"});
        QVERIFY(game_.waitForStarted());
        window_ = WindowNamed("Тюпалка");
        QVERIFY(!window_.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(Screenshot().copy(InfoOf(window_)->client), plain, Patience);
    }

  private:
    QProcess game_;
    QString window_;
};

QTEST_GUILESS_MAIN(DesktopTest)
#include "desktop_test.moc"
