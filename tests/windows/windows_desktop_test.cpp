#include "x_desktop.h"

#include <QProcess>
#include <QSet>
#include <QTest>

// The Windows program under Wine on an X server of its own, driven by real clicks and keys: in
// Wine's virtual desktop (TYUPALKA_WINE_DESKTOP unset), where Wine draws the frames and stacks and
// activates the windows itself, as Windows does, and each window is an X window at its outer
// rectangle; in that desktop with Wine's task bar ("shell"); or managed by the X server's window
// manager ("none"), which frames each window's client, an X window of its own.
namespace {

const QString Desktop = qEnvironmentVariable("TYUPALKA_WINE_DESKTOP", "virtual");
const bool Managed = Desktop == "none";

// At 192 dots per inch the program enlarges everything twice; the clicks and the board's
// cells stay in designed pixels and are enlarged here.
const int Scale = qEnvironmentVariableIntValue("TYUPALKA_WINE_DPI") == 192 ? 2 : 1;

// Wine's sizeable frame: 4 px on each side, under a 19 px caption; at 192 dpi 5 px under 37.
const QMargins Frame = Scale == 1 ? QMargins(4, 23, 4, 4) : QMargins(5, 42, 5, 5);
// Wine paints the active window's caption in this colour, the others in grey.
constexpr QRgb ActiveCaption = qRgb(50, 150, 250);

// Wine writes the captions in WM_NAME in the C locale's characters, as question marks: they
// are compared in _NET_WM_NAME. The first start of Wine and its desktop takes some seconds.
QString WindowNamed(const QString &caption) {
    const QString wanted = "_NET_WM_NAME(UTF8_STRING) = \"" + caption + "\"";
    for (int attempt = 0; attempt < 300; ++attempt) {
        const QString found =
            Run("xdotool", {"search", "--onlyvisible", "--class", "tyupalka.exe"});
        for (const QString &window : found.split('\n', Qt::SkipEmptyParts)) {
            if (Run("xprop", {"-id", window, "_NET_WM_NAME"}) == wanted)
                return window;
        }
        QTest::qWait(50);
    }
    return {};
}

// Where Wine puts the window's frame; a window manager draws its own around the client.
QRect OuterRect(const QString &window) {
    const std::optional<WindowInfo> info = InfoOf(window);
    if (!info)
        return {};
    return Managed ? info->client.marginsAdded(Frame) : info->client;
}

QPoint ClientOrigin(const QString &window) {
    const QPoint corner = OuterRect(window).topLeft();
    return corner + QPoint(Frame.left(), Frame.top());
}

// Wine's caption is read left of its buttons, right of its text; a window manager says which
// window it made active, and the X server which has the keys.
bool IsActive(const QString &window) {
    if (Managed)
        return ActiveWindow() == window && FocusedWindow() == window;
    const QRect outer = OuterRect(window);
    return !outer.isEmpty() &&
           Screenshot().pixel(outer.right() - 70, outer.top() + 12) == ActiveCaption;
}

bool BoardShows(const QString &game, QPoint figure, const RoundCells &items) {
    return BoardShows(Screenshot(), ClientOrigin(game), figure, items, Scale);
}

// The glyph's black pixels, each a square, and nothing black where it is transparent.
bool GlyphShows(const QString &window, QPoint at, art::Xpm glyph) {
    const QImage shot = Screenshot();
    const QImage expected(glyph);
    const QPoint origin = ClientOrigin(window) + at * Scale;
    for (int y = 0; y < expected.height() * Scale; ++y) {
        for (int x = 0; x < expected.width() * Scale; ++x) {
            const bool black = expected.pixel(x / Scale, y / Scale) == qRgb(0, 0, 0);
            if ((shot.pixel(origin + QPoint(x, y)) == qRgb(0, 0, 0)) != black)
                return false;
        }
    }
    return true;
}

int DotsInside(const QString &window, QPoint button) {
    return DotsInside(Screenshot(), ClientOrigin(window) + button * Scale, Scale);
}

void Click(const QString &window, QPoint client) {
    const QPoint at = ClientOrigin(window) + client * Scale;
    Run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(Settle);
}

// Wine's close box, or the window manager's at the right end of its title bar.
void CloseByTitleBar(const QString &window) {
    QPoint box = OuterRect(window).topRight() + QPoint(-13, 12);
    if (Managed) {
        const QStringList extents = PropertyOf(window, "_NET_FRAME_EXTENTS");
        const QRect client = InfoOf(window)->client;
        box = client.topRight() +
              QPoint(extents.value(1).toInt() - 10, -extents.value(2).toInt() / 2);
    }
    Run("xdotool", {"mousemove", QString::number(box.x()), QString::number(box.y()), "click", "1"});
    QTest::qWait(Settle);
}

void Key(const QString &key) {
    Run("xdotool", {"key", key});
    QTest::qWait(Settle);
}

// The program's windows that are shown, topmost first, as decimal ids.
QStringList Stacking(const QString &window) {
    if (Managed) {
        QStringList shown;
        for (const QString &id : ::Stacking())
            if (IsViewable(id) && Run("xprop", {"-id", id, "WM_CLASS"}).contains("tyupalka.exe"))
                shown.prepend(id);
        return shown;
    }
    const QString desktop = Run("xwininfo", {"-id", window, "-children"})
                                .section("Parent window id: ", 1)
                                .section(' ', 0, 0);
    QStringList shown;
    for (const QString &line : Run("xwininfo", {"-id", desktop, "-children"}).split('\n')) {
        const QString id = line.trimmed().section(' ', 0, 0);
        if (line.contains("\"tyupalka.exe\"") && IsViewable(id))
            shown << QString::number(id.toULongLong(nullptr, 16));
    }
    return shown;
}

// Wine's notepad, at a place of its own clear of the game's windows, in the game's desktop; the
// test waits until it is shown.
QString StartAnotherProgram(QProcess &program) {
    for (const auto &[name, value] : {std::pair("iWindowPosX", "900"),
                                      {"iWindowPosY", "40"},
                                      {"iWindowPosDX", "300"},
                                      {"iWindowPosDY", "200"}})
        Run(WINE_RUN, {"reg", "add", R"(HKCU\Software\Microsoft\Notepad)", "/v", name, "/t",
                       "REG_DWORD", "/d", value, "/f"});
    if (Managed)
        program.start(WINE_RUN, {"notepad"});
    else
        program.start(WINE_RUN,
                      {"explorer", "/desktop=" + QString(Desktop == "shell" ? "shell" : "Tyupalka"),
                       "notepad"});
    for (int attempt = 0; attempt < 200; ++attempt) {
        const QString found = Run("xdotool", {"search", "--onlyvisible", "--class", "notepad.exe"});
        for (const QString &window : found.split('\n', Qt::SkipEmptyParts)) {
            if (InfoOf(window)->client.width() < 1000)
                return window;
        }
        QTest::qWait(50);
    }
    return {};
}

} // namespace

class WindowsDesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        game_.start(WINE_RUN, {GAME_PATH});
        QVERIFY(game_.waitForStarted());
        window_ = WindowNamed("Тюпалка");
        QVERIFY(!window_.isEmpty());
        QTest::qWait(Settle);
    }

    // The other program outlives the Wine process that started it: the prefix's server ends it.
    void cleanup() {
        const bool another = !another_.program().isEmpty();
        for (QProcess *program : {&game_, &another_}) {
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished();
            }
        }
        if (another) {
            Run(WINE_RUN, {"--end"});
            another_.setProgram({});
        }
    }

    void cleanupTestCase() { Run(WINE_RUN, {"--end"}); }

    void theGameWindowAppearsAsDesignedWithTheFirstRound() {
        QCOMPARE(OuterRect(window_), QRect(291, 244, 560, 467));
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
    }

    void anArrowClickStepsTheFigureAndTheEdgeStopsIt() {
        Click(window_, {496 + 24, 104 + 24});
        Click(window_, {448 + 24, 152 + 24});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        Click(window_, {448 + 24, 56 + 24});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 325}, FirstRound), Patience);
        Click(window_, {400 + 24, 104 + 24});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {325, 325}, FirstRound), Patience);
    }

    void restartDealsTheNextRound() {
        Click(window_, {400 + 72, 304 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
    }

    void eachWindowClosesByItsButtonAndByItsTitleBar() {
        Click(window_, {448 + 24, 56 + 24});
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        QCOMPARE(OuterRect(information), QRect(384, 317, 286, 222));
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(information), Patience);
        Click(information, {64 + 68, 152 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(information), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);

        Click(window_, {400 + 72, 368 + 12});
        const QString rules = WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!");
        QCOMPARE(OuterRect(rules), QRect(358, 341, 433, 273));
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(rules), Patience);
        CloseByTitleBar(rules);
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(rules), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, ThirdRound), Patience);
        QVERIFY(game_.state() == QProcess::Running);

        // Closed, a window opens again whole.
        Click(window_, {400 + 72, 368 + 12});
        QCOMPARE(WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!"), rules);
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(rules), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(GlyphShows(rules, {128 + 4, 56 + 4}, art::arrow_up), Patience);
    }

    // Alt+F4 closes the window that has the keys: an auxiliary one only hides.
    void altF4HidesAnAuxiliaryWindowAndEndsTheGameOnlyFromTheGameWindow() {
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(information), Patience);
        Key("alt+F4");
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(information), Patience);
        QVERIFY(game_.state() == QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        Key("alt+F4");
        QTRY_COMPARE_WITH_TIMEOUT(game_.state(), QProcess::NotRunning, Patience);
        QCOMPARE(game_.exitCode(), 0);
    }

    // The information window open, another program focused, the information window clicked
    // again, «МОЛОДЦА !!!»: the game window, not the other program, takes the focus, deals the
    // round and has the keys (on «ИНФОРМАЦИЯ ОБ.....», which was pressed last).
    void theGameWindowTakesTheFocusBackFromAWindowReturnedToFromAnotherProgram() {
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(information), Patience);
        const QString other = StartAnotherProgram(another_);
        QVERIFY(!other.isEmpty());
        Click(other, {150, 100});
        QTRY_VERIFY_WITH_TIMEOUT(!IsActive(information), Patience);
        Click(information, {250, 180});
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(information), Patience);
        Click(information, {64 + 68, 152 + 12});
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(information), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
        Key("space");
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(information), Patience);
    }

    // Wine's shell lists the game in its task bar, right of the start button; minimised, the game
    // comes back from there, with its round.
    void theGameComesBackFromMinimisedThroughItsTaskBarEntry() {
        if (Desktop != "shell")
            QSKIP("only Wine's shell desktop has a task bar");
        const QPoint entry(140, 1014);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        const QRgb before = Screenshot().pixel(entry);
        Run("xdotool", {"mousemove", QString::number(OuterRect(window_).right() - 47),
                        QString::number(OuterRect(window_).top() + 12), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!BoardShows(window_, {350, 350}, FirstRound), Patience);
        QVERIFY(Screenshot().pixel(entry) != Screenshot().pixel(entry.x(), entry.y() - 40));
        Run("xdotool",
            {"mousemove", QString::number(entry.x()), QString::number(entry.y()), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(Screenshot().pixel(entry) == before, Patience);
    }

    void aClickOnTheGameWindowDealsOneRound() {
        Click(window_, {400 + 72, 368 + 12});
        const QString rules = WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!");
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(rules), Patience);
        Click(window_, {200, 420});
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
        QVERIFY(IsViewable(rules));
    }

    void aCoveredWindowStaysCovered() {
        Click(window_, {400 + 72, 336 + 12});
        const QString information = WindowNamed("Инфушка");
        Click(window_, {200, 420});
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(window_), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
        const QStringList before = Stacking(window_);
        QCOMPARE(before, QStringList({window_, information}));
        Click(window_, {400 + 72, 336 + 12});
        QCOMPARE(Stacking(window_), before);
        QVERIFY(IsActive(window_));
        QVERIFY(BoardShows(window_, {350, 350}, SecondRound));
    }

    // The focus starts on «Вверх»; the arrows walk the creation order, panels included, Tab
    // only the tab stops; Space and Enter press the focused button.
    void theKeysMoveTheFocusAndNeverTheFigure() {
        Key("space");
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 325}, FirstRound), Patience);
        Key("Right");
        Key("Right");
        QVERIFY(BoardShows(window_, {350, 325}, FirstRound));
        Key("space");
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        Key("Down");
        Key("Down");
        Key("Return");
        Key("space");
        Key("shift+Tab");
        Key("space");
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {325, 350}, FirstRound), Patience);
        Key("Tab");
        Key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, SecondRound), Patience);
    }

    void atTwiceTheDpiEverythingIsDoubledByWholePixels() {
        if (Scale != 2)
            QSKIP("run at 192 dpi only");
        QCOMPARE(OuterRect(window_).topLeft(), QPoint(582, 488));
        QCOMPARE(OuterRect(window_).size().shrunkBy(Frame), QSize(552, 440) * 2);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
        QVERIFY(GlyphShows(window_, {448 + 8, 56 + 8}, art::arrow_up));
        QVERIFY(GlyphShows(window_, {400 + 8, 104 + 8}, art::arrow_left));
        Click(window_, {448 + 24, 56 + 24});
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 325}, FirstRound), Patience);
    }

    // At 120 and 144 dots per inch each window keeps its share of the screen (at 144 the game
    // window fits 1920 × 1080 whole), its client is the designed one scaled, and the pictures
    // are drawn nearest-neighbour: a cell shows only the picture's own colours.
    void atAFractionalScaleTheWindowsKeepTheirShareAndThePicturesTheirColours() {
        const int dpi = qEnvironmentVariableIntValue("TYUPALKA_WINE_DPI");
        if (dpi != 120 && dpi != 144)
            QSKIP("run at 120 and 144 dpi only");
        const auto scaled = [dpi](int designed) { return (2 * designed * dpi + 96) / 192; };
        const QRect outer = OuterRect(window_);
        QCOMPARE(outer.topLeft(), QPoint(scaled(291), scaled(244)));
        QVERIFY(outer.right() < scaled(1280) && outer.bottom() < scaled(1024));
        if (dpi == 144)
            QVERIFY(outer.right() < 1920 && outer.bottom() < 1080);
        // Wine's frame is as wide on the left, right and bottom; the caption adds to the top.
        const int border = (outer.width() - scaled(552)) / 2;
        const QPoint client =
            outer.topLeft() + QPoint(border, outer.height() - scaled(440) - border);
        QCOMPARE(outer.width() - 2 * border, scaled(552));
        const auto figureAt = [&](QPoint cell) {
            const QImage shot = Screenshot();
            const QImage figure(art::figure);
            QSet<QRgb> own;
            for (int y = 0; y < figure.height(); ++y)
                for (int x = 0; x < figure.width(); ++x)
                    own.insert(figure.pixel(x, y));
            int black = 0;
            for (int y = scaled(cell.y()); y < scaled(cell.y() + 25); ++y) {
                for (int x = scaled(cell.x()); x < scaled(cell.x() + 25); ++x) {
                    const QRgb pixel = shot.pixel(client + QPoint(x, y));
                    if (!own.contains(pixel))
                        return false;
                    black += pixel == qRgb(0, 0, 0);
                }
            }
            return black > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(figureAt({350, 350}), Patience);
        const QPoint up = client + QPoint(scaled(448 + 24), scaled(56 + 24));
        Run("xdotool",
            {"mousemove", QString::number(up.x()), QString::number(up.y()), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(figureAt({350, 325}), Patience);
    }

    void theFocusShowsFromTheFirstFrameOnButtonsAndPictures() {
        QTRY_VERIFY_WITH_TIMEOUT(DotsInside(window_, {448, 56}) > 10, Patience);
        QCOMPARE(DotsInside(window_, {496, 104}), 0);
        for (int stop = 0; stop < 5; ++stop)
            Key("Tab");
        const QPoint star(FirstRound[1].first, FirstRound[1].second);
        QTRY_VERIFY_WITH_TIMEOUT(!Shows(Screenshot(), ClientOrigin(window_), star, art::item2),
                                 Patience);
        QCOMPARE(DotsInside(window_, {448, 56}), 0);
        Key("shift+Tab");
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows(window_, {350, 350}, FirstRound), Patience);
    }

    void closingTheGameWindowEndsTheProgram() {
        Click(window_, {400 + 72, 336 + 12});
        Click(window_, {400 + 72, 368 + 12});
        QVERIFY(IsViewable(WindowNamed("Инфушка")));
        QTRY_VERIFY_WITH_TIMEOUT(IsActive(WindowNamed("ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!")), Patience);
        CloseByTitleBar(window_);
        QTRY_COMPARE_WITH_TIMEOUT(game_.state(), QProcess::NotRunning, Patience);
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }

  private:
    QProcess game_;
    QProcess another_;
    QString window_;
};

QTEST_GUILESS_MAIN(WindowsDesktopTest)
#include "windows_desktop_test.moc"
