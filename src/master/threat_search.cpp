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

int ThreatSearch::findFourWin(uint64_t budget, uint64_t& nodes, const std::stop_token* stop) {
    nodes_ = &nodes;
    limit_ = nodes + budget;
    stop_ = stop;
    aborted_ = false;
    winningCell_ = NO_CELL;
    return fours(0);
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
    ++*nodes_;
    if (*nodes_ >= limit_ || (stop_ != nullptr && (*nodes_ & 63) == 0 && stop_->stop_requested())) aborted_ = true;
    if (aborted_) return 0;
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

}  // namespace zorvik::master
