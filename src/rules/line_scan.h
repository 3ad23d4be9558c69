// The scan of one line through a move: the basic pattern recogniser of the rules.
#pragma once

#include <array>
#include <cstdint>

#include "app/game_state.h"

class GameHost;

struct LineDirection {
    int32_t dx;
    int32_t dy;
};

// Always used in this order; it breaks ties wherever lines are ranked.
constexpr std::array<LineDirection, 4> LINE_DIRECTIONS{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

struct LineScan {
    int32_t colour = 0;
    int32_t stones = 0;
    int32_t gaps = 0;
    int32_t closedBack = 0;
    int32_t closedFront = 0;
    int32_t value = 0;
    int32_t opponentForbidden = 0;
    friend bool operator==(const LineScan&, const LineScan&) = default;
};

// Never reads the move's own cell. Probes every visited empty cell with a stone of the
// other colour through checkForbidden, so the professional-rules tick is read through host.
LineScan scanLine(const BoardGrid& board, const MoveRecord& move, LineDirection direction, GameHost& host);
