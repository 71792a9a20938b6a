/*
 * Starts the game as a child process and drives it from outside through xdotool, judging it only
 * by its windows, its screenshots and how it exits. Each round finds the windows on show, picks
 * one, then clicks, types or lets the window manager act, and checks that the process still runs;
 * now and then the board is read back pixel by pixel. Actions are logged before they are carried
 * out, so a failure report ends with the one that led to it. The last step closes the game window
 * and expects a normal exit.
 */
#include "art/art.h"
#include "environment_setting.h"
#include "x_desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <optional>
#include <random>

// The real program on a real X server, played at random with real clicks and keys for a while:
// it must keep running, keep a valid board and end cleanly. TYUPALKA_SOAK_SEED and
// TYUPALKA_SOAK_ACTIONS choose the game.
namespace {

// The order is shared with Targets, and index 0 must stay the game window: the test relies on it
// to find the board and to avoid closing the game early.
const QString Captions[] = {designed::GameCaption, designed::InformationCaption,
                            designed::RulesCaption};

QRect Rect(const designed::Box &box) {
    return {box.left, box.top, box.width, box.height};
}

// Where a player aims in each window, in its client area: its controls, and the board.
const QVector<QRect> Targets[] = {
    {Rect(designed::UpArrow), Rect(designed::RightArrow), Rect(designed::DownArrow),
     Rect(designed::LeftArrow), Rect(designed::RestartButton), Rect(designed::InformationButton),
     Rect(designed::RulesButton), Rect(designed::Board)},
    {Rect(designed::InformationCloseButton)},
    {Rect(designed::RulesCloseButton), Rect(designed::RulesRestartButton),
     Rect(designed::RulesUpArrow), Rect(designed::RulesRightArrow), Rect(designed::RulesDownArrow),
     Rect(designed::RulesLeftArrow), Rect(designed::RulesItems), Rect(designed::RulesFigure)}};

const char *const Keys[] = {"Right", "Left", "Up", "Down", "Tab", "shift+Tab", "space", "Return"};

// A snapshot: the window may move or vanish after the next action, so the test looks it up anew
// each round.
struct Window {
    QString id;
    QRect client; // on the screen
};

// The window with that caption where the X server shows it, if it does; a window once found
// is asked for by its id.
std::optional<Window> Find(const QString &caption) {
    static QHash<QString, QString> ids;
    // A reference into the cache, so assigning or clearing it below changes the remembered id.
    QString &id = ids[caption];
    if (id.isEmpty())
        id = Run("xdotool", {"search", "--onlyvisible", "--name", "^" + caption + "$"})
                 .section('\n', 0, 0);
    if (id.isEmpty())
        return {};
    const std::optional<WindowInfo> info = InfoOf(id);
    // An id that no longer answers is forgotten, so the next call searches by caption again. A
    // window that exists but is not viewable keeps its id and merely counts as not shown.
    if (!info)
        id.clear();
    if (!info || !info->viewable)
        return {};
    return Window{id, info->client};
}

// Each of the 15 × 15 cells must show the white board or one whole piece, inside its dotted
// focus frame if it has one; exactly one little man, and each item at most once.
QString BoardProblem(const QImage &shot, QPoint origin) {
    const QImage pictures[] = {QImage(art::figure.data()), QImage(art::item1.data()),
                               QImage(art::item2.data()),  QImage(art::item3.data()),
                               QImage(art::item4.data()),  QImage(art::item5.data())};
    int seen[6] = {};
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            const QPoint cell = origin + QPoint(column * 25, row * 25);
            const auto shows = [&](const QImage *picture) {
                for (int y = 1; y < 24; ++y) {
                    // Only the inner 23 × 23 pixels of the 25 × 25 cell are compared, since the
                    // outermost ring may carry the focus frame.
                    for (int x = 1; x < 24; ++x) {
                        const QRgb expected = picture ? picture->pixel(x, y) : qRgb(255, 255, 255);
                        if (shot.pixel(cell + QPoint(x, y)) != (expected | 0xFF000000u))
                            return false;
                    }
                }
                return true;
            };
            // White cells are settled first, so whatever gets past this line must match a piece.
            if (shows(nullptr))
                continue;
            int which = -1;
            for (int i = 0; i < 6 && which < 0; ++i) {
                if (shows(&pictures[i]))
                    which = i;
            }
            if (which < 0)
                return QString("cell (%1, %2) shows no piece").arg(column * 25).arg(row * 25);
            // Index 0 is the little man and 1 to 5 are the items, in the order of the pictures
            // above.
            ++seen[which];
        }
    }
    if (seen[0] != 1)
        return QString("%1 little men on the board").arg(seen[0]);
    for (int i = 1; i < 6; ++i) {
        if (seen[i] > 1)
            return QString("item %1 shown %2 times").arg(i).arg(seen[i]);
    }
    return {};
}

} // namespace

class DesktopSoakTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after the test function even when a check has failed and returned early,
    // so the game does not outlive the test.
    void cleanup() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

    void survivesARandomPlayerAndEndsCleanly() {
        const int seed = Setting("TYUPALKA_SOAK_SEED", 1);
        const int actions = Setting("TYUPALKA_SOAK_ACTIONS", 500);
        std::mt19937_64 random(seed);
        // Gives 0 to n - 1, and n must be positive. A plain remainder is used because the standard
        // fixes the output of mt19937_64 but not that of its distributions.
        const auto below = [&random](int n) { return int(random() % std::uint64_t(n)); };
        QElapsedTimer timer;
        timer.start();

        game_.start(GAME_PATH, {});
        QVERIFY(game_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Find(Captions[0]).has_value(), 10000);
        QTest::qWait(Settle);

        int boardChecks = 0;
        seed_ = seed;
        // Returns an empty string for a valid board. It hands the problem back rather than using
        // QFAIL, which would return only from the lambda and not end the test.
        const auto checkBoard = [&](const Window &game) {
            Run("xdotool", {"mousemove", "1270", "1010"});
            QTest::qWait(100);
            const QImage shot = Screenshot();
            const QString problem = BoardProblem(shot, game.client.topLeft());
            if (!problem.isEmpty()) {
                const QString file = QDir::temp().filePath("tyupalka-soak-board.png");
                shot.save(file);
                return problem + ", screenshot in " + file;
            }
            ++boardChecks;
            return QString();
        };

        for (int action = 0; action < actions; ++action) {
            std::vector<Window> shown;
            std::vector<int> which;
            // Going through the captions in order keeps the game window, when shown, at the front
            // of both lists.
            for (int w = 0; w < 3; ++w) {
                if (const auto window = Find(Captions[w])) {
                    shown.push_back(*window);
                    which.push_back(w);
                }
            }
            if (shown.empty() || which[0] != 0)
                QFAIL(Failure("the game window is not on the screen"));
            const int pick = below(int(shown.size()));
            const Window &window = shown[pick];
            const int roll = below(100);
            // Of 100 rolls, 0 to 54 click, 55 to 89 press a key and 90 to 99 go to the window
            // manager.
            if (roll < 55) {
                const QVector<QRect> &targets = Targets[which[pick]];
                // Four times in five a known target, otherwise anywhere in the client area, to hit
                // the gaps between controls as well.
                const QRect area = below(5) ? targets[below(int(targets.size()))]
                                            : QRect(QPoint(), window.client.size());
                // Keeps two pixels clear of every edge: a width of 25 gives offsets 2 to 22. Both
                // sides must exceed 4, or below would get no positive range.
                const QPoint point(area.left() + 2 + below(area.width() - 4),
                                   area.top() + 2 + below(area.height() - 4));
                log_ << QString("click %1 at (%2, %3)")
                            .arg(Captions[which[pick]])
                            .arg(point.x())
                            .arg(point.y());
                Run("xdotool", {"mousemove", "--window", window.id, QString::number(point.x()),
                                QString::number(point.y()), "click", "1"});
                QTest::qWait(50);
            } else if (roll < 90) {
                const char *key = Keys[below(int(std::size(Keys)))];
                log_ << QString("key %1").arg(key);
                // No window is named, so the key goes to whichever has the focus, not necessarily
                // the one picked.
                Run("xdotool", {"key", "--clearmodifiers", key});
                QTest::qWait(50);
            } else {
                // The window manager activates a window, and now and then closes it: never the
                // game window before the end.
                const bool close = pick > 0 && below(2);
                log_ << QString("%1 %2").arg(close ? "alt+F4 on" : "activate",
                                             Captions[which[pick]]);
                Run("xdotool", {"windowactivate", "--sync", window.id});
                QTest::qWait(close ? Settle : 100);
                // alt+F4 also goes to the focused window, so without this check a failed
                // activation could close the game instead.
                if (close && FocusedWindow() == window.id) {
                    Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
                    QTest::qWait(Settle);
                }
            }
            // The waits above run the event loop, through which QProcess learns that its child has
            // ended.
            if (game_.state() != QProcess::Running)
                QFAIL(Failure("the game is no longer running"));
            // Actions 49, 99 and so on, counted from 0. The game must come last in the stacking
            // order, because a window lying over the board would be in the screenshot too.
            if (action % 50 == 49 && Stacking().endsWith(shown[0].id)) {
                const QString problem = checkBoard(shown[0]);
                if (!problem.isEmpty())
                    QFAIL(Failure(problem));
            }
        }

        // The end: the game window in front, a last look at the board, then alt+F4 on it.
        const auto game = Find(Captions[0]);
        if (!game)
            QFAIL(Failure("the game window is not on the screen"));
        Run("xdotool", {"windowactivate", "--sync", game->id});
        QTest::qWait(Settle);
        // Unless the game has the focus, the alt+F4 below would reach another window and the exit
        // checks would prove nothing.
        QCOMPARE(FocusedWindow(), game->id);
        const QString problem = checkBoard(*game);
        if (!problem.isEmpty())
            QFAIL(Failure(problem));
        Run("xdotool", {"key", "--clearmodifiers", "alt+F4"});
        QTRY_COMPARE_WITH_TIMEOUT(game_.state(), QProcess::NotRunning, 5000);
        // A crash also ends the process, so stopping is not enough: the exit must be normal and
        // its code 0.
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
        std::printf("Desktop soak: seed %d, %d actions, %d boards checked, %.1f s\n", seed, actions,
                    boardChecks, timer.elapsed() / 1000.0);
    }

  private:
    // Says what went wrong with the seed and the last actions, for QFAIL.
    const char *Failure(const QString &problem) {
        std::fprintf(stderr, "Seed %d, after %lld actions: %s\nThe last actions:\n", seed_,
                     static_cast<long long>(log_.size()), qPrintable(problem));
        // At most the last 20 entries: with 130 logged it starts at 110, and with fewer than 20 at
        // 0.
        for (qsizetype i = qMax<qsizetype>(0, log_.size() - 20); i < log_.size(); ++i)
            std::fprintf(stderr, "  %s\n", qPrintable(log_[i]));
        std::fprintf(stderr, "%s\n", game_.readAllStandardError().constData());
        // Kept in a member because the returned pointer must outlive this call; the next call
        // replaces the text.
        failure_ = problem.toUtf8();
        return failure_.constData();
    }

    QProcess game_;
    QStringList log_;
    int seed_ = 0;
    QByteArray failure_;
};

// No GUI application is needed, as QImage works without one; the core application supplies the
// event loop for QProcess and the waits.
QTEST_GUILESS_MAIN(DesktopSoakTest)
#include "desktop_soak_test.moc"
