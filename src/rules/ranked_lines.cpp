#include "rules/ranked_lines.h"

#include <cassert>

#include "core/game_host.h"
#include "rules/scan_core.h"

namespace zorvik {

RankedLines rankLines(const std::array<LineScan, 4>& inDirectionOrder) {
    // Insertion sort that moves a line only past strictly weaker ones: equal values keep
    // direction order.
    RankedLines ranked = inDirectionOrder;
    for (std::size_t i = 1; i < ranked.size(); ++i) {
        const LineScan line = ranked[i];
        std::size_t j = i;
        for (; j > 0 && ranked[j - 1].value < line.value; --j) ranked[j] = ranked[j - 1];
        ranked[j] = line;
    }
    return ranked;
}

RankedLines scanAndRank(const BoardGrid& board, const MoveRecord& move, GameHost& host) {
    assert(BoardGrid::onBoard(move.column, move.row) && (move.colour == BLACK || move.colour == WHITE));
    std::array<LineScan, 4> lines;
    if (move.colour == WHITE && host.professionalRules()) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = rules_core::scan(board, move, LINE_DIRECTIONS[i], rules_core::BlackProbe{board});
    } else {
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = rules_core::scan(board, move, LINE_DIRECTIONS[i], rules_core::NoProbe{});
    }
    return rankLines(lines);
}

// Judged on the unbroken runs rather than on the ranked scans: a scan window can bridge a gap
// behind the move and stop short of a real five, and a white line is credited with black's
// forbidden points; neither may decide whether five stones in a row end the game.
int32_t winnerOf(const BoardGrid& board, const MoveRecord& move) {
    if (move.colour != BLACK && move.colour != WHITE) return 0;
    assert(BoardGrid::onBoard(move.column, move.row));
    for (const LineDirection direction : LINE_DIRECTIONS)
        if (rules_core::runLength(board, move, direction) >= 5) return move.colour;
    return 0;
}

std::vector<CellRun> winningRuns(const BoardGrid& board, const MoveRecord& move) {
    std::vector<CellRun> runs;
    if (move.colour != BLACK && move.colour != WHITE) return runs;
    assert(BoardGrid::onBoard(move.column, move.row));
    const auto stonesFrom = [&](int32_t dx, int32_t dy) {
        // The ring of WALL cells ends every walk at the edge.
        int32_t k = 0;
        while (board.at(move.column + (k + 1) * dx, move.row + (k + 1) * dy) == move.colour) ++k;
        return k;
    };
    for (const LineDirection d : LINE_DIRECTIONS) {
        const int32_t back = stonesFrom(-d.dx, -d.dy);
        const int32_t front = stonesFrom(d.dx, d.dy);
        if (back + 1 + front >= 5)
            runs.push_back({move.column - back * d.dx, move.row - back * d.dy, move.column + front * d.dx,
                            move.row + front * d.dy});
    }
    return runs;
}

}  // namespace zorvik
