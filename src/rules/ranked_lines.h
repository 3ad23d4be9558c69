// A move's four lines ranked by value, and the five-in-a-row test.
#pragma once

#include <array>
#include <vector>

#include "rules/line_scan.h"

namespace zorvik {

using RankedLines = std::array<LineScan, 4>;  // strongest first; ties keep direction order

RankedLines rankLines(const std::array<LineScan, 4>& inDirectionOrder);

// The four scans of the move in LINE_DIRECTIONS order, ranked.
RankedLines scanAndRank(const BoardGrid& board, const MoveRecord& move, GameHost& host);

// The move's colour when an unbroken run of five or more of its stones passes through
// the move, else 0. Does not read the move's own cell; 0 for any colour but BLACK and WHITE.
int32_t winnerOf(const BoardGrid& board, const MoveRecord& move);

// Every unbroken run of five or more of the move's stones through it, whole, in LINE_DIRECTIONS
// order: what winnerOf found, for showing. Reads the move's cell as the move's colour.
std::vector<CellRun> winningRuns(const BoardGrid& board, const MoveRecord& move);

}  // namespace zorvik
