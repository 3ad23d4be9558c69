// The fast one-ply algorithm.
#pragma once

#include <optional>

#include "computer/scored_move.h"

class GameHost;

// The chosen move with colour side, or nothing when the side has no allowed cell in the
// candidate area or the computation was abandoned.
std::optional<ScoredMove> chooseFastMove(const BoardGrid& board, const OccupiedBounds& bounds, int32_t side,
                                         GameHost& host);
