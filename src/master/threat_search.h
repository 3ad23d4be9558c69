// Wins by threats for the side to move. Continuous fours (every attacking move a four, so every
// answer is forced) are solved exactly, with a table of their own; wins by threes (fours and open
// threes, answered by every defence) are searched to a depth within a node budget.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "master/search_board.h"

namespace zorvik::master {

// When a search must stop: a node limit, a deadline, a request from another thread. Shared by
// the alpha-beta search and the threat solvers so that all of them stop alike.
struct SearchControl {
    uint64_t nodes = 0;
    uint64_t nodeLimit = 0;  // 0: none
    bool hasDeadline = false;
    std::chrono::steady_clock::time_point deadline;
    std::stop_token stop;
    bool stopped = false;

    // Counts a node; true once any limit is met. Looks at the clock every 256 nodes, often enough
    // to stop within a millisecond.
    bool countNode() {
        ++nodes;
        if (stopped) return true;
        if ((nodeLimit != 0 && nodes >= nodeLimit) || ((nodes & 255) == 0 && timeUp())) stopped = true;
        return stopped;
    }
    bool timeUp() const {
        return stop.stop_requested() || (hasDeadline && std::chrono::steady_clock::now() >= deadline);
    }
};

// Whether side threatens to win with its next stone: a five, or an open four it may play.
bool threatensWin(const SearchBoard& board, int side);

// The moves of the side to move against the opponent's threat of an open four: its own fours,
// and the cells near the threatening lines after which the threat is gone. Each cell once; marks
// and stamp are scratch space. The board is left as it was.
int defenceCells(SearchBoard& board, int16_t* out, std::array<uint32_t, GRID_CELLS>& marks, uint32_t& stamp);

class ThreatSearch {
public:
    static constexpr uint64_t ROOT_VCF_NODES = 200000;

    ThreatSearch(SearchBoard& board, SearchControl& control) : board_(board), control_(control) {}

    void resizeTable(std::size_t bytes);
    std::size_t tableBytes() const { return table_.size() * sizeof(uint64_t); }
    void clearTable();
    // Results of earlier searches are forgotten, so each search answers from its position alone.
    void newSearch();

    // The plies to a five by continuous fours for the side to move (its fours, the forced
    // blocks, the five), or 0 when none is found within budget nodes. The board is left as it was.
    int findFourWin(uint64_t budget);
    // Whether the side to move wins by fours and open threes within depth of its own moves,
    // whatever the defender answers; searches at most budget nodes.
    bool findThreeWin(int depth, uint64_t budget);
    // The first move of the last win found.
    int winningCell() const { return winningCell_; }

private:
    int fours(int ply);
    int fourThenBlock(int cell, int ply);
    int blockPoint(int side, int cell) const;
    bool winningFourCell(int side, int& cell) const;
    bool budgetSpent();

    bool attack(int ply, int depth);
    bool defend(int ply, int depth);

    SearchBoard& board_;
    SearchControl& control_;
    std::vector<uint64_t> table_;
    uint64_t mask_ = 0;
    uint8_t generation_ = 1;
    uint64_t limit_ = 0;
    bool aborted_ = false;
    int winningCell_ = NO_CELL;
    int attacker_ = BLACK_SIDE;
    std::array<std::array<int16_t, BOARD_CELLS>, 64> lists_{};
    std::array<uint32_t, GRID_CELLS> marks_{};
    uint32_t stamp_ = 0;
};

}  // namespace zorvik::master
