#include "master/master.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "rules/renju_referee.h"
#include "support/board_text.h"

namespace zorvik {
namespace {

struct Expected {
    const char* name;
    WinRule rule;
    int32_t side;
    BoardGrid board;
    std::vector<std::pair<int, int>> moves;  // any of these; empty: any legal move
    bool win;                                // the master must see a won position
};

bool isLegal(const Expected& c, const MoveRecord& m) {
    if (!BoardGrid::onBoard(m.column, m.row) || c.board.at(m.column, m.row) != EMPTY || m.colour != c.side)
        return false;
    if (c.rule != WinRule::Renju || c.side != BLACK) return true;
    const RenjuVerdict v = judgeBlackMove(c.board, m.column, m.row);
    return v == RenjuVerdict::ALLOWED || v == RenjuVerdict::FIVE;
}

std::vector<Expected> knownPositions() {
    return {
        {"takesTheFiveBeforeBlocking",
         WinRule::Freestyle,
         BLACK,
         boardWith({{5, 8}, {6, 8}, {7, 8}, {8, 8}, {3, 3}}, {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {4, 8}}),
         {{9, 8}},
         true},
        {"blocksTheFour",
         WinRule::Freestyle,
         BLACK,
         boardWith({{4, 8}, {6, 11}, {7, 11}, {8, 11}}, {{5, 8}, {6, 8}, {7, 8}, {8, 8}}),
         {{9, 8}},
         false},
        {"fourThree",
         WinRule::Freestyle,
         BLACK,
         boardWith({{8, 4}, {8, 5}, {8, 6}, {9, 7}, {10, 7}}, {{8, 3}, {3, 12}, {12, 12}, {13, 3}}),
         {{8, 7}},
         true},
        // A four first, to gain the stone that the four-three needs: seven plies.
        {"continuousFours",
         WinRule::Freestyle,
         BLACK,
         boardWith({{8, 4}, {8, 5}, {8, 6}, {9, 7}, {7, 4}, {9, 6}}, {{8, 3}, {6, 3}, {3, 12}, {12, 12}, {13, 2}}),
         {{10, 7}, {8, 7}},
         true},
        {"meetsAnOpenThree",
         WinRule::Freestyle,
         BLACK,
         boardWith({{7, 7}, {12, 12}}, {{6, 9}, {7, 9}, {8, 9}}),
         {{4, 9}, {5, 9}, {9, 9}, {10, 9}},
         false},
        // Two open twos of black that cross at (9,8): a double three there is forbidden.
        {"avoidsTheDoubleThree",
         WinRule::Renju,
         BLACK,
         boardWith({{7, 8}, {8, 8}, {9, 9}, {9, 10}}, {{3, 3}, {13, 13}, {3, 13}}),
         {},
         false},
        // White's four points at (9,8), where black may not block: white wins through it.
        {"whiteWinsThroughAForbiddenPoint",
         WinRule::Renju,
         WHITE,
         boardWith({{7, 8}, {8, 8}, {9, 9}, {9, 10}, {8, 9}, {14, 3}}, {{10, 7}, {11, 6}, {12, 5}}),
         {{13, 4}},
         true},
        {"exactFiveNotSix",
         WinRule::ExactFive,
         BLACK,
         boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}}, {{4, 4}, {5, 4}, {6, 4}, {11, 11}}),
         {{3, 8}},
         true},
        {"blackMayNotMakeSix",
         WinRule::Renju,
         BLACK,
         boardWith({{4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}}, {{4, 4}, {5, 4}, {6, 4}, {11, 11}}),
         {{3, 8}},
         true},
        {"whiteWinsWithSix",
         WinRule::Renju,
         WHITE,
         boardWith({{4, 4}, {5, 4}, {6, 4}, {3, 8}, {11, 11}}, {{4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}}),
         {{8, 8}},
         true},
    };
}

TEST(Master, KnownPositions) {
    MasterPlayer master(std::size_t{1} << 20);
    for (const Expected& c : knownPositions()) {
        SCOPED_TRACE(c.name);
        const SearchOutcome out = master.think({c.board, c.side, c.rule, 0}, SearchLimits{0, 300000, 0});
        ASSERT_TRUE(isLegal(c, out.move));
        if (!c.moves.empty()) {
            EXPECT_TRUE(std::find(c.moves.begin(), c.moves.end(), std::pair{out.move.column, out.move.row}) !=
                        c.moves.end())
                << out.move.column << "," << out.move.row;
        }
        if (c.win) {
            EXPECT_GE(out.score, WIN_THRESHOLD);
        }
    }
}

// A closed three gives fours to play, but none of them wins.
TEST(Master, FoursThatLeadNowhereAreNoWin) {
    MasterPlayer master(std::size_t{1} << 20);
    const BoardGrid board = boardWith({{4, 8}, {5, 8}, {6, 8}}, {{3, 8}, {4, 7}, {6, 7}, {5, 9}, {7, 9}});
    const SearchOutcome out = master.think({board, BLACK, WinRule::Freestyle, 0}, SearchLimits{0, 0, 4});
    EXPECT_FALSE(out.decided);
    EXPECT_LT(out.score, WIN_THRESHOLD);
}

// Nothing an earlier search learnt, the continuous-four solver's table included, changes the
// answer: a shorter search of the same position in between leaves the next one as it was.
TEST(Master, SameMoveForTheSameLimits) {
    MasterPlayer master(std::size_t{1} << 20);
    const BoardGrid opening = boardWith({{8, 8}, {9, 9}, {7, 9}}, {{8, 9}, {9, 8}});
    // A closed three each: fours to play for both, none of them winning.
    const BoardGrid fours = boardWith({{8, 8}, {9, 8}, {10, 8}, {9, 10}}, {{7, 8}, {6, 10}, {7, 10}, {8, 10}});
    for (WinRule rule : {WinRule::Freestyle, WinRule::Renju}) {
        for (const MasterPosition& position :
             {MasterPosition{opening, WHITE, rule, 0}, MasterPosition{fours, BLACK, rule, 0}}) {
            const SearchOutcome a = master.think(position, SearchLimits{0, 0, 5});
            master.think(position, SearchLimits{0, 0, 3});
            const SearchOutcome b = master.think(position, SearchLimits{0, 0, 5});
            EXPECT_EQ(a.move, b.move);
            EXPECT_EQ(a.nodes, b.nodes);
            EXPECT_EQ(a.depth, 5);
        }
    }
}

// Every limit ends the search with a legal move, the tightest at once; so does a stop from
// another thread in the middle of a search with no limit at all.
TEST(Master, LimitsAndStopStillGiveALegalMove) {
    MasterPlayer master(std::size_t{1} << 20);
    const Expected c{"", WinRule::Renju, BLACK, boardWith({{8, 8}, {9, 9}, {7, 9}, {10, 7}}, {{8, 9}, {9, 8}, {6, 10}}),
                     {}, false};
    const MasterPosition position{c.board, c.side, c.rule, 0};
    EXPECT_TRUE(isLegal(c, master.think(position, SearchLimits{0, 1, 0}).move));
    EXPECT_TRUE(isLegal(c, master.think(position, SearchLimits{1, 0, 0}).move));
    EXPECT_TRUE(isLegal(c, master.think(position, SearchLimits{0, 0, 1}).move));
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(isLegal(c, master.think(position, SearchLimits{}, stopped.get_token()).move));

    std::stop_source later;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        later.request_stop();
    });
    const SearchOutcome out = master.think(position, SearchLimits{}, later.get_token());
    EXPECT_TRUE(isLegal(c, out.move));
    EXPECT_LT(out.depth, MAX_DEPTH);
}

TEST(Master, EmptyAndFullBoards) {
    MasterPlayer master(std::size_t{1} << 20);
    EXPECT_EQ(master.think({BoardGrid{}, BLACK, WinRule::Freestyle, 0}, SearchLimits{}).move,
              (MoveRecord{8, 8, BLACK}));
    BoardGrid full;
    for (int column = 1; column <= BOARD_SIZE; ++column)
        for (int row = 1; row <= BOARD_SIZE; ++row) full.set(column, row, ((column + 2 * row) / 2) % 2 ? BLACK : WHITE);
    EXPECT_EQ(master.think({full, BLACK, WinRule::Freestyle, 0}, SearchLimits{}).move, MoveRecord{});
}

}  // namespace
}  // namespace zorvik
