#pragma once

#include "random_play_model.h"

#include <QString>

#include <utility>
#include <vector>

namespace play {

// Plays the actions on fresh forms; the index of the first that shows a fault, and the fault.
std::pair<int, QString> Replay(const std::vector<Action> &actions);

// The shortest prefix that still fails, then as many single actions and runs of actions left
// out as still show the same kind of fault.
std::vector<Action> Shrink(std::vector<Action> actions, const QString &error);

} // namespace play
