// The board, moves and bounds: the vocabulary of every layer. Plain C++: nothing here may include Qt.
#pragma once

#include <array>
#include <cstdint>

namespace zorvik {

constexpr int32_t EMPTY = 0;
constexpr int32_t BLACK = -1;
constexpr int32_t WHITE = 1;

constexpr int BOARD_SIZE = 15;

// The 15 x 15 board, addressed [column][row] with both running from 1 to 15.
// A ring of WALL cells surrounds it, so a line walk that steps off the board reads a
// cell that is neither empty nor either colour, exactly like the edge in the rules,
// and never leaves the array. The ring is never written through the public interface.
class BoardGrid {
public:
    static constexpr int32_t WALL = 2;
    static constexpr int STRIDE = BOARD_SIZE + 2;

    BoardGrid() { clear(); }

    static constexpr bool onBoard(int column, int row) {
        return column >= 1 && column <= BOARD_SIZE && row >= 1 && row <= BOARD_SIZE;
    }

    // Valid for 0..16 in both coordinates: the board plus its ring.
    int32_t at(int column, int row) const { return cells_[index(column, row)]; }
    // Only for cells on the board.
    void set(int column, int row, int32_t colour) { cells_[index(column, row)] = colour; }

    void clear();  // every cell EMPTY, the ring WALL
    int stoneCount() const;

    friend bool operator==(const BoardGrid&, const BoardGrid&) = default;

private:
    static constexpr int index(int column, int row) { return column * STRIDE + row; }
    std::array<int32_t, STRIDE * STRIDE> cells_{};
};

struct MoveRecord {
    int32_t column = 0;
    int32_t row = 0;
    int32_t colour = 0;
    friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

// A straight run of cells, from the cell at one end to the cell at the other.
struct CellRun {
    int32_t fromColumn = 0;
    int32_t fromRow = 0;
    int32_t toColumn = 0;
    int32_t toRow = 0;
    friend bool operator==(const CellRun&, const CellRun&) = default;
};

struct OccupiedBounds {
    int32_t minColumn = 16;
    int32_t minRow = 16;
    int32_t maxColumn = -1;
    int32_t maxRow = -1;
    friend bool operator==(const OccupiedBounds&, const OccupiedBounds&) = default;
};

// The bounds of a new game: an empty box that the first move turns into one cell.
constexpr OccupiedBounds EMPTY_BOUNDS{16, 16, -1, -1};

void extendBounds(OccupiedBounds& bounds, int32_t column, int32_t row);

}  // namespace zorvik
