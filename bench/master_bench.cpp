// The master player's speed, depth, continuous-four solving and strength.
//
//   master_bench                          Google Benchmark runs (accepts its usual flags): a search
//                                         of 200000 nodes over middle-game suite positions, with
//                                         nodes per second as the counter nodes_per_s
//   master_bench depth                    depth reached in 100 ms and in 1 s on middle-game suite
//                                         positions of each rule; median, minimum, nodes per second
//   master_bench vcf                      time to solve hand-made continuous-four positions, and
//                                         one where such a win only seems to be there
//   master_bench match [MS] [PAIRS] [R]   the master at MS ms a move (200) against the deep
//                                         algorithm, PAIRS openings (20, at most 36) each played
//                                         with both colours, under R: freestyle, renju or both (the
//                                         default)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "computer/reply.h"
#include "master/master.h"
#include "position_suite.h"
#include "rules/renju_referee.h"

namespace zorvik {
namespace {

const char* ruleName(WinRule rule) {
    return rule == WinRule::Renju ? "renju" : rule == WinRule::ExactFive ? "exact-five" : "freestyle";
}
const char* colourName(int32_t side) {
    return side == BLACK ? "black" : "white";
}
std::string cellName(const MoveRecord& m) {
    return formatMoves(std::span(&m, 1));
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct MiddleGame {
    SuiteBoard position;
    std::string name;
};

// The line tables of each way of winning are built on a player's first search under it; that is
// not search time.
void warmUp(MasterPlayer& master) {
    BoardGrid oneStone;
    oneStone.set(8, 8, BLACK);
    for (WinRule rule : {WinRule::Freestyle, WinRule::Renju})
        master.think({oneStone, WHITE, rule, 0}, SearchLimits{0, 0, 1});
}

// Middle-game suite positions of one rule that the master has to search, in suite order (a
// position decided without a search says nothing about the search).
std::vector<MiddleGame> searchedPositions(WinRule rule, size_t count) {
    MasterPlayer master(size_t{1} << 20);
    std::vector<MiddleGame> out;
    for (const SuitePosition& p : suitePositions()) {
        const SuiteGame& game = suiteGames()[static_cast<size_t>(p.game)];
        if (game.professionalRules != (rule == WinRule::Renju) || p.moveCount < 12 || p.moveCount > 60) continue;
        MiddleGame g{setUpPosition(p), std::string(game.name) + "/" + std::to_string(p.moveCount)};
        if (master.think({g.position.board, g.position.sideToMove, rule, 0}, SearchLimits{0, 0, 1}).decided) continue;
        out.push_back(std::move(g));
        if (out.size() == count) break;
    }
    return out;
}

// ---- Google Benchmark: nodes per second at a fixed node count --------------------------------

void fixedNodeSearch(benchmark::State& state, WinRule rule) {
    const std::vector<MiddleGame> positions = searchedPositions(rule, 4);
    MasterPlayer master;
    warmUp(master);
    uint64_t nodes = 0;
    for (auto _ : state) {
        for (const MiddleGame& g : positions) {
            const SearchOutcome outcome =
                master.think({g.position.board, g.position.sideToMove, rule, 0}, SearchLimits{0, 200000, 0});
            nodes += outcome.nodes;
            benchmark::DoNotOptimize(outcome.move);
        }
    }
    state.counters["nodes_per_s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(fixedNodeSearch, freestyle, WinRule::Freestyle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fixedNodeSearch, renju, WinRule::Renju)->Unit(benchmark::kMillisecond);

// ---- depth ------------------------------------------------------------------------------------

double nodesPerSecond(uint64_t nodes, int64_t ms) {
    return static_cast<double>(nodes) * 1000.0 / static_cast<double>(std::max<int64_t>(ms, 1));
}

double median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

int printDepths() {
    MasterPlayer master;
    warmUp(master);
    for (WinRule rule : {WinRule::Freestyle, WinRule::Renju}) {
        std::vector<int> at100;
        std::vector<int> at1000;
        uint64_t nodes = 0;
        int64_t ms = 0;
        for (const MiddleGame& g : searchedPositions(rule, 8)) {
            const MasterPosition position{g.position.board, g.position.sideToMove, rule, 0};
            const SearchOutcome quick = master.think(position, SearchLimits{100, 0, 0});
            const SearchOutcome slow = master.think(position, SearchLimits{1000, 0, 0});
            // A search that proves a win or a loss stops early, at a small depth.
            std::printf("%-9s %-26s depth %2d at 100 ms, %2d at 1 s (score %6d)  %8.0f nodes/s\n", ruleName(rule),
                        g.name.c_str(), quick.depth, slow.depth, slow.score,
                        nodesPerSecond(slow.nodes, slow.elapsedMs));
            at100.push_back(quick.depth);
            at1000.push_back(slow.depth);
            nodes += slow.nodes;
            ms += slow.elapsedMs;
        }
        if (at100.empty()) continue;
        std::printf("%-9s %zu positions: 100 ms median %.1f min %d; 1 s median %.1f min %d; %.0f nodes/s\n\n",
                    ruleName(rule), at100.size(), median(at100), *std::min_element(at100.begin(), at100.end()),
                    median(at1000), *std::min_element(at1000.begin(), at1000.end()), nodesPerSecond(nodes, ms));
    }
    return 0;
}

// ---- vcf --------------------------------------------------------------------------------------

struct VcfCase {
    const char* name;
    WinRule rule;
    int32_t side;
    // The plies of the shortest win by continuous fours, five included; 0 where there is none.
    int plies;
    // Rows from the top as "12 ....X.....", columns a to o: X black, O white. Rows left out are empty.
    const char* diagram;
};

// The stones of "two fours, double four" below with the colours swapped. Under renju every line
// of black's fours ends on a double four, which black may not play, and anything slower loses to
// white's two open threes at l3; in freestyle the same fours win.
constexpr const char* FORBIDDEN_END = R"(14 ...O...........
                                         13 ....X..........
                                         12 .....X.O.......
                                         11 ......XX.......
                                          9 ...O...X.......
                                          8 ...OXX.........
                                          7 .....X.........
                                          6 ....X..........
                                          5 ...O.......O...
                                          4 ...........O...
                                          3 ...........OOO.)";

// Each was checked by playing out every sequence of fours and forced blocks.
constexpr VcfCase VCF_CASES[] = {
    {"double four", WinRule::Freestyle, BLACK, 3,
     // i8 makes fours on row 8 and column i.
     R"(12 ........O......
        11 ........X......
        10 .......OX......
         9 ......O.X.O....
         8 ....OXXX.......
         7 .........O.....)"},
    {"four-three", WinRule::Freestyle, BLACK, 5,
     // i8: a four on row 8 and an open three on column i; after j8, i7 or i11 is an open four.
     R"(10 ......O.X.O....
         9 ........X......
         8 ....OXXX.......
         6 .....O...O.....)"},
    {"block forbidden", WinRule::Renju, WHITE, 3,
     // i9 leaves h8 as the only block, and h8 is a double three for black.
     R"(10 .......X.......
         9 .......X.......
         8 .....XX........
         7 ......O........
         6 .....O.........
         5 ....O..........
         4 ...X.......O...)"},
    {"two fours, double four", WinRule::Renju, WHITE, 7,
     // g8 (block i10), h8 (block i8), then h10 fours on column h and the e13 diagonal.
     R"(14 ...X...........
        13 ....O..........
        12 .....O.X.......
        11 ......OO.......
         9 ...X...O.......
         8 ...XOO.........
         7 .....O.........
         6 ....O..........
         5 ...X.......X...
         4 ...........X...
         3 ...........XXX.)"},
    {"only a forbidden end", WinRule::Renju, BLACK, 0, FORBIDDEN_END},
    {"same stones, freestyle", WinRule::Freestyle, BLACK, 7, FORBIDDEN_END},
    {"three fours, double four", WinRule::Freestyle, BLACK, 9,
     // g7 (block h6), g8 (block g4), h8 (block i8), then h10: column h and the e13 diagonal.
     R"(14 ...O...........
        13 ....X..........
        12 .....X.O.......
        11 ..O...XX.......
        10 ...X...........
         9 ....X.OX.......
         8 ...OXX.........
         6 ......X........
         5 ......X........
         3 ......O........)"},
};

BoardGrid parseDiagram(std::string_view text) {
    BoardGrid board;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        const int row = std::atoi(std::string(line).c_str());
        const size_t cells = line.find(' ');
        if (cells == std::string_view::npos) continue;
        for (size_t i = cells + 1, column = 1; i < line.size() && column <= BOARD_SIZE; ++i, ++column) {
            if (line[i] == 'X') board.set(static_cast<int>(column), row, BLACK);
            if (line[i] == 'O') board.set(static_cast<int>(column), row, WHITE);
        }
    }
    return board;
}

int printVcfTimes() {
    constexpr int64_t LIMIT_MS = 5000;
    MasterPlayer master;
    warmUp(master);
    int failures = 0;
    for (const VcfCase& c : VCF_CASES) {
        const BoardGrid board = parseDiagram(c.diagram);
        const auto start = std::chrono::steady_clock::now();
        const SearchOutcome outcome = master.think({board, c.side, c.rule, 0}, SearchLimits{LIMIT_MS, 0, 0});
        const double ms = millisecondsSince(start);
        const bool win = outcome.score >= WIN_THRESHOLD;
        const bool ok = win == (c.plies > 0);
        failures += ok ? 0 : 1;
        const std::string expected = c.plies > 0 ? "win in " + std::to_string(c.plies) : "no win";
        // A move decided without a search may carry the bare win score, with no distance.
        const std::string found = !win                         ? "score " + std::to_string(outcome.score)
                                  : outcome.score == WIN_SCORE ? std::string("win")
                                                               : "win in " + std::to_string(WIN_SCORE - outcome.score);
        std::printf("%-24s %-9s %s  expects %-9s  got %-4s %-12s %-8s depth %2d %9.3f ms  %s\n", c.name,
                    ruleName(c.rule), colourName(c.side), expected.c_str(), cellName(outcome.move).c_str(),
                    found.c_str(), outcome.decided ? "decided" : "searched", outcome.depth, ms, ok ? "ok" : "WRONG");
    }
    return failures == 0 ? 0 : 1;
}

// ---- match ------------------------------------------------------------------------------------

// Openings of one to four stones within three cells of the centre, colours alternating from
// black; each is played with both colours. Drawn at random, then kept only where a strong engine's
// evaluation (a second's search in each rule) gave neither side more than 200 points, about the
// edge of black's first stone: an opening that is won for one side decides its two games by
// whether the weaker player finds the win, which says little of either player.
constexpr std::array<std::string_view, 36> OPENINGS{
    "j8 i7 e11 e5",  "j6 h7 i11 i9", "e9 h7 i9",   "g10 e11", "k7 i9 f6 j8", "f5 h7 h10",
    "e9 k7 j5 i7",   "g6 j9 f10 k8", "e7",         "e8",      "h6",          "g8 g9 f5",
    "g6 j10 g9",     "i11",          "j10 g11 e7", "j10",     "f8 g5 k6",    "e9 i6 i7",
    "f11 e10",       "j6 f11 f7",    "i6",         "f9",      "k9",          "h5",
    "e6 g10 i10",    "f11",          "g9",         "i5",      "j11 i7 e10",  "g5 j9 j7",
    "h10 f7 i5 i10", "i7 i6 k8",     "i11 i7 h9",  "h11",     "i5 g6",       "g11 g8 e7",
};

std::vector<std::vector<MoveRecord>> makeOpenings(int count) {
    std::vector<std::vector<MoveRecord>> openings;
    for (int i = 0; i < count; ++i) openings.push_back(parseMoves(OPENINGS[static_cast<size_t>(i)]));
    return openings;
}

int longestRun(const BoardGrid& board, const MoveRecord& m) {
    constexpr int STEPS[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    int longest = 0;
    for (const auto& step : STEPS) {
        int run = 1;
        for (int sign : {-1, 1}) {
            int c = m.column + sign * step[0];
            int r = m.row + sign * step[1];
            while (board.at(c, r) == m.colour) {
                ++run;
                c += sign * step[0];
                r += sign * step[1];
            }
        }
        longest = std::max(longest, run);
    }
    return longest;
}

const char* forbiddenName(RenjuVerdict v) {
    switch (v) {
        case RenjuVerdict::OVERLINE:
            return "overline";
        case RenjuVerdict::DOUBLE_FOUR:
            return "double four";
        case RenjuVerdict::DOUBLE_THREE:
            return "double three";
        default:
            return "";
    }
}

struct GameResult {
    int32_t winner = 0;  // BLACK, WHITE or 0 for a draw
    std::string reason;
    std::vector<MoveRecord> moves;
};

GameResult playGame(const std::vector<MoveRecord>& opening, WinRule rule, bool masterIsBlack, int64_t ms,
                    MasterPlayer& master, uint64_t hostSeed) {
    SuiteHost host(hostSeed);
    host.rules = rule == WinRule::Renju;
    GameResult game;
    game.moves = opening;
    SuiteBoard s = boardAfter(opening);
    for (int32_t side = s.sideToMove;; side = -side) {
        if (static_cast<int>(game.moves.size()) == BOARD_SIZE * BOARD_SIZE) {
            game.reason = "full board";
            return game;
        }
        std::optional<MoveRecord> move;
        if ((side == BLACK) == masterIsBlack) {
            const SearchOutcome outcome = master.think({s.board, side, rule, 0}, SearchLimits{ms, 0, 0});
            if (outcome.move.column != 0) move = outcome.move;
        } else {
            move = chooseReply(s.board, s.bounds, side, Algorithm::Deep, game.moves.size(), host);
        }
        // Every way a move can end the game but a five loses it for the mover.
        game.winner = -side;
        const std::string mover = colourName(side);
        if (!move) {
            game.reason = mover + " has no move";
            return game;
        }
        const MoveRecord played{move->column, move->row, side};
        if (!BoardGrid::onBoard(played.column, played.row) || s.board.at(played.column, played.row) != EMPTY) {
            game.reason = mover + " plays on " + cellName(played) + ", not a free cell";
            return game;
        }
        const bool blackUnderRenju = rule == WinRule::Renju && side == BLACK;
        const RenjuVerdict verdict =
            blackUnderRenju ? judgeBlackMove(s.board, played.column, played.row) : RenjuVerdict::ALLOWED;
        game.moves.push_back(played);
        if (verdict != RenjuVerdict::ALLOWED && verdict != RenjuVerdict::FIVE) {
            game.reason = mover + " plays a forbidden " + forbiddenName(verdict) + " at " + cellName(played);
            return game;
        }
        s.board.set(played.column, played.row, side);
        extendBounds(s.bounds, played.column, played.row);
        // Black's overline under renju was refused above, so the referee's FIVE is all that wins.
        if (blackUnderRenju ? verdict == RenjuVerdict::FIVE : longestRun(s.board, played) >= 5) {
            game.winner = side;
            game.reason = mover + " five";
            return game;
        }
    }
}

int playMatch(int64_t ms, int pairs, const std::vector<WinRule>& rules) {
    const std::vector<std::vector<MoveRecord>> openings = makeOpenings(pairs);
    MasterPlayer master;
    for (WinRule rule : rules) {
        int wins = 0;
        int losses = 0;
        int draws = 0;
        std::vector<std::string> lost;
        for (int i = 0; i < pairs; ++i) {
            for (bool masterIsBlack : {true, false}) {
                const GameResult g = playGame(openings[static_cast<size_t>(i)], rule, masterIsBlack, ms, master,
                                              static_cast<uint64_t>(2 * i + (masterIsBlack ? 0 : 1)));
                const int32_t masterSide = masterIsBlack ? BLACK : WHITE;
                const char* outcome = g.winner == 0 ? "draw" : g.winner == masterSide ? "master wins" : "deep wins";
                (g.winner == 0 ? draws : g.winner == masterSide ? wins : losses) += 1;
                const std::string id = std::to_string(i + 1) + (masterIsBlack ? "a" : "b");
                std::printf("%-9s %-4s opening %-15s black %-6s  %-11s %-26s %3zu moves\n", ruleName(rule), id.c_str(),
                            formatMoves(openings[static_cast<size_t>(i)]).c_str(), masterIsBlack ? "master" : "deep",
                            outcome, ("(" + g.reason + ")").c_str(), g.moves.size());
                if (g.winner != 0 && g.winner != masterSide)
                    lost.push_back(id + " (" + g.reason + "): " + formatMoves(g.moves));
                std::fflush(stdout);
            }
        }
        const int games = wins + losses + draws;
        std::printf("%s: master %d-%d-%d (wins-losses-draws) over %d games, score %.1f%%\n", ruleName(rule), wins,
                    losses, draws, games, games ? 100.0 * (wins + 0.5 * draws) / games : 0.0);
        for (const std::string& line : lost) std::printf("  lost %s\n", line.c_str());
        std::printf("\n");
    }
    return 0;
}

int runMatch(int argc, char** argv) {
    int64_t ms = 200;
    int pairs = 20;
    std::vector<WinRule> rules{WinRule::Freestyle, WinRule::Renju};
    int number = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "freestyle") {
            rules = {WinRule::Freestyle};
        } else if (arg == "renju") {
            rules = {WinRule::Renju};
        } else if (char* end = nullptr; number < 2 && std::strtol(argv[i], &end, 10) > 0 && *end == '\0') {
            const long value = std::strtol(argv[i], nullptr, 10);
            if (number++ == 0)
                ms = value;
            else
                pairs = static_cast<int>(std::min<long>(value, static_cast<long>(OPENINGS.size())));
        } else {
            std::fprintf(stderr, "usage: master_bench match [MS] [PAIRS] [freestyle|renju]\n");
            return 2;
        }
    }
    return playMatch(ms, pairs, rules);
}

}  // namespace
}  // namespace zorvik

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "depth") == 0) return zorvik::printDepths();
    if (argc >= 2 && std::strcmp(argv[1], "vcf") == 0) return zorvik::printVcfTimes();
    if (argc >= 2 && std::strcmp(argv[1], "match") == 0) return zorvik::runMatch(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
