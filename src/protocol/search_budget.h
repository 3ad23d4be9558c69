// How long the master may think and how big its table may be, from the limits a manager sends.
// Pure functions, so a table of cases pins them down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zorvik {

// The manager's clock as INFO told it, in milliseconds; nothing for a key not sent.
struct ManagerClock {
    std::optional<int64_t> turnMs;   // timeout_turn: 0 asks for a move as fast as possible
    std::optional<int64_t> matchMs;  // timeout_match: 0 is no limit
    std::optional<int64_t> leftMs;   // time_left: what is left of the match
};

// Without any time from the manager.
constexpr int64_t DEFAULT_MOVE_MS = 3000;
// timeout_turn 0: a short search still finds the fives, fours and forced replies.
constexpr int64_t FAST_MOVE_MS = 20;
// Kept back from each limit for process scheduling and the pipes: at least this, at least a tenth.
constexpr int64_t MIN_MARGIN_MS = 20;
// The match clock is shared out as if this many own moves were still to come; the share shrinks
// with the clock, so the match time is never used up.
constexpr int64_t MOVES_TO_GO = 20;

// The time one move's search may take, in milliseconds, at least 1; 0 for no limit, which only
// a fixed amount of work (a node or depth limit) with no time from the manager gets.
int64_t moveTimeMs(const ManagerClock& clock, bool fixedWork);

// Memory left to the rest of the process (code, stacks, the game's algorithms, the pipes).
constexpr std::size_t PROCESS_RESERVE_BYTES = std::size_t{16} << 20;
constexpr std::size_t MIN_TABLE_BYTES = std::size_t{256} << 10;
// Past this a bigger table hardly helps on a 15 x 15 board, and a manager may allow far more
// memory than the machine has.
constexpr std::size_t MAX_TABLE_BYTES = std::size_t{1} << 30;

// The master's table for INFO max_memory (bytes; 0 is no limit, which gets defaultBytes): the
// largest power of two that leaves PROCESS_RESERVE_BYTES (or, under a small limit, three quarters
// of it) to the rest, from MIN_TABLE_BYTES to MAX_TABLE_BYTES, and at most cap.
std::size_t tableBytesFor(int64_t maxMemory, std::size_t defaultBytes, std::size_t cap);

}  // namespace zorvik
