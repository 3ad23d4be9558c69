#pragma once

#include <cstdint>

#include "app/game_state.h"

// A move with its value; 800000 stands for a five or the block of one.
struct ScoredMove {
    MoveRecord move;
    int32_t value = 0;
    friend bool operator==(const ScoredMove&, const ScoredMove&) = default;
};

constexpr int32_t FIVE_VALUE = 800000;
