/*
 * Plays one random game per seed, letting each action be chosen from the state the player has
 * reached and stopping at the first disagreement. A failure is reported with its seed, shrunk, and
 * replayed once more before the test fails. When all games agree, the counters of every player are
 * summed into one closing line that shows how much the run covered.
 */
#include "environment_setting.h"
#include "forms_fixture.h"
#include "random_play_chooser.h"
#include "random_play_player.h"
#include "random_play_shrinker.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

// A random player on the three windows, checked after every action against a model of the game
// written here from the rules alone. TYUPALKA_PLAY_SEED (first seed), TYUPALKA_PLAY_SEEDS and
// TYUPALKA_PLAY_ACTIONS (per seed) choose the games.
using namespace play;

class RandomPlayTest : public QObject {
    Q_OBJECT

  private slots:
    void everyActionAgreesWithTheRules() {
        const int first = Setting("TYUPALKA_PLAY_SEED", 1);
        const int seeds = Setting("TYUPALKA_PLAY_SEEDS", 20);
        const int perSeed = Setting("TYUPALKA_PLAY_ACTIONS", 10000);
        QElapsedTimer timer;
        timer.start();
        long checked = 0, layouts = 0, collected = 0, opened = 0, handedOn = 0;
        // Seeds run from first to first + seeds - 1: the defaults 1 and 20 play seeds 1 to 20.
        for (int seed = first; seed < first + seeds; ++seed) {
            std::mt19937_64 random(seed);
            std::vector<Action> actions;
            auto player = std::make_unique<Player>();
            QVERIFY2(player->Error().isEmpty(), qPrintable(player->Error()));
            for (int i = 0; i < perSeed; ++i) {
                // Recorded before it is played, so that the failing action is the last in the list
                // given to Shrink.
                actions.push_back(Choose(random, player->State()));
                if (player->Do(actions.back())) {
                    ++checked;
                    continue;
                }
                // The text is copied first because reset() destroys the player that holds it; the
                // failed player is gone before Shrink and Replay build their own.
                const QString error = player->Error();
                player.reset();
                std::fprintf(stderr, "Seed %d, action %d (%s): %s\n", seed, i + 1,
                             qPrintable(Describe(actions.back())), qPrintable(error));
                // The generator starts anew from the seed, so a failure at i = 41 needs one seed
                // and 42 actions to come round again.
                std::fprintf(stderr,
                             "Again: TYUPALKA_PLAY_SEED=%d TYUPALKA_PLAY_SEEDS=1 "
                             "TYUPALKA_PLAY_ACTIONS=%d\n",
                             seed, i + 1);
                const std::vector<Action> shortest = Shrink(actions, error);
                std::fprintf(stderr, "%zu actions that show it on fresh forms:\n", shortest.size());
                for (const Action &action : shortest)
                    std::fprintf(stderr, "  %s\n", qPrintable(Describe(action)));
                // A negative index means that the shortened list ran through without a fault this
                // time.
                const auto [index, fault] = Replay(shortest);
                std::fprintf(stderr, "  -> %s\n", qPrintable(index < 0 ? "passes" : fault));
                QFAIL(qPrintable(QString("seed %1: %2").arg(seed).arg(error)));
            }
            if (seed == first + seeds - 1) {
                // The last game ends as a player ends it: both other windows open.
                const Action whole{Act::Resize, Game, {}, Qt::Key_unknown, {600, 480}};
                for (const Action &open : {whole, Action::ClickAt(Game, {472, 348}),
                                           Action::ClickAt(Game, {472, 380})}) {
                    QVERIFY2(player->Do(open), qPrintable(player->Error()));
                    ++checked;
                }
                QVERIFY(Form2->Visible() && Form3->Visible());
            }
            // Read after the closing clicks, so the last game's totals include them; the next seed
            // starts with a new player and its own counters.
            layouts += player->State().layouts;
            collected += player->State().collected;
            opened += player->State().opened;
            handedOn += player->State().handedOn;
            if (seed == first + seeds - 1)
                QCOMPARE(player->CloseGameWindow(), 0);
        }
        std::printf("Random play: %ld actions agreed with the rules, seeds %d to %d, %.1f s; "
                    "%ld lay-outs, %ld items collected, %ld windows opened, %ld times the focus "
                    "went on from a hidden window\n",
                    checked, first, first + seeds - 1, timer.elapsed() / 1000.0, layouts, collected,
                    opened, handedOn);
    }
};

FORMS_TEST_MAIN(RandomPlayTest)
#include "random_play_test.moc"
