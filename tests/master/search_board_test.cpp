/*
 * Checks the search board's incrementally kept line patterns and move legality in two ways. The
 * first part plays seeded random games under three rules, keeps a plain grid in step with the
 * board, and compares legality on each empty cell with the referee's verdict on that grid, then
 * mixes undos and moves and checks consistency again. The second part sets up one hand-drawn row
 * per case and compares the pattern reported for a single empty cell with the expected one.
 */
#include "master/search_board.h"

#include <gtest/gtest.h>

#include <random>

#include "rules/renju_referee.h"

namespace zorvik::master {
namespace {

// Random games near the centre, where lines cross most: after every move and every undo the
// kept patterns equal those of a board built afresh, and black's legality is the referee's.
TEST(SearchBoard, KeptPatternsAndLegalityMatchAFreshBoard) {
    // The fixed seed lets a failing game be replayed; one generator runs through all rules and
    // games, so changing the loops changes every later game.
    std::mt19937 random(7);
    for (WinRule rule : {WinRule::Freestyle, WinRule::ExactFive, WinRule::Renju}) {
        for (int game = 0; game < 40; ++game) {
            SearchBoard board;
            board.setPosition(BoardGrid{}, BLACK, rule);
            BoardGrid grid;
            const int stones = 20 + static_cast<int>(random() % 50);
            for (int i = 0; i < stones; ++i) {
                const int column = 4 + static_cast<int>(random() % 8);
                const int row = 4 + static_cast<int>(random() % 8);
                // Draws fall in columns and rows 4 to 11, only 64 cells, so repeats are common and
                // a game may hold fewer stones than drawn.
                if (!board.empty(cellAt(column, row))) continue;
                // The colour must be read before the move below, while the side to move is still
                // the one placing this stone.
                grid.set(column, row, colourOf(board.sideToMove()));
                board.move(cellAt(column, row));
            }
            ASSERT_TRUE(board.consistent());
            // This comparison has to come before the undo rounds, which change the board but not
            // the grid.
            for (int cell : SearchBoard::boardCells()) {
                if (!board.empty(cell)) continue;
                const RenjuVerdict verdict = judgeBlackMove(grid, columnOf(cell), rowOf(cell));
                // A black five counts as legal although it has its own verdict; outside Renju
                // every empty cell must be open to black.
                const bool allowed =
                    rule != WinRule::Renju || verdict == RenjuVerdict::ALLOWED || verdict == RenjuVerdict::FIVE;
                ASSERT_EQ(board.legal(BLACK_SIDE, cell), allowed) << columnOf(cell) << "," << rowOf(cell);
                ASSERT_TRUE(board.legal(WHITE_SIDE, cell));
            }
            // Undos and moves in turns, as a search makes them: every undo gives back exactly the
            // cells of before, however many times the move changed each of them.
            for (int round = 0; round < 4; ++round) {
                // The count guard ends the undos early when fewer than five stones remain.
                for (int i = 0; i < 5 && board.stoneCount() > 0; ++i) board.undo();
                ASSERT_TRUE(board.consistent());
                for (int i = 0; i < 3; ++i) {
                    const int cell = cellAt(4 + static_cast<int>(random() % 8), 4 + static_cast<int>(random() % 8));
                    if (board.empty(cell)) board.move(cell);
                }
                ASSERT_TRUE(board.consistent());
            }
        }
    }
}

struct LineCase {
    const char* name;
    WinRule rule;
    const char* line;  // x the new stone, X own stones, O the other side, . empty; black is to play
    LinePattern expected;
};

class LinePatterns : public testing::TestWithParam<LineCase> {};

TEST_P(LinePatterns, OneStoneMakesThePatternInItsLine) {
    const LineCase& c = GetParam();
    BoardGrid grid;
    // Each diagram needs one x, because 0 is no column. That cell stays empty in the grid: the
    // board is asked what a stone there would make.
    int stone = 0;
    for (int i = 0; c.line[i] != '\0'; ++i) {
        const int column = 1 + i;
        if (c.line[i] == 'X') grid.set(column, 8, BLACK);
        if (c.line[i] == 'O') grid.set(column, 8, WHITE);
        if (c.line[i] == 'x') stone = column;
    }
    SearchBoard board;
    board.setPosition(grid, BLACK, c.rule);
    // Direction 0 is the line along which the column changes, matching the diagrams laid out on
    // row 8.
    EXPECT_EQ(board.pattern(BLACK_SIDE, cellAt(stone, 8), 0), c.expected);
}

// In twoFoursInOneLine the stones stand on columns 3, 5, 6, 7 and 9: column 4 would complete 3 to
// 7, column 8 would complete 5 to 9. Case names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Diagrams, LinePatterns,
    testing::Values(LineCase{"five", WinRule::Freestyle, "...XXxXX.......", LinePattern::FIVE},
                    LineCase{"sixWinsInFreestyle", WinRule::Freestyle, "..XXXxXX.......", LinePattern::FIVE},
                    LineCase{"sixIsAnOverline", WinRule::ExactFive, "..XXXxXX.......", LinePattern::OVERLINE},
                    LineCase{"straightFour", WinRule::Freestyle, "....XxXX.......", LinePattern::FLEX4},
                    LineCase{"fourAgainstTheEdge", WinRule::Freestyle, "xXXX...........", LinePattern::BLOCK4},
                    LineCase{"closedFour", WinRule::Freestyle, "...OXxXX.......", LinePattern::BLOCK4},
                    LineCase{"twoFoursInOneLine", WinRule::Freestyle, "..X.XxX.X......", LinePattern::DOUBLE4},
                    LineCase{"fourWhoseOtherEndIsSix", WinRule::ExactFive, "..X.XxX........", LinePattern::BLOCK4},
                    LineCase{"openThree", WinRule::Freestyle, "....Xx.X.......", LinePattern::FLEX3},
                    LineCase{"threeAgainstAStone", WinRule::Freestyle, "...OXxX........", LinePattern::BLOCK3},
                    LineCase{"openTwo", WinRule::Freestyle, ".....xX........", LinePattern::FLEX2},
                    LineCase{"noRoomForFive", WinRule::Freestyle, "...OXxXO.......", LinePattern::DEAD}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvik::master
