#include "master/threat_search.h"

#include <algorithm>
#include <array>

namespace zorvik::master {

namespace {

constexpr int MAX_THREAT_PLY = 100;
// A table entry: the position's key in the high 48 bits, the search's generation, the result
// (0 for no win, else the plies to the five).
constexpr uint64_t KEY_MASK = ~uint64_t{0xFFFF};

// The fours to try, strongest first.
constexpr std::array<Threat, 3> FOUR_ORDER{Threat::BLOCK4_FLEX3, Threat::BLOCK4_PLUS, Threat::BLOCK4};

}  // namespace

void ThreatSearch::resizeTable(std::size_t bytes) {
    size_t entries = 1;
    while (entries * 2 * sizeof(uint64_t) <= bytes) entries *= 2;
    table_.assign(entries, 0);
    table_.shrink_to_fit();
    mask_ = entries - 1;
    generation_ = 1;
}

void ThreatSearch::clearTable() {
    std::fill(table_.begin(), table_.end(), 0);
    generation_ = 1;
}

void ThreatSearch::newSearch() {
    if (++generation_ == 0) {
        std::fill(table_.begin(), table_.end(), 0);
        generation_ = 1;
    }
}

int ThreatSearch::findFourWin(uint64_t budget) {
    limit_ = control_.nodes + budget;
    aborted_ = false;
    winningCell_ = NO_CELL;
    return fours(0);
}

bool ThreatSearch::budgetSpent() {
    if (control_.countNode() || control_.nodes >= limit_) aborted_ = true;
    return aborted_;
}

// The cell where side, having just played cell, now threatens five.
int ThreatSearch::blockPoint(int side, int cell) const {
    for (int step : DIRECTIONS)
        for (int k = -4; k <= 4; ++k) {
            const int q = cell + k * step;
            if (k != 0 && board_.content(q) == CODE_EMPTY && board_.threat(side, q) == Threat::FIVE) return q;
        }
    return NO_CELL;
}

bool ThreatSearch::winningFourCell(int side, int& cell) const {
    for (int q : SearchBoard::boardCells())
        if (board_.empty(q) && board_.threat(side, q) == Threat::FLEX4 && board_.legal(side, q)) {
            cell = q;
            return true;
        }
    return false;
}

int ThreatSearch::fourThenBlock(int cell, int ply) {
    const int s = board_.sideToMove();
    board_.move(cell);
    const int block = blockPoint(s, cell);
    int result = 0;
    if (block == NO_CELL) {
        result = 0;
    } else if (!board_.legal(s ^ 1, block)) {
        result = 3;  // the block is forbidden to black: the five follows any move
    } else {
        board_.move(block);
        const int rest = fours(ply + 2);
        board_.undo();
        result = rest > 0 ? rest + 2 : 0;
    }
    board_.undo();
    if (result > 0 && ply == 0) winningCell_ = cell;
    return result;
}

int ThreatSearch::fours(int ply) {
    if (budgetSpent()) return 0;
    const int s = board_.sideToMove();
    const int o = s ^ 1;
    if (board_.threatCount(s, Threat::FIVE) > 0) {
        if (ply == 0)
            for (int q : SearchBoard::boardCells())
                if (board_.empty(q) && board_.threat(s, q) == Threat::FIVE) winningCell_ = q;
        return 1;
    }
    if (ply >= MAX_THREAT_PLY) return 0;
    if (board_.threatCount(o, Threat::FIVE) > 0) {
        // The opponent's four must be blocked; go on only if the block is a four of ours.
        int five = NO_CELL;
        int count = 0;
        for (int q : SearchBoard::boardCells())
            if (board_.empty(q) && board_.threat(o, q) == Threat::FIVE) {
                five = q;
                ++count;
            }
        if (count != 1 || !makesFour(board_.threat(s, five)) || !board_.legal(s, five)) return 0;
        if (board_.threat(s, five) == Threat::FLEX4) {
            if (ply == 0) winningCell_ = five;
            return 3;
        }
        return fourThenBlock(five, ply);
    }
    int flex = NO_CELL;
    if (board_.threatCount(s, Threat::FLEX4) > 0 && winningFourCell(s, flex)) {
        if (ply == 0) winningCell_ = flex;
        return 3;
    }
    int fourCount = 0;
    for (Threat t : FOUR_ORDER) fourCount += board_.threatCount(s, t);
    if (fourCount == 0) return 0;

    const uint64_t key = board_.key();
    uint64_t& entry = table_[key & mask_];
    if ((entry & KEY_MASK) == (key & KEY_MASK) && ((entry >> 8) & 0xFF) == generation_) {
        const int stored = static_cast<int>(entry & 0xFF);
        if (stored == 0 || ply != 0) return stored;
    }
    for (Threat t : FOUR_ORDER) {
        if (board_.threatCount(s, t) == 0) continue;
        for (int q : SearchBoard::boardCells()) {
            if (!board_.empty(q) || board_.threat(s, q) != t || !board_.legal(s, q)) continue;
            const int result = fourThenBlock(q, ply);
            if (result > 0) {
                entry = (key & KEY_MASK) | (uint64_t{generation_} << 8) | static_cast<uint64_t>(std::min(result, 255));
                return result;
            }
            if (aborted_) return 0;
        }
    }
    if (!aborted_) entry = (key & KEY_MASK) | (uint64_t{generation_} << 8);
    return 0;
}

bool threatensWin(const SearchBoard& board, int side) {
    if (board.threatCount(side, Threat::FIVE) > 0) return true;
    if (board.threatCount(side, Threat::FLEX4) == 0) return false;
    if (side == WHITE_SIDE || board.rule() != WinRule::Renju) return true;
    for (int q : SearchBoard::boardCells())
        if (board.empty(q) && board.threat(side, q) == Threat::FLEX4 && board.legal(side, q)) return true;
    return false;
}

int defenceCells(SearchBoard& board, int16_t* out, std::array<uint32_t, GRID_CELLS>& marks, uint32_t& stamp) {
    const int s = board.sideToMove();
    const int o = s ^ 1;
    ++stamp;
    int n = 0;
    auto add = [&](int cell) {
        if (marks[cell] == stamp || !board.empty(cell)) return;
        marks[cell] = stamp;
        if (board.legal(s, cell)) out[n++] = static_cast<int16_t>(cell);
    };
    for (int cell : SearchBoard::boardCells()) {
        if (!board.empty(cell)) continue;
        if (makesFour(board.threat(s, cell))) add(cell);
        if (board.threat(o, cell) != Threat::FLEX4) continue;
        add(cell);
        for (int d = 0; d < 4; ++d) {
            if (board.pattern(o, cell, d) < LinePattern::BLOCK4) continue;
            for (int k = -LINE_REACH; k <= LINE_REACH; ++k) {
                const int q = cell + k * DIRECTIONS[d];
                if (board.content(q) == CODE_EMPTY) add(q);
            }
        }
    }
    // Keep our fours, and of the rest only the cells after which the threat is gone.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const int cell = out[i];
        bool answers = makesFour(board.threat(s, cell));
        if (!answers) {
            board.move(cell);
            answers = !threatensWin(board, o);
            board.undo();
        }
        if (answers) out[kept++] = static_cast<int16_t>(cell);
    }
    return kept;
}

bool ThreatSearch::findThreeWin(int depth, uint64_t budget) {
    limit_ = control_.nodes + budget;
    aborted_ = false;
    winningCell_ = NO_CELL;
    attacker_ = board_.sideToMove();
    return attack(0, depth);
}

bool ThreatSearch::attack(int ply, int depth) {
    if (budgetSpent()) return false;
    const int s = board_.sideToMove();
    const int o = s ^ 1;
    if (fours(ply) > 0) return true;
    if (aborted_ || depth <= 0 || ply + 2 >= static_cast<int>(lists_.size())) return false;
    int16_t* moves = lists_[ply].data();
    int n = 0;
    if (board_.threatCount(o, Threat::FIVE) > 0) {
        // The opponent's four must be blocked first; the attack goes on only if the block threatens.
        for (int cell : SearchBoard::boardCells())
            if (board_.empty(cell) && board_.threat(o, cell) == Threat::FIVE) moves[n++] = static_cast<int16_t>(cell);
        if (n != 1 || !board_.legal(s, moves[0])) return false;
    } else {
        for (int cell : SearchBoard::boardCells()) {
            if (!board_.empty(cell)) continue;
            const Threat t = board_.threat(s, cell);
            if ((makesFour(t) || makesThree(t)) && board_.legal(s, cell)) moves[n++] = static_cast<int16_t>(cell);
        }
        // Strongest threats first.
        std::sort(moves, moves + n, [&](int a, int b) { return board_.threat(s, a) > board_.threat(s, b); });
    }
    for (int i = 0; i < n; ++i) {
        board_.move(moves[i]);
        const bool wins = threatensWin(board_, s) && defend(ply + 1, depth - 1);
        board_.undo();
        if (wins) {
            if (ply == 0) winningCell_ = moves[i];
            return true;
        }
        if (aborted_) return false;
    }
    return false;
}

bool ThreatSearch::defend(int ply, int depth) {
    if (budgetSpent()) return false;
    const int s = board_.sideToMove();
    const int o = s ^ 1;
    if (board_.threatCount(s, Threat::FIVE) > 0) return false;
    int16_t* moves = lists_[ply].data();
    int n = 0;
    if (board_.threatCount(o, Threat::FIVE) > 0) {
        for (int cell : SearchBoard::boardCells())
            if (board_.empty(cell) && board_.threat(o, cell) == Threat::FIVE) moves[n++] = static_cast<int16_t>(cell);
        if (n >= 2 || !board_.legal(s, moves[0])) return true;
    } else {
        n = defenceCells(board_, moves, marks_, stamp_);
        if (n == 0) return true;
    }
    for (int i = 0; i < n; ++i) {
        board_.move(moves[i]);
        const bool stillWins = attack(ply + 1, depth);
        board_.undo();
        if (!stillWins) return false;
    }
    return true;
}

}  // namespace zorvik::master
