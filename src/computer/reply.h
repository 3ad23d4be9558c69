// The computer's reply as the game, the protocol engine, the benchmarks and the tests all ask for
// it: the algorithm the settings choose, the attack index of the playing style, the search depth.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/board.h"

namespace zorvik {

class GameHost;

// Master is the searching player of src/master; the game runs it on a thread of its own and never
// asks chooseReply for it. Where it must play one of the others (auto play), it plays deep.
enum class Algorithm { Fast, Deep, Auto, Master };
enum class Style { Defensive, Offensive, Aggressive };

// How much the computer prefers its own attack to blocking the opponent.
constexpr double attackIndexOf(Style style) {
    switch (style) {
        case Style::Defensive:
            return 1.0;
        case Style::Offensive:
            return 3.0;
        case Style::Aggressive:
            return 5.0;
    }
    return 1.0;
}

// With more moves than this on the board, Auto plays the deep algorithm.
constexpr std::size_t AUTO_SWITCH_MOVES = 13;

// The deep algorithm's continuation length in play. At depth 1 it follows each candidate with no
// further reply, so in play the deep algorithm looks one ply ahead like the fast one, only valuing
// cells by their signed shape instead of weighing attack against defence.
constexpr int32_t SEARCH_DEPTH = 1;

// Deep for Deep and Master, and for Auto once more than AUTO_SWITCH_MOVES moves are on the board.
constexpr bool playsDeep(Algorithm algorithm, std::size_t moveCount) {
    return algorithm == Algorithm::Deep || algorithm == Algorithm::Master ||
           (algorithm == Algorithm::Auto && moveCount > AUTO_SWITCH_MOVES);
}

// The move of side, or nothing when it has no allowed cell next to the stones or the host asked
// to abandon the computation.
std::optional<MoveRecord> chooseReply(const BoardGrid& board, const OccupiedBounds& bounds, int32_t side,
                                      Algorithm algorithm, std::size_t moveCount, GameHost& host);

}  // namespace zorvik
