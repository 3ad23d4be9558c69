// The deep algorithm: best signed shape value plus the continuation of fast replies.
#pragma once

#include <optional>

#include "computer/scored_move.h"

class GameHost;

std::optional<MoveRecord> chooseDeepMove(const BoardGrid& board, const OccupiedBounds& bounds, int32_t side,
                                         int32_t searchDepth, GameHost& host);

// Plays depth further fast replies into the private board and bounds, which it changes.
int32_t continuationValue(BoardGrid& board, OccupiedBounds& bounds, int32_t side, int32_t depth, int32_t searchDepth,
                          GameHost& host);
