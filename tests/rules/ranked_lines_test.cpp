#include "rules/ranked_lines.h"

#include <gtest/gtest.h>

#include "rules_printers.h"
#include "support/board_text.h"
#include "support/fake_host.h"

using namespace zorvik;

namespace {

// A line of the given value, tagged through `gaps` so that equal values can be told apart.
LineScan line(int32_t value, int32_t tag) {
    return LineScan{BLACK, 1, tag, 0, 0, value, 0};
}

TEST(RankLines, StrongestFirstAndTiesKeepDirectionOrder) {
    struct Case {
        std::array<int32_t, 4> values;
        std::array<int32_t, 4> expectedTags;  // directions in ranked order
    };
    const Case cases[] = {
        {{8, 8, 8, 8}, {0, 1, 2, 3}},
        {{4, 64, 8, 64}, {1, 3, 2, 0}},
        {{1, 800000, 262143, 800000}, {1, 3, 2, 0}},
        {{512, 4, 4, 4096}, {3, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::array<LineScan, 4> lines;
        for (int i = 0; i < 4; ++i) lines[i] = line(c.values[i], i);
        const RankedLines ranked = rankLines(lines);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ranked[i], lines[c.expectedTags[i]]) << "entry " << i;
    }
}

TEST(ScanAndRank, LoneStoneGivesFourEqualOpenOnes) {
    FakeHost host;
    const RankedLines ranked = scanAndRank(BoardGrid{}, {8, 8, BLACK}, host);
    for (const LineScan& s : ranked) EXPECT_EQ(s, (LineScan{BLACK, 1, 0, 0, 0, 8, 0}));
}

// White (8, 8): a row of four that reaches black's forbidden point (12, 8), and a real five
// down column 8. Both lines are worth 800000; the row comes first in direction order.
const BoardGrid FORBIDDEN_POINT_LINE_AHEAD_OF_FIVE = boardWith(
    {{12, 9}, {12, 10}, {11, 7}, {10, 6}, {7, 8}}, {{9, 8}, {10, 8}, {11, 8}, {8, 6}, {8, 7}, {8, 9}, {8, 10}});

TEST(ScanAndRank, ForbiddenPointLineCanRankAheadOfARealFive) {
    FakeHost host;
    const RankedLines ranked = scanAndRank(FORBIDDEN_POINT_LINE_AHEAD_OF_FIVE, {8, 8, WHITE}, host);
    EXPECT_EQ(ranked[0], (LineScan{WHITE, 5, -1, 1, 0, 800000, 1}));
    EXPECT_EQ(ranked[1], (LineScan{WHITE, 5, 0, 0, 0, 800000, 0}));
}

struct WinCase {
    const char* name;
    BoardGrid board;
    MoveRecord move;
    int32_t expected;
};

const WinCase WIN_CASES[] = {
    {"five along a row", boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}}), {8, 8, BLACK}, BLACK},
    {"five down a column, move in the middle", boardWith({}, {{8, 6}, {8, 7}, {8, 9}, {8, 10}}), {8, 8, WHITE}, WHITE},
    {"five on the rising diagonal from the corner", boardWith({{2, 2}, {3, 3}, {4, 4}, {5, 5}}), {1, 1, BLACK}, BLACK},
    {"five on the falling diagonal from the corner",
     boardWith({}, {{14, 2}, {13, 3}, {12, 4}, {11, 5}}),
     {15, 1, WHITE},
     WHITE},
    {"four", boardWith({{5, 8}, {6, 8}, {7, 8}}), {8, 8, BLACK}, 0},
    {"six", boardWith({{3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}}), {8, 8, BLACK}, BLACK},
    {"seven with the move in the middle",
     boardWith({}, {{5, 8}, {6, 8}, {7, 8}, {9, 8}, {10, 8}, {11, 8}}),
     {8, 8, WHITE},
     WHITE},
    {"five stones with a gap", boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}}), {9, 8, BLACK}, 0},
    {"five of the other colour", boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}}), {8, 8, WHITE}, 0},
    // The scan bridges (7, 8) behind and runs out of cells before reaching (12, 8).
    {"five that the scan window misses",
     boardWith({{9, 8}, {10, 8}, {11, 8}, {12, 8}, {6, 8}}, {{13, 8}}),
     {8, 8, BLACK},
     BLACK},
    {"white five passing a black forbidden point",
     boardWith({{6, 9}, {6, 10}, {5, 7}, {4, 6}}, {{7, 8}, {9, 8}, {10, 8}, {11, 8}}),
     {8, 8, WHITE},
     WHITE},
    {"white five behind a forbidden-point line", FORBIDDEN_POINT_LINE_AHEAD_OF_FIVE, {8, 8, WHITE}, WHITE},
    {"white four reaching a black forbidden point",
     boardWith({{12, 9}, {12, 10}, {11, 7}, {10, 6}, {7, 8}}, {{9, 8}, {10, 8}, {11, 8}}),
     {8, 8, WHITE},
     0},
};

TEST(WinnerOf, UnbrokenRunOfFiveOrMore) {
    for (const WinCase& c : WIN_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(winnerOf(c.board, c.move), c.expected);
        EXPECT_EQ(winnerOf(withMove(c.board, c.move), c.move), c.expected) << "stone placed";
    }
}

TEST(WinningRuns, TheWholeRunOfEveryLineThatWins) {
    struct Case {
        const char* name;
        BoardGrid board;
        MoveRecord move;
        std::vector<CellRun> expected;
    };
    const Case cases[] = {
        {"five along a row", boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}}), {8, 8, BLACK}, {{4, 8, 8, 8}}},
        {"six", boardWith({{3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}}), {8, 8, BLACK}, {{3, 8, 8, 8}}},
        {"seven with the move in the middle",
         boardWith({}, {{5, 8}, {6, 8}, {7, 8}, {9, 8}, {10, 8}, {11, 8}}),
         {8, 8, WHITE},
         {{5, 8, 11, 8}}},
        {"falling diagonal from the corner",
         boardWith({}, {{14, 2}, {13, 3}, {12, 4}, {11, 5}}),
         {15, 1, WHITE},
         {{15, 1, 11, 5}}},
        {"a row and a column through one move",
         boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 4}, {8, 5}, {8, 6}, {8, 7}}),
         {8, 8, BLACK},
         {{4, 8, 8, 8}, {8, 4, 8, 8}}},
        {"five the scan window misses",
         boardWith({{9, 8}, {10, 8}, {11, 8}, {12, 8}, {6, 8}}, {{13, 8}}),
         {8, 8, BLACK},
         {{8, 8, 12, 8}}},
        {"five with a gap", boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}}), {9, 8, BLACK}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(winningRuns(withMove(c.board, c.move), c.move), c.expected) << c.name;
    // Runs are shown exactly when the game is won.
    for (const WinCase& c : WIN_CASES)
        EXPECT_EQ(winningRuns(withMove(c.board, c.move), c.move).empty(), c.expected == 0) << c.name;
}

TEST(WinnerOf, NoWinnerForAColourThatIsNeitherSide) {
    const BoardGrid board = boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}}, {{8, 4}, {8, 5}, {8, 6}, {8, 7}});
    for (const int32_t colour : {EMPTY, BoardGrid::WALL, -2})
        EXPECT_EQ(winnerOf(board, {8, 8, colour}), 0) << "colour " << colour;
}

}  // namespace
