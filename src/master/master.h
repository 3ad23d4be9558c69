// The master: a computer player that searches. Threat-space solvers (continuous fours, then
// threes under a budget) and a principal-variation alpha-beta search over an incrementally kept
// board of line patterns. Plain C++20 on core and rules only: the game, the protocol engine, the
// benchmarks and the tests all play the same code.
//
// One search runs at a time on one thread; another thread may ask it to stop through the stop
// token. Nothing is allocated while it searches (the table is sized before), and for a given
// position and a node or depth limit the move is always the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>

#include "core/board.h"

namespace zorvik {

// Who wins with what. Renju is the professional rules: black wins with exactly five and may not
// play an overline, a double four or a double three (judged as the renju referee judges them);
// white wins with five or more. ExactFive is standard gomoku: exactly five wins for both sides.
enum class WinRule : int32_t { Freestyle, ExactFive, Renju };

// Scores are from the side to move's view. A won position scores WIN_SCORE minus the plies to
// the five; a lost one the negative.
constexpr int32_t WIN_SCORE = 30000;
constexpr int32_t WIN_THRESHOLD = WIN_SCORE - 1000;
constexpr bool isWinScore(int32_t score) {
    return score >= WIN_THRESHOLD || score <= -WIN_THRESHOLD;
}

struct MasterPosition {
    const BoardGrid& board;
    int32_t side;  // BLACK or WHITE: who is to move
    WinRule rule;
    // The game is a draw once this many stones stand (the game's 100-stone draw under the
    // professional rules); 0 for none. A full board is always a draw.
    int32_t drawAtStones = 0;
};

// Zero means no limit of that kind. The search stops at the first limit it meets; with none at
// all it searches to MAX_DEPTH. It always returns a move while a cell is free.
struct SearchLimits {
    int64_t timeMs = 0;
    uint64_t nodes = 0;
    int32_t depth = 0;
};

constexpr int32_t MAX_DEPTH = 64;

// One completed iteration of the deepening, for a log line.
struct SearchIteration {
    int32_t depth = 0;
    int32_t selectiveDepth = 0;
    int32_t score = 0;
    uint64_t nodes = 0;
    int64_t elapsedMs = 0;
    std::span<const MoveRecord> principalVariation;
};

struct SearchOutcome {
    // The chosen cell with colour side; all zero only when no cell is free.
    MoveRecord move;
    int32_t score = 0;
    int32_t depth = 0;  // of the last completed iteration; 0 for a move found without one
    uint64_t nodes = 0;
    int64_t elapsedMs = 0;
    // The move needed no search: the only cell, a five, the one block, a proven win.
    bool decided = false;
};

using IterationSink = std::function<void(const SearchIteration&)>;

// Builds the pattern tables of every rule, once per process; the first search builds whatever is
// missing, on its own clock, so a caller with a clock to keep calls this before.
void prepareMasterTables();

class MasterPlayer {
public:
    static constexpr std::size_t DEFAULT_TABLE_BYTES = std::size_t{64} << 20;

    explicit MasterPlayer(std::size_t tableBytes = DEFAULT_TABLE_BYTES);
    ~MasterPlayer();
    MasterPlayer(const MasterPlayer&) = delete;
    MasterPlayer& operator=(const MasterPlayer&) = delete;

    // Resizes and clears the transposition table (the largest power of two of entries that fits).
    // Allocates: never during a search.
    void resizeTable(std::size_t bytes);
    std::size_t tableBytes() const;
    // Forgets everything learnt in earlier searches (a new game).
    void clearTable();

    SearchOutcome think(const MasterPosition& position, const SearchLimits& limits, std::stop_token stop = {},
                        const IterationSink& onIteration = {});

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zorvik
