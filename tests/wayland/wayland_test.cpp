#include "real_program.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

// The real program on a headless sway, driven by real keys; sway tiles the windows, as it does
// for a player.
namespace {

const QString Game = "Тюпалка";
const QString Information = "Инфушка";
const QString Rules = "ПАМАГИТЭ МИНЭ ПАЖАЛЮСТЯ !!!";
const QString Another = "Другая программа";

// Long enough for a round the program should not deal to show up: a compositor's answer to
// an activation request comes well within it.
constexpr int Quiet = 1000;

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

QJsonObject Find(const char *key, const QJsonValue &value) {
    const QJsonObject tree =
        QJsonDocument::fromJson(Run("swaymsg", {"-t", "get_tree"}).toUtf8()).object();
    return Find(tree, [&](const QJsonObject &node) {
        return node.contains("app_id") && node[key] == value;
    });
}

// The window with that caption; empty while sway shows none.
QJsonObject View(const QString &caption) {
    return Find("name", caption);
}

QString Focused() {
    return Find("focused", true)["name"].toString();
}

void Sway(const QString &command) {
    Run("swaymsg", {command});
}

// Keys as wtype names them; "shift+" holds Shift for the key it comes before.
void Press(const QStringList &keys) {
    QStringList arguments;
    for (const QString &key : keys) {
        if (key.startsWith("shift+"))
            arguments += {"-M", "shift", "-k", key.mid(6), "-m", "shift"};
        else
            arguments += {"-k", key};
    }
    Run("wtype", arguments);
}

QStringList Tabs(int count) {
    return QStringList(count, "Tab");
}

QImage Screenshot() {
    QProcess grim;
    grim.start("grim", {"-t", "ppm", "-"});
    grim.waitForFinished(10000);
    return QImage::fromData(grim.readAllStandardOutput(), "PPM")
        .convertToFormat(QImage::Format_RGB32);
}

// Upper-left corner of the game window's client area on the screen.
QPoint GameOrigin() {
    const QJsonObject view = View(Game);
    const QJsonObject outer = view["rect"].toObject(), inner = view["window_rect"].toObject();
    return {outer["x"].toInt() + inner["x"].toInt(), outer["y"].toInt() + inner["y"].toInt()};
}

bool BoardShows(QPoint figure, const RoundCells &items) {
    return BoardShows(Screenshot(), GameOrigin(), figure, items);
}

bool FigureAt(QPoint cell) {
    return Shows(Screenshot(), GameOrigin(), cell, art::figure);
}

// The pictures in the tab order, where the second round puts them. A focused one wears a dotted
// frame on its edge.
struct Picture {
    art::Xpm xpm;
    QPoint cell;
};
const Picture TabOrderPictures[] = {
    {art::item2, Cell(SecondRound[1])}, {art::item3, Cell(SecondRound[2])},
    {art::item1, Cell(SecondRound[0])}, {art::item4, Cell(SecondRound[3])},
    {art::item5, Cell(SecondRound[4])}, {art::figure, {350, 350}}};

// Whether the picture with the focus, and only that one, looks other than its drawing.
bool FrameOnlyOn(int focused) {
    const QImage shot = Screenshot();
    const QPoint origin = GameOrigin();
    for (int i = 0; i < 6; ++i) {
        const Picture &picture = TabOrderPictures[i];
        const bool framed = i == focused;
        if (Shows(shot, origin, picture.cell, picture.xpm) == framed)
            return false;
    }
    return true;
}

QString DesktopEntryName() {
    QFile entry(DESKTOP_ENTRY);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    return QRegularExpression("^Name=(.*)$", QRegularExpression::MultilineOption)
        .match(QString::fromUtf8(entry.readAll()))
        .captured(1);
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        game_.start(GAME_PATH, {});
        QVERIFY(game_.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Game, Patience);
    }

    void cleanup() {
        for (QProcess *program : {&game_, &another_}) {
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished();
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(View(Game).isEmpty() && View(Another).isEmpty(), Patience);
    }

    // The window carries the name and the file name of the desktop entry, by which the desktop
    // finds the entry and its icon.
    void theGameWindowComesUpWithTheFirstRound() {
        const QJsonObject view = Find("app_id", QFileInfo(DESKTOP_ENTRY).completeBaseName());
        QCOMPARE(view["name"].toString(), DesktopEntryName());
        QCOMPARE(view["focused"].toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, FirstRound), Patience);
        QTest::qWait(Quiet);
        QVERIFY(BoardShows({350, 350}, FirstRound));
        QVERIFY(game_.state() == QProcess::Running);
    }

    // From the up arrow, where the focus starts, Tab walks the tab stops in order. Space on an
    // arrow steps the figure, on «ЗАНОВО» deals a round and on the last two buttons opens their
    // windows, whose buttons get the focus.
    void tabWalksTheTabStopsInOrder() {
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, FirstRound), Patience);
        const struct {
            QStringList keys;
            QPoint figure;
            RoundCells items;
        } arrowsAndRestart[] = {
            {{"space"}, {350, 325}, FirstRound},                           // up
            {{"Tab", "Tab", "space"}, {350, 350}, FirstRound},             // down
            {{"Tab", "space"}, {325, 350}, FirstRound},                    // left
            {{"shift+Tab", "shift+Tab", "space"}, {350, 350}, FirstRound}, // right
            {{"Tab", "Tab", "Tab", "space"}, {350, 350}, SecondRound},     // ЗАНОВО
        };
        for (const auto &step : arrowsAndRestart) {
            Press(step.keys);
            QTRY_VERIFY2_WITH_TIMEOUT(BoardShows(step.figure, step.items),
                                      qPrintable(step.keys.join(' ')), Patience);
        }
        for (int picture = 0; picture < 6; ++picture) {
            Press({"Tab"});
            QTRY_VERIFY2_WITH_TIMEOUT(FrameOnlyOn(picture),
                                      qPrintable(QString("picture %1").arg(picture + 1)), Patience);
        }
        Press({"Tab", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Information, Patience);
        Press({"space"});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Game, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, ThirdRound), Patience);
        Press({"Tab", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Rules, Patience);
        Press({"space"});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Game, Patience);
        Press({"Tab", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(FigureAt({350, 325}), Patience);
    }

    void eachOtherWindowOpensAndClosesByKeyboard_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("caption");
        QTest::newRow("information") << 11 << Information;
        QTest::newRow("rules") << 12 << Rules;
    }
    void eachOtherWindowOpensAndClosesByKeyboard() {
        QFETCH(int, tabs);
        QFETCH(QString, caption);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, FirstRound), Patience);
        Press(Tabs(tabs) << "space");
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), caption, Patience);
        Press({"space"});
        QTRY_VERIFY_WITH_TIMEOUT(View(caption).isEmpty(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Game, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, SecondRound), Patience);
        QTest::qWait(Quiet);
        QVERIFY(BoardShows({350, 350}, SecondRound));
    }

    // Another program is focused between the game and the information window, then the
    // information window again, then its button. Where sway lets a program take the focus, the
    // game gets it back with the next round; where sway only marks the game urgent, the next
    // round waits until the player focuses the game.
    void closingAWindowAfterAnotherProgram_data() {
        QTest::addColumn<QString>("activation");
        QTest::addColumn<bool>("dealtAtOnce");
        QTest::newRow("focus") << "focus" << true;
        QTest::newRow("urgent") << "urgent" << false;
    }
    void closingAWindowAfterAnotherProgram() {
        QFETCH(QString, activation);
        QFETCH(bool, dealtAtOnce);
        Sway("focus_on_window_activation " + activation);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, FirstRound), Patience);
        Press(Tabs(11) << "space");
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Information, Patience);
        another_.start(ANOTHER_PROGRAM, {Another});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Another, Patience);
        Sway(QString("[title=\"^%1$\"] focus").arg(Information));
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Information, Patience);
        Press({"space"});
        QTRY_VERIFY_WITH_TIMEOUT(View(Information).isEmpty(), Patience);
        if (dealtAtOnce) {
            QTRY_COMPARE_WITH_TIMEOUT(Focused(), Game, Patience);
        } else {
            QTest::qWait(Quiet);
            QCOMPARE(Focused(), Another);
            QVERIFY(BoardShows({350, 350}, FirstRound));
            Sway(QString("[title=\"^%1$\"] focus").arg(Game));
        }
        QTRY_VERIFY_WITH_TIMEOUT(BoardShows({350, 350}, SecondRound), Patience);
        QTest::qWait(Quiet);
        QVERIFY(BoardShows({350, 350}, SecondRound));
    }

    void closingTheGameWindowEndsTheProgram() {
        Press(Tabs(11) << "space");
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Information, Patience);
        Sway(QString("[title=\"^%1$\"] focus").arg(Game));
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Game, Patience);
        Press({"Tab", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(Focused(), Rules, Patience);
        QVERIFY(!View(Information).isEmpty());
        Sway(QString("[title=\"^%1$\"] kill").arg(Game));
        QTRY_COMPARE_WITH_TIMEOUT(game_.state(), QProcess::NotRunning, Patience);
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }

  private:
    QProcess game_;
    QProcess another_;
};

QTEST_GUILESS_MAIN(WaylandTest)
#include "wayland_test.moc"
