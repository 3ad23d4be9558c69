// The engine works each cell out once per search step and shares the answers between the passes
// of the forced-move scan and the fast algorithm's sweep. These tests replay both the plain way,
// one rules call per pass and cell, on every position of the benchmark suite.
#include <gtest/gtest.h>

#include <vector>

#include "computer/fast_move.h"
#include "computer/forced_move.h"
#include "position_suite.h"
#include "rules/forbidden.h"
#include "rules/ranked_lines.h"
#include "support/fake_host.h"

namespace {

bool isStrong(int32_t s) {
    return s == DOUBLE_OPEN_FOUR || s == OPEN_FOUR_AND_FOUR || s == OPEN_FOUR_AND_OPEN_THREE ||
           s == DOUBLE_CLOSED_FOUR || s == FOUR_AND_OPEN_THREE;
}

// The ten passes as the rules read them, plus the side's own forbidden test on blocks.
ScoredMove plainForcedScan(const BoardGrid& board, const CandidateArea& area, int32_t side, GameHost& host) {
    struct Pass {
        bool opponent;
        int kind;  // 0 five, 1 strong, 2 open four, 3 split four, 4 double three
    };
    const Pass passes[] = {{false, 0}, {true, 0}, {false, 1}, {false, 2}, {false, 3},
                           {true, 1},  {true, 2}, {true, 3},  {false, 4}, {true, 4}};
    for (const Pass& pass : passes) {
        const int32_t colour = pass.opponent ? -side : side;
        for (int c = area.minColumn; c <= area.maxColumn; ++c) {
            for (int r = area.minRow; r <= area.maxRow; ++r) {
                host.processPendingEvents();
                if (board.at(c, r) != EMPTY) continue;
                const MoveRecord move{c, r, colour};
                if (checkForbidden(board, move, host) != NOT_FORBIDDEN) continue;
                if (pass.opponent && checkForbidden(board, {c, r, side}, host) != NOT_FORBIDDEN) continue;
                if (pass.kind == 0) {
                    if (winnerOf(board, move) != 0) return {{c, r, side}, 800000};
                    continue;
                }
                const MoveShape shape = classifyShape(board, move, host);
                const bool hit =
                    (pass.kind == 1 && isStrong(shape.shape)) || (pass.kind == 2 && shape.shape == OPEN_FOUR) ||
                    (pass.kind == 3 &&
                     (shape.shape == SPLIT_OPEN_FOUR_AND_OPEN_THREE || shape.shape == SPLIT_FOUR_AND_THREE)) ||
                    (pass.kind == 4 && shape.shape == DOUBLE_OPEN_THREE);
                if (hit) return {{c, r, side}, pass.kind == 4 ? 350000 : shape.value};
            }
        }
    }
    return {};
}

template <typename Check>
void forEverySuitePosition(Check&& check) {
    for (const SuitePosition& position : suitePositions()) {
        const SuiteBoard s = setUpPosition(position);
        for (bool rules : {true, false}) {
            for (int32_t side : {BLACK, WHITE}) check(s, rules, side);
        }
    }
}

TEST(CachedProbes, ForcedScanMatchesThePlainTenPasses) {
    forEverySuitePosition([](const SuiteBoard& s, bool rules, int32_t side) {
        CandidateArea area = s.bounds;
        widenBounds(area, 1);
        FakeHost cached, plain;
        cached.rules = plain.rules = rules;
        EXPECT_EQ(findForcedMove(s.board, area, side, cached), plainForcedScan(s.board, area, side, plain));
        EXPECT_EQ(cached.eventCalls, plain.eventCalls);
    });
}

TEST(CachedProbes, FastSweepOffersThePlainCandidateLists) {
    forEverySuitePosition([](const SuiteBoard& s, bool rules, int32_t side) {
        CandidateArea area = s.bounds;
        widenBounds(area, 1);
        FakeHost cached, plain;
        cached.rules = plain.rules = rules;
        if (plainForcedScan(s.board, area, side, plain).value != 0) return;

        std::vector<ScoredMove> own, opponent;
        for (int c = area.minColumn; c <= area.maxColumn; ++c) {
            for (int r = area.minRow; r <= area.maxRow; ++r) {
                const MoveRecord mine{c, r, side}, theirs{c, r, -side};
                if (s.board.at(c, r) != EMPTY || checkForbidden(s.board, mine, plain) != NOT_FORBIDDEN) continue;
                own.push_back({mine, classifyShape(s.board, mine, plain).value});
                if (checkForbidden(s.board, theirs, plain) == NOT_FORBIDDEN)
                    opponent.push_back({theirs, classifyShape(s.board, theirs, plain).value});
            }
        }
        // Same generator state on both sides, so equal lists give equal choices.
        EXPECT_EQ(chooseFastMove(s.board, s.bounds, side, cached), chooseAmongCandidates(own, opponent, side, plain));
    });
}

}  // namespace
