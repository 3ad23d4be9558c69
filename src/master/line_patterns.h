// What one more stone of a side makes in one line, read from the ten cells around an empty cell
// (five on each side), and what the four lines through the cell make together. Built once per
// way of winning into lookup tables, so that the search board reads a cell's threat with a few
// table lookups instead of walking lines.
#pragma once

#include <array>
#include <cstdint>

namespace zorvik::master {

// Cell contents as two-bit codes; a line key holds ten of them.
enum : uint32_t { CODE_EMPTY = 0, CODE_BLACK = 1, CODE_WHITE = 2, CODE_WALL = 3 };

constexpr int LINE_REACH = 5;
constexpr int KEY_BITS = 4 * LINE_REACH;  // ten neighbours, two bits each
constexpr uint32_t KEY_COUNT = 1u << KEY_BITS;

// The slot of the neighbour at offset k (-5..-1, 1..5) in a line key.
constexpr int keySlot(int k) {
    return k < 0 ? k + LINE_REACH : k + LINE_REACH - 1;
}
constexpr int keyShift(int k) {
    return 2 * keySlot(k);
}

// From weakest to strongest; what a stone at the cell makes in one line. "Flex" is open at both
// ends, "block" at one. Examples with the new stone as x:
enum class LinePattern : uint8_t {
    DEAD,      // no five can ever pass through here
    OVERLINE,  // x makes six or more where only exactly five wins
    BLOCK1,    // one stone toward a closed four
    FLEX1,
    BLOCK2,   // toward a closed three
    FLEX2,    // .x.X.. : toward an open three
    BLOCK3,   // oXx.X. : one more makes a closed four
    FLEX3,    // .Xx.X. : one more makes a straight four
    BLOCK4,   // oXxXX. : one point left to five
    DOUBLE4,  // X.Xx.X (the stone in the middle): two fives in one line, neither a straight four
    FLEX4,    // .XxXX. : a straight four, two points to five
    FIVE,
};
constexpr int LINE_PATTERN_COUNT = 12;

// The cell's threat for a side over its four lines, strongest first in the search's eyes.
enum class Threat : uint8_t {
    NONE,
    FLEX2,         // an open two
    FLEX2_2X,      // two open twos
    BLOCK3,        // a closed three
    BLOCK3_PLUS,   // a closed three with another two or three
    FLEX3,         // an open three
    FLEX3_PLUS,    // an open three with a closed three or open two
    FLEX3_2X,      // two open threes
    BLOCK4,        // a closed four
    BLOCK4_PLUS,   // a four with a closed three or open two
    BLOCK4_FLEX3,  // four-three
    FLEX4,         // a straight four or two fours: wins unless the opponent has a five
    FIVE,
};
constexpr int THREAT_COUNT = 13;

constexpr bool makesFour(Threat t) {
    return t >= Threat::BLOCK4;
}
constexpr bool makesThree(Threat t) {
    return t >= Threat::FLEX3 && t < Threat::BLOCK4;
}

// The two ways of winning: five or more, or exactly five.
enum class FiveKind : uint8_t { FiveOrMore, ExactlyFive };

// The pattern one more stone of colour (CODE_BLACK or CODE_WHITE) makes on an empty cell whose
// line key is key. Valid once buildLineTables has run for that kind.
struct LineTables {
    // [key] -> pattern for black in the low nibble, for white in the high one
    std::array<uint8_t, KEY_COUNT> patterns;
};

// The table for one way of winning; built on first use, thread-safe.
const LineTables& lineTables(FiveKind kind);

inline LinePattern blackPattern(const LineTables& t, uint32_t key) {
    return static_cast<LinePattern>(t.patterns[key] & 0x0F);
}
inline LinePattern whitePattern(const LineTables& t, uint32_t key) {
    return static_cast<LinePattern>(t.patterns[key] >> 4);
}

// The combined threat of four line patterns, and whether under the renju rules a black stone
// here might be forbidden (so the referee must judge it): an overline, two fours, two threes or
// a split double four in one line, with no five.
struct CellThreat {
    Threat threat;
    bool mayBeForbidden;
};
CellThreat combineLines(const std::array<LinePattern, 4>& lines);

}  // namespace zorvik::master
