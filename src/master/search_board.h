// The master's board: stones, and for every empty cell and both sides the pattern one more stone
// would make in each of the four lines, the combined threat and the cell's value, all kept up to
// date on every move and undo by table lookups around the stone. Also the Zobrist key, the
// threat counts per side, and a count of nearby stones that marks the cells worth trying.
#pragma once

#include <array>
#include <cstdint>

#include "core/board.h"
#include "master/line_patterns.h"
#include "master/master.h"

namespace zorvik::master {

// Cells are indices into a 25 x 25 grid: the board with five cells of wall on every side, so a
// walk of up to five steps from a board cell never leaves the array.
constexpr int PAD = LINE_REACH;
constexpr int WIDTH = BOARD_SIZE + 2 * PAD;
constexpr int GRID_CELLS = WIDTH * WIDTH;
constexpr int BOARD_CELLS = BOARD_SIZE * BOARD_SIZE;
constexpr std::array<int, 4> DIRECTIONS{1, WIDTH, WIDTH + 1, WIDTH - 1};
constexpr int NO_CELL = -1;

constexpr int cellAt(int column, int row) {
    return (row - 1 + PAD) * WIDTH + (column - 1 + PAD);
}
constexpr int columnOf(int cell) {
    return cell % WIDTH - PAD + 1;
}
constexpr int rowOf(int cell) {
    return cell / WIDTH - PAD + 1;
}

// Sides as indices: 0 black, 1 white.
constexpr int BLACK_SIDE = 0;
constexpr int WHITE_SIDE = 1;
constexpr int sideOf(int32_t colour) {
    return colour == BLACK ? BLACK_SIDE : WHITE_SIDE;
}
constexpr int32_t colourOf(int side) {
    return side == BLACK_SIDE ? BLACK : WHITE;
}

struct CombinedEntry;

class SearchBoard {
public:
    SearchBoard();

    // The position to search from; side is who moves next.
    void setPosition(const BoardGrid& board, int32_t side, WinRule rule);

    void move(int cell);  // by the side to move
    void undo();

    int sideToMove() const { return side_; }
    WinRule rule() const { return rule_; }
    int stoneCount() const { return stoneCount_; }
    uint64_t key() const { return key_ ^ (side_ == WHITE_SIDE ? WHITE_TO_MOVE_KEY : 0); }
    int lastMove() const { return stoneCount_ > setupStones_ ? history_[stoneCount_ - 1] : NO_CELL; }

    bool empty(int cell) const { return content_[cell] == CODE_EMPTY; }
    uint32_t content(int cell) const { return content_[cell]; }
    Threat threat(int side, int cell) const { return threat_[side][cell]; }
    LinePattern pattern(int side, int cell, int direction) const { return pattern_[side][cell][direction]; }
    int threatCount(int side, Threat t) const { return totals_.threatCount[side][static_cast<size_t>(t)]; }
    // Cells within two steps of a stone: where moves are tried.
    bool nearStones(int cell) const { return near_[cell] > 0; }
    // What one more stone of side is worth here when side is to move; for ordering moves.
    int value(int side, int cell) const { return value_[side][cell]; }
    // The static value of the position for the side to move, from the cells' worth to each side
    // (each side's worth weighed by whether it is to move or waiting).
    int evaluate() const;

    // Whether side may play the empty cell: always, except a black stone the renju referee forbids.
    bool legal(int side, int cell) const;
    // A black stone here might be forbidden under the renju rules (the referee decides).
    bool mayBeForbidden(int cell) const { return mayBeForbidden_[cell]; }

    // The board cells in row order, for walks over the whole board.
    static const std::array<int16_t, BOARD_CELLS>& boardCells();

    // Recomputes everything from the stones and compares; for the tests.
    bool consistent() const;

private:
    static constexpr uint64_t WHITE_TO_MOVE_KEY = 0x9E3779B97F4A7C15ull;

    void clearStones();
    void place(int cell, int side);
    void lift(int cell);
    // A line of a cell whose patterns a stone changed, with the patterns it had before.
    struct Change {
        int16_t cell;
        uint8_t direction;
        LinePattern black;
        LinePattern white;
    };
    // A stone changes one line of each of the forty cells around it at most (five each way in four
    // directions), and a board holds at most BOARD_CELLS stones.
    static constexpr int MAX_CHANGES = BOARD_CELLS * 4 * 2 * LINE_REACH;

    // Reads all four lines of the cell anew, recombines and counts it (its old worth forgotten).
    void refreshCell(int cell);
    // Reads one line of an empty cell anew; when its patterns changed, logs the old ones and
    // recombines.
    void refreshLine(int cell, int direction);
    // Gives one line of a cell new patterns and recombines the cell (the totals are the caller's).
    void setLine(int cell, int direction, LinePattern black, LinePattern white);
    void combineCell(int cell);
    // Adds the cell's threats and values to the side totals; forgetCell takes them out.
    void countCell(int cell);
    // Writes code for the cell into the keys of the board cells up to five steps away in every
    // line, and with refresh rereads the lines of the empty ones among them.
    void rewriteNeighbours(int cell, uint32_t code, bool refresh);
    void forgetCell(int cell);

    const LineTables* blackTables_ = nullptr;
    const LineTables* whiteTables_ = nullptr;
    const CombinedEntry* combined_ = nullptr;
    WinRule rule_ = WinRule::Freestyle;
    int side_ = BLACK_SIDE;
    int stoneCount_ = 0;
    int setupStones_ = 0;
    uint64_t key_ = 0;

    std::array<uint8_t, GRID_CELLS> content_{};
    std::array<std::array<uint32_t, 4>, GRID_CELLS> keys_{};
    std::array<std::array<std::array<LinePattern, 4>, GRID_CELLS>, 2> pattern_{};
    // The four patterns of each side as an index into the combination table.
    std::array<std::array<uint16_t, GRID_CELLS>, 2> comboIndex_{};
    std::array<std::array<Threat, GRID_CELLS>, 2> threat_{};
    std::array<bool, GRID_CELLS> mayBeForbidden_{};
    std::array<std::array<int16_t, GRID_CELLS>, 2> value_{};
    std::array<std::array<int16_t, GRID_CELLS>, 2> waitingValue_{};
    // What the empty cells add up to for each side; a copy is kept from before every stone, so an
    // undo restores them at once instead of taking each changed cell out and back in.
    struct Totals {
        std::array<int, 2> valueSum{};
        std::array<int, 2> waitingSum{};
        std::array<std::array<int, THREAT_COUNT>, 2> threatCount{};
        bool operator==(const Totals&) const = default;
    };
    Totals totals_;
    std::array<Totals, BOARD_CELLS> totalsBefore_{};
    std::array<uint8_t, GRID_CELLS> near_{};
    std::array<int16_t, BOARD_CELLS> history_{};
    // The lines' patterns before each change, and where each stone's changes begin.
    std::array<Change, MAX_CHANGES> changes_{};
    int changeCount_ = 0;
    std::array<int16_t, BOARD_CELLS> changesBefore_{};
    // The same stones as a BoardGrid, for the renju referee.
    BoardGrid grid_;
};

}  // namespace zorvik::master
