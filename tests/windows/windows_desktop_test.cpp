#include "x_desktop.h"

#include <QProcess>
#include <QTest>

// The Windows program under Wine, in Wine's virtual desktop on an X server of its own, driven by
// real clicks and keys. Wine draws the frames and stacks and activates the windows itself, as
// Windows does; each window is an X window at its outer rectangle.
namespace {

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

QRect OuterRect(const QString &window) {
    const std::optional<WindowInfo> info = InfoOf(window);
    return info ? info->client : QRect();
}

QPoint ClientOrigin(const QString &window) {
    const QPoint corner = OuterRect(window).topLeft();
    return corner + QPoint(Frame.left(), Frame.top());
}

// Left of the caption's buttons, right of its text.
bool IsActive(const QString &window) {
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

void CloseByTitleBar(const QString &window) {
    const QRect outer = OuterRect(window);
    Run("xdotool", {"mousemove", QString::number(outer.right() - 13),
                    QString::number(outer.top() + 12), "click", "1"});
    QTest::qWait(Settle);
}

void Key(const QString &key) {
    Run("xdotool", {"key", key});
    QTest::qWait(Settle);
}

// The program's windows that are shown, topmost first, as decimal ids.
QStringList Stacking(const QString &window) {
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

    void cleanup() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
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
    QString window_;
};

QTEST_GUILESS_MAIN(WindowsDesktopTest)
#include "windows_desktop_test.moc"
