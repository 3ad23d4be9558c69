#include "master/search_board.h"

#include "rules/renju_referee.h"

namespace zorvik::master {

struct CombinedEntry {
    int16_t moving;
    int16_t waiting;
    Threat threat;
    bool mayBeForbidden;
};

namespace {

constexpr uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Zobrist {
    std::array<std::array<uint64_t, GRID_CELLS>, 2> stone{};
    constexpr Zobrist() {
        uint64_t state = 20260101;
        for (auto& side : stone)
            for (auto& key : side) key = splitmix(state);
    }
};
constexpr Zobrist ZOBRIST;

// What a cell is worth to a side: a weight for its combined threat plus one for the pattern of
// each line, different for the side to move and the side that waits. Fitted to game results: the
// chance that the side to move wins, as a logistic function of the position's value, over the
// positions of about 9,000 engine games of both rules (fitting values of searched positions
// instead played worse). Positions with a five or a straight four to make, or a four-three or two
// open threes for the side to move, were left out, so the weights of those kept their earlier
// values. One set serves every rule: fitted per rule they hardly differ. In half points of the
// evaluation.
struct CellWeights {
    std::array<int16_t, THREAT_COUNT> threat;
    std::array<int16_t, LINE_PATTERN_COUNT> line;
};
struct ValueWeights {
    CellWeights moving;
    CellWeights waiting;
    int16_t bias;
};
constexpr ValueWeights WEIGHTS{
    {{0, -28, -58, -7, -2, -6, 53, 25, 14, 98, -12, 0, 0}, {0, 0, 0, -1, 5, 32, 31, 60, 57, 0, 0, 0}},
    {{0, 25, 52, -1, 21, -5, 11, 52, -4, -63, -193, -84, 0}, {0, 0, 1, 1, -6, -26, -26, -33, -85, -8, -78, 0}},
    11};

// combineLines for every combination of four patterns, and what a stone there is worth to the
// side to move and to the side that waits; one entry holds all a cell reads, so a recombination
// reads one entry a side.
struct CombinedTable {
    static constexpr size_t SIZE = LINE_PATTERN_COUNT * LINE_PATTERN_COUNT * LINE_PATTERN_COUNT * LINE_PATTERN_COUNT;
    std::array<CombinedEntry, SIZE> entries{};
    CombinedTable() {
        const ValueWeights& w = WEIGHTS;
        for (size_t i = 0; i < SIZE; ++i) {
            std::array<LinePattern, 4> lines{};
            size_t rest = i;
            for (auto& p : lines) {
                p = static_cast<LinePattern>(rest % LINE_PATTERN_COUNT);
                rest /= LINE_PATTERN_COUNT;
            }
            const CellThreat t = combineLines(lines);
            int m = w.moving.threat[static_cast<size_t>(t.threat)];
            int v = w.waiting.threat[static_cast<size_t>(t.threat)];
            for (LinePattern p : lines) {
                m += w.moving.line[static_cast<size_t>(p)];
                v += w.waiting.line[static_cast<size_t>(p)];
            }
            entries[i] = {static_cast<int16_t>(m), static_cast<int16_t>(v), t.threat, t.mayBeForbidden};
        }
    }
};

const CombinedTable& combinedTable() {
    static const CombinedTable table;
    return table;
}

// A cell's four patterns as one number, the first direction's the lowest digit.
constexpr std::array<int, 4> LINE_PLACE = [] {
    std::array<int, 4> place{};
    int value = 1;
    for (int& p : place) {
        p = value;
        value *= LINE_PATTERN_COUNT;
    }
    return place;
}();
size_t combinedIndex(const std::array<LinePattern, 4>& p) {
    size_t index = 0;
    for (int d = 0; d < 4; ++d) index += static_cast<size_t>(p[d]) * LINE_PLACE[d];
    return index;
}

struct CellList {
    std::array<int16_t, BOARD_CELLS> cells{};
    CellList() {
        int i = 0;
        for (int row = 1; row <= BOARD_SIZE; ++row)
            for (int column = 1; column <= BOARD_SIZE; ++column) cells[i++] = static_cast<int16_t>(cellAt(column, row));
    }
};

}  // namespace

const std::array<int16_t, BOARD_CELLS>& SearchBoard::boardCells() {
    static const CellList list;
    return list.cells;
}

SearchBoard::SearchBoard() {
    setPosition(BoardGrid{}, BLACK, WinRule::Freestyle);
}

void SearchBoard::setPosition(const BoardGrid& board, int32_t side, WinRule rule) {
    rule_ = rule;
    blackTables_ = &lineTables(rule == WinRule::Freestyle ? FiveKind::FiveOrMore : FiveKind::ExactlyFive);
    whiteTables_ = &lineTables(rule == WinRule::ExactFive ? FiveKind::ExactlyFive : FiveKind::FiveOrMore);
    combined_ = combinedTable().entries.data();
    clearStones();
    for (int row = 1; row <= BOARD_SIZE; ++row)
        for (int column = 1; column <= BOARD_SIZE; ++column) {
            const int32_t colour = board.at(column, row);
            if (colour == BLACK || colour == WHITE) place(cellAt(column, row), sideOf(colour));
        }
    setupStones_ = stoneCount_;
    side_ = sideOf(side);
}

void SearchBoard::clearStones() {
    content_.fill(CODE_WALL);
    for (int cell : boardCells()) content_[cell] = CODE_EMPTY;
    grid_.clear();
    key_ = 0;
    stoneCount_ = 0;
    setupStones_ = 0;
    near_.fill(0);
    changeCount_ = 0;
    totals_ = Totals{};
    for (int cell : boardCells())
        for (int d = 0; d < 4; ++d) {
            uint32_t key = 0;
            for (int k = -LINE_REACH; k <= LINE_REACH; ++k)
                if (k != 0 && content_[cell + k * DIRECTIONS[d]] == CODE_WALL) key |= CODE_WALL << keyShift(k);
            keys_[cell][d] = key;
        }
    for (int cell : boardCells()) refreshCell(cell);
}

void SearchBoard::forgetCell(int cell) {
    for (int side = 0; side < 2; ++side) {
        --totals_.threatCount[side][static_cast<size_t>(threat_[side][cell])];
        totals_.valueSum[side] -= value_[side][cell];
        totals_.waitingSum[side] -= waitingValue_[side][cell];
    }
}

void SearchBoard::refreshCell(int cell) {
    for (int d = 0; d < 4; ++d) {
        pattern_[BLACK_SIDE][cell][d] = blackPattern(*blackTables_, keys_[cell][d]);
        pattern_[WHITE_SIDE][cell][d] = whitePattern(*whiteTables_, keys_[cell][d]);
    }
    for (int side = 0; side < 2; ++side)
        comboIndex_[side][cell] = static_cast<uint16_t>(combinedIndex(pattern_[side][cell]));
    combineCell(cell);
    countCell(cell);
}

void SearchBoard::refreshLine(int cell, int direction) {
    const LinePattern black = blackPattern(*blackTables_, keys_[cell][direction]);
    const LinePattern white = whitePattern(*whiteTables_, keys_[cell][direction]);
    // Most cells a stone reaches keep their patterns: nothing to recombine then.
    if (black == pattern_[BLACK_SIDE][cell][direction] && white == pattern_[WHITE_SIDE][cell][direction]) return;
    changes_[changeCount_++] = {static_cast<int16_t>(cell), static_cast<uint8_t>(direction),
                                pattern_[BLACK_SIDE][cell][direction], pattern_[WHITE_SIDE][cell][direction]};
    forgetCell(cell);
    setLine(cell, direction, black, white);
    countCell(cell);
}

void SearchBoard::setLine(int cell, int direction, LinePattern black, LinePattern white) {
    // The combined index moves by the pattern's change times its direction's place value.
    const int place = LINE_PLACE[static_cast<size_t>(direction)];
    const std::array<LinePattern, 2> patterns{black, white};
    for (int side = 0; side < 2; ++side) {
        LinePattern& line = pattern_[side][cell][direction];
        const LinePattern now = patterns[static_cast<size_t>(side)];
        comboIndex_[side][cell] =
            static_cast<uint16_t>(comboIndex_[side][cell] + (static_cast<int>(now) - static_cast<int>(line)) * place);
        line = now;
    }
    combineCell(cell);
}

void SearchBoard::combineCell(int cell) {
    const CombinedEntry& b = combined_[comboIndex_[BLACK_SIDE][cell]];
    const CombinedEntry& w = combined_[comboIndex_[WHITE_SIDE][cell]];
    threat_[BLACK_SIDE][cell] = b.threat;
    threat_[WHITE_SIDE][cell] = w.threat;
    mayBeForbidden_[cell] = rule_ == WinRule::Renju && b.mayBeForbidden;
    // A point black may well not play is worth nothing to black.
    value_[BLACK_SIDE][cell] = mayBeForbidden_[cell] ? int16_t{0} : b.moving;
    waitingValue_[BLACK_SIDE][cell] = mayBeForbidden_[cell] ? int16_t{0} : b.waiting;
    value_[WHITE_SIDE][cell] = w.moving;
    waitingValue_[WHITE_SIDE][cell] = w.waiting;
}

void SearchBoard::countCell(int cell) {
    for (int side = 0; side < 2; ++side) {
        ++totals_.threatCount[side][static_cast<size_t>(threat_[side][cell])];
        totals_.valueSum[side] += value_[side][cell];
        totals_.waitingSum[side] += waitingValue_[side][cell];
    }
}

void SearchBoard::rewriteNeighbours(int cell, uint32_t code, bool refresh) {
    for (int d = 0; d < 4; ++d) {
        for (int sign : {1, -1}) {
            const int step = sign * DIRECTIONS[d];
            for (int k = 1; k <= LINE_REACH; ++k) {
                const int q = cell + k * step;
                if (content_[q] == CODE_WALL) break;
                // The cell sits at offset -sign * k in its neighbour's key.
                const int shift = keyShift(-sign * k);
                keys_[q][d] = (keys_[q][d] & ~(3u << shift)) | (code << shift);
                if (refresh && content_[q] == CODE_EMPTY) refreshLine(q, d);
            }
        }
    }
}

void SearchBoard::place(int cell, int side) {
    totalsBefore_[stoneCount_] = totals_;
    forgetCell(cell);
    const uint32_t code = side == BLACK_SIDE ? CODE_BLACK : CODE_WHITE;
    content_[cell] = static_cast<uint8_t>(code);
    grid_.set(columnOf(cell), rowOf(cell), colourOf(side));
    key_ ^= ZOBRIST.stone[side][cell];
    changesBefore_[stoneCount_] = static_cast<int16_t>(changeCount_);
    history_[stoneCount_++] = static_cast<int16_t>(cell);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) ++near_[cell + dy * WIDTH + dx];
    rewriteNeighbours(cell, code, true);
}

void SearchBoard::lift(int cell) {
    const int side = content_[cell] == CODE_BLACK ? BLACK_SIDE : WHITE_SIDE;
    content_[cell] = CODE_EMPTY;
    grid_.set(columnOf(cell), rowOf(cell), EMPTY);
    key_ ^= ZOBRIST.stone[side][cell];
    --stoneCount_;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) --near_[cell + dy * WIDTH + dx];
    // The neighbours get back what they held before the stone, newest change first; the cell
    // itself kept its own while it was covered.
    rewriteNeighbours(cell, CODE_EMPTY, false);
    const int first = changesBefore_[stoneCount_];
    while (changeCount_ > first) {
        const Change& change = changes_[--changeCount_];
        setLine(change.cell, change.direction, change.black, change.white);
    }
    totals_ = totalsBefore_[stoneCount_];
}

void SearchBoard::move(int cell) {
    place(cell, side_);
    side_ ^= 1;
}

void SearchBoard::undo() {
    lift(history_[stoneCount_ - 1]);
    side_ ^= 1;
}

int SearchBoard::evaluate() const {
    const ValueWeights& w = WEIGHTS;
    return (totals_.valueSum[side_] + totals_.waitingSum[side_ ^ 1] + w.bias) / 2;
}

bool SearchBoard::legal(int side, int cell) const {
    if (side != BLACK_SIDE || !mayBeForbidden_[cell]) return true;
    const RenjuVerdict verdict = judgeBlackMove(grid_, columnOf(cell), rowOf(cell));
    return verdict == RenjuVerdict::ALLOWED || verdict == RenjuVerdict::FIVE;
}

bool SearchBoard::consistent() const {
    SearchBoard fresh;
    fresh.setPosition(grid_, colourOf(side_), rule_);
    for (int cell : boardCells()) {
        if (fresh.content_[cell] != content_[cell] || fresh.keys_[cell] != keys_[cell] ||
            fresh.near_[cell] != near_[cell])
            return false;
        if (content_[cell] != CODE_EMPTY) continue;
        for (int side = 0; side < 2; ++side)
            if (fresh.pattern_[side][cell] != pattern_[side][cell] ||
                fresh.comboIndex_[side][cell] != comboIndex_[side][cell] ||
                fresh.threat_[side][cell] != threat_[side][cell] || fresh.value_[side][cell] != value_[side][cell] ||
                fresh.waitingValue_[side][cell] != waitingValue_[side][cell])
                return false;
        if (fresh.mayBeForbidden_[cell] != mayBeForbidden_[cell]) return false;
    }
    return fresh.key_ == key_ && fresh.totals_ == totals_;
}

}  // namespace zorvik::master
