/*
 * Shrinks a failing list of actions by replaying shorter and shorter candidates. Shrink trims the
 * list to the action that fails, then leaves out chunks of halving size, keeping a cut only if
 * Replay still reports a fault of the same category.
 */
#include "random_play_shrinker.h"

#include "random_play_player.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace play {

std::pair<int, QString> Replay(const std::vector<Action> &actions) {
    Player player;
    if (!player.Error().isEmpty())
        return {0, player.Error()};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Shrink may have cut the action that made this one possible, so it is passed over instead
        // of counting as a fault.
        if (!player.State().Possible(actions[i]))
            continue;
        if (!player.Do(actions[i]))
            return {int(i), player.Error()};
    }
    return {-1, {}};
}

namespace {

QString Category(const QString &error) {
    return error.section(':', 0, 0);
}

} // namespace

std::vector<Action> Shrink(std::vector<Action> actions, const QString &error) {
    QElapsedTimer timer;
    timer.start();
    auto [index, replayed] = Replay(actions);
    if (index < 0) {
        std::fprintf(stderr, "The fault did not show again on fresh forms.\n");
        return actions;
    }
    actions.resize(index + 1);
    std::fprintf(stderr, "Shortest failing prefix: %d actions.\n", index + 1);
    for (std::size_t chunk = actions.size() / 2; chunk >= 1 && timer.elapsed() < 60000;
         chunk /= 2) {
        for (std::size_t start = 0; start < actions.size() && timer.elapsed() < 60000;) {
            std::vector<Action> fewer(actions.begin(), actions.begin() + start);
            // The last chunk can be short: with 5 actions, start 4 and chunk 2, min(5, 6) leaves
            // nothing to append.
            fewer.insert(fewer.end(), actions.begin() + std::min(actions.size(), start + chunk),
                         actions.end());
            const auto [failsAt, fault] = Replay(fewer);
            if (failsAt >= 0 && Category(fault) == Category(error)) {
                // The fault may now show earlier. start stays, because the following actions have
                // moved into the gap.
                fewer.resize(failsAt + 1);
                actions = fewer;
            } else {
                start += chunk;
            }
        }
    }
    return actions;
}

} // namespace play
