// Readable failure messages for the rule types.
#pragma once

#include <ostream>

#include "rules/forbidden.h"
#include "rules/line_scan.h"

namespace zorvik {

inline void PrintTo(const LineScan& s, std::ostream* os) {
    *os << "{colour " << s.colour << ", stones " << s.stones << ", gaps " << s.gaps << ", closedBack " << s.closedBack
        << ", closedFront " << s.closedFront << ", value " << s.value << ", opponentForbidden " << s.opponentForbidden
        << "}";
}

inline void PrintTo(const MoveShape& s, std::ostream* os) {
    *os << "{shape " << static_cast<int>(s.shape) << ", value " << s.value << "}";
}

inline void PrintTo(const CellRun& r, std::ostream* os) {
    *os << "{" << r.fromColumn << "," << r.fromRow << " to " << r.toColumn << "," << r.toRow << "}";
}

inline BoardGrid withMove(BoardGrid board, const MoveRecord& move) {
    board.set(move.column, move.row, move.colour);
    return board;
}

}  // namespace zorvik
