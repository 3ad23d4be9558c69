// Wins by threats for the side to move: continuous fours (every attacking move a four, so every
// answer is forced), solved exactly with a table of its own, within a node budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "master/search_board.h"

namespace zorvik::master {

class ThreatSearch {
public:
    static constexpr uint64_t ROOT_VCF_NODES = 200000;

    explicit ThreatSearch(SearchBoard& board) : board_(board) {}

    void resizeTable(std::size_t bytes);
    std::size_t tableBytes() const { return table_.size() * sizeof(uint64_t); }
    void clearTable();
    // Results of earlier searches are forgotten, so each search answers from its position alone.
    void newSearch();

    // The plies to a five by continuous fours for the side to move (its fours, the forced
    // blocks, the five), or 0 when none is found within budget nodes. Adds the nodes it visits
    // to nodes. The board is left as it was.
    int findFourWin(uint64_t budget, uint64_t& nodes, const std::stop_token* stop = nullptr);
    // The first move of the last win findFourWin found.
    int winningCell() const { return winningCell_; }

private:
    int fours(int ply);
    int fourThenBlock(int cell, int ply);
    int blockPoint(int side, int cell) const;
    bool winningFourCell(int side, int& cell) const;

    SearchBoard& board_;
    std::vector<uint64_t> table_;
    uint64_t mask_ = 0;
    uint8_t generation_ = 1;
    uint64_t* nodes_ = nullptr;
    uint64_t limit_ = 0;
    const std::stop_token* stop_ = nullptr;
    bool aborted_ = false;
    int winningCell_ = NO_CELL;
};

}  // namespace zorvik::master
