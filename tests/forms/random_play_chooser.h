#pragma once

#include "random_play_model.h"

#include <random>

namespace play {

// Chooses the next action from what the player can see.
Action Choose(std::mt19937_64 &random, const Model &model);

} // namespace play
