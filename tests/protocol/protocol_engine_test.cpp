#include "protocol/protocol_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "computer/deep_move.h"
#include "computer/engine_fixtures.h"
#include "computer/fast_move.h"
#include "computer/reply.h"
#include "position_suite.h"
#include "protocol/command_lines.h"
#include "rules/forbidden.h"
#include "rules/ranked_lines.h"
#include "support/fake_host.h"

using namespace zorvik;

namespace {

using Lines = std::vector<std::string>;

// The lines sent in one go, then a pause, as pbrain-zorvik sees a manager's writes.
Lines send(ProtocolEngine& engine, const Lines& lines) {
    Lines replies;
    for (const std::string& line : lines)
        for (const std::string& reply : engine.handleLine(line)) replies.push_back(reply);
    for (const std::string& reply : engine.inputIdle()) replies.push_back(reply);
    return replies;
}

std::string wire(const MoveRecord& move) {
    return std::to_string(move.column - 1) + "," + std::to_string(move.row - 1);
}

std::string styleFor(double attack) {
    return attack == 1.0 ? "defensive" : attack == 3.0 ? "offensive" : "aggressive";
}

// The position as a BOARD block, stones in move order, seen from the side to move.
Lines boardBlock(std::span<const MoveRecord> moves) {
    const int32_t engineColour = moves.size() % 2 == 0 ? BLACK : WHITE;
    Lines lines{"BOARD"};
    for (const MoveRecord& m : moves) lines.push_back(wire(m) + (m.colour == engineColour ? ",1" : ",2"));
    lines.emplace_back("DONE");
    return lines;
}

// What the game's computer reply picks with the same settings and a generator seeded alike.
std::optional<MoveRecord> gameReply(const SuiteBoard& s, bool deep, FakeHost& host) {
    return zorvik::chooseReply(s.board, s.bounds, s.sideToMove, deep ? Algorithm::Deep : Algorithm::Fast, 0, host);
}

FakeHost referenceHost(bool rules, double attack, uint32_t seed) {
    FakeHost host;
    host.rules = rules;
    host.attack = attack;
    host.logEnabled = false;
    host.random.reseed(seed);
    return host;
}

}  // namespace

// Every suite position, plus each game at 13 and 14 stones where "auto" switches, sent as a
// BOARD block under each algorithm: the reply is the game's computer reply.
TEST(ProtocolEngineMoves, BoardRepliesAreTheGamesReplies) {
    std::vector<SuitePosition> positions(suitePositions().begin(), suitePositions().end());
    for (int game = 0; game < static_cast<int>(suiteGames().size()); ++game) {
        // The defensive style, where the two algorithms part most often at these counts.
        positions.push_back({game, 13, 1.0});
        positions.push_back({game, 14, 1.0});
    }
    int partedAt13 = 0;
    int partedAt14 = 0;
    uint32_t seed = 0;
    for (const SuitePosition& p : positions) {
        const SuiteGame& game = suiteGames()[static_cast<size_t>(p.game)];
        const std::vector<MoveRecord> moves = parseMoves(game.moves);
        const std::span<const MoveRecord> played = std::span(moves).first(static_cast<size_t>(p.moveCount));
        const SuiteBoard s = setUpPosition(p);
        ++seed;

        for (const char* algorithm : {"fast", "deep", "auto"}) {
            const bool deep =
                algorithm == std::string("deep") || (algorithm == std::string("auto") && p.moveCount > 13);
            FakeHost reference = referenceHost(game.professionalRules, p.attackIndex, seed);
            const auto expected = gameReply(s, deep, reference);
            ASSERT_TRUE(expected.has_value());

            ProtocolEngine engine;
            Lines lines{"START 15", game.professionalRules ? "INFO rule 4" : "INFO rule 0",
                        "INFO style " + styleFor(p.attackIndex), std::string("INFO algorithm ") + algorithm,
                        "INFO seed " + std::to_string(seed)};
            for (std::string& line : boardBlock(played)) lines.push_back(std::move(line));
            EXPECT_EQ(send(engine, lines), (Lines{"OK", wire(*expected)}))
                << game.name << " after " << p.moveCount << " moves, " << algorithm;
        }
        if (p.moveCount == 13 || p.moveCount == 14) {
            FakeHost fastHost = referenceHost(game.professionalRules, p.attackIndex, seed);
            FakeHost deepHost = referenceHost(game.professionalRules, p.attackIndex, seed);
            const bool parted = gameReply(s, false, fastHost) != gameReply(s, true, deepHost);
            (p.moveCount == 13 ? partedAt13 : partedAt14) += parted;
        }
    }
    // Otherwise a switch one stone early or late would go unnoticed.
    EXPECT_GT(partedAt13, 0) << "no position with 13 stones tells the algorithms apart";
    EXPECT_GT(partedAt14, 0) << "no position with 14 stones tells the algorithms apart";
}

// A whole game through TURN: the engine keeps its own moves, draws from one generator for the
// whole game, and switches algorithm by the stones on the board.
TEST(ProtocolEngineMoves, TurnByTurnGameIsTheGamesGame) {
    for (const bool rules : {false, true}) {
        ProtocolEngine engine;
        ASSERT_EQ(send(engine, {"START 15", rules ? "INFO rule 4" : "INFO rule 0", "INFO style aggressive",
                                "INFO algorithm auto", "INFO seed 7"}),
                  Lines{"OK"});
        FakeHost reference = referenceHost(rules, 5.0, 7);
        FakeHost opponent = referenceHost(rules, 1.0, 99);
        SuiteBoard s;
        int moveCount = 0;
        auto play = [&](const MoveRecord& m) {
            s.board.set(m.column, m.row, m.colour);
            extendBounds(s.bounds, m.column, m.row);
            s.sideToMove = -m.colour;
            ++moveCount;
            return winnerOf(s.board, m) != 0;
        };
        while (moveCount < 80) {
            const auto theirs = moveCount == 0 ? std::optional(MoveRecord{8, 8, BLACK}) : gameReply(s, false, opponent);
            ASSERT_TRUE(theirs.has_value());
            if (winnerOf(s.board, *theirs) != 0) break;  // the game would not reply
            play(*theirs);
            const bool deep = moveCount > 13;
            const auto expected = gameReply(s, deep, reference);
            ASSERT_TRUE(expected.has_value());
            ASSERT_EQ(send(engine, {"TURN " + wire(*theirs)}), Lines{wire(*expected)})
                << "move " << moveCount + 1 << (rules ? " under professional rules" : "");
            if (play(*expected)) break;
        }
        EXPECT_GT(moveCount, 14) << "the game ended before the deep algorithm took over";
        EXPECT_EQ(static_cast<int>(engine.moves().size()), moveCount);
        EXPECT_EQ(engine.board(), s.board);
    }
}

// A faulty line anywhere in a session gets one ERROR or UNKNOWN line (or nothing, for INFO keys
// the engine need not act on) and changes neither the position, nor the settings, nor the
// random draws: the session's other replies stay exactly as they were. A refused INFO is
// told only with the next answer, since the manager reads nothing while it sends INFO: after it
// when the manager waits for that one line (RESTART, TAKEBACK), else in front of it.
TEST(ProtocolEngineErrors, FaultyLinesChangeNothing) {
    struct Fault {
        Lines lines;
        const char* prefix;  // of the one reply; nullptr when there is none
        bool held = false;   // the reply goes out in front of the next answer
    };
    const std::vector<Fault> faults = {
        {{"TURN 15,0"}, "ERROR"},
        {{"TURN -1,3"}, "ERROR"},
        {{"TURN 7"}, "ERROR"},
        {{"TURN 7,7,7"}, "ERROR"},
        {{"TURN a,b"}, "ERROR"},
        {{"TURN"}, "ERROR"},
        {{"TURN 99999999999999999999,1"}, "ERROR"},
        {{"BEGIN"}, "ERROR"},
        {{"TAKEBACK 14,14"}, "ERROR"},
        {{"TAKEBACK 3"}, "ERROR"},
        {{"START 19"}, "ERROR"},
        {{"START"}, "ERROR"},
        {{"RECTSTART 15,20"}, "ERROR"},
        {{"RECTSTART 15"}, "ERROR"},
        {{"DONE"}, "ERROR"},
        {{"INFO style bold"}, "ERROR INFO style", true},
        {{"INFO algorithm slow"}, "ERROR INFO algorithm", true},
        {{"INFO max_node -1"}, "ERROR INFO max_node", true},
        {{"INFO timeout_turn soon"}, "ERROR INFO timeout_turn", true},
        {{"INFO zorvik_messages 2"}, "ERROR INFO zorvik_messages", true},
        {{"INFO seed -1"}, "ERROR INFO seed", true},
        {{"INFO seed 4294967296"}, "ERROR INFO seed", true},
        {{"INFO rule x"}, "ERROR INFO rule", true},
        {{"INFO rule 2"}, "ERROR INFO rule 2:", true},
        {{"INFO rule 5"}, "ERROR INFO rule 5:", true},
        {{"INFO rule 8"}, "ERROR INFO rule 8:", true},
        {{"INFO rule 16"}, "ERROR INFO rule 16:", true},
        {{"INFO"}, "ERROR INFO", true},
        {{"INFO colour red"}, nullptr},
        {{"INFO timeout_turn 5000"}, nullptr},
        {{"INFO max_node 100"}, nullptr},
        {{"INFO folder some where"}, nullptr},
        {{"PLAY 7,7"}, "UNKNOWN"},
        {{"SWAP2BOARD", "DONE"}, "UNKNOWN"},
        {{"SWAP2BOARD", "7,7", "8,7", "9,9", "DONE"}, "UNKNOWN"},
        {{"YXBOARD", "7,7,1", "8,8,2", "DONE"}, "UNKNOWN"},
        {{"!!!"}, "UNKNOWN"},
        {{std::string("\0\x01\xff", 3)}, "UNKNOWN"},
        {{"BOARD", "1,1,3", "DONE"}, "ERROR"},
        {{"BOARD", "1,1,1", "1,1,2", "DONE"}, "ERROR"},
        {{"BOARD", "0,0,1", "0,1,1", "DONE"}, "ERROR"},
        {{"BOARD", "0,0,1", "7;7;1", "DONE"}, "ERROR"},
        {{"BOARD", "0,0,1", "0,15,2", "DONE"}, "ERROR"},
    };

    // The session: TURN cells are taken from this list, skipping those the engine took.
    const std::vector<MoveRecord> opponentCells = {{8, 8},  {7, 9}, {9, 7},   {6, 6},  {10, 10}, {5, 11},
                                                   {11, 5}, {4, 4}, {12, 12}, {3, 13}, {13, 3}};
    const Lines settings = {"START 15", "INFO rule 4", "INFO algorithm auto", "INFO seed 3"};
    using Step = std::function<Lines(const ProtocolEngine&)>;
    auto nextTurn = [&](const ProtocolEngine& e) {
        for (const MoveRecord& c : opponentCells)
            if (e.board().at(c.column, c.row) == EMPTY) return Lines{"TURN " + wire(c)};
        return Lines{};
    };
    auto takeBackLast = [](const ProtocolEngine& e) { return Lines{"TAKEBACK " + wire(e.moves().back())}; };
    auto turnOnOccupied = [](const ProtocolEngine& e) { return Lines{"TURN " + wire(e.moves().front())}; };
    std::vector<Step> session;
    for (int i = 0; i < 6; ++i) session.emplace_back(nextTurn);
    session.insert(session.end(), {takeBackLast, takeBackLast, nextTurn, nextTurn});
    session.emplace_back([](const ProtocolEngine&) { return Lines{"BOARD", "7,7,2", "8,8,1", "6,8,2", "DONE"}; });
    session.insert(session.end(), {nextTurn, nextTurn, [](const ProtocolEngine&) { return Lines{"RESTART"}; }});
    const size_t afterRestart = session.size();
    session.insert(session.end(), {nextTurn, nextTurn});

    auto run = [&](const Fault* fault, size_t faultBefore) {
        ProtocolEngine engine;
        Lines replies = send(engine, settings);
        for (size_t i = 0; i < session.size(); ++i) {
            const bool faultHere = fault != nullptr && i == faultBefore;
            if (faultHere) {
                const Lines faulty = send(engine, fault->lines);
                if (fault->prefix == nullptr || fault->held) {
                    EXPECT_TRUE(faulty.empty()) << faulty.front();
                } else {
                    EXPECT_EQ(faulty.size(), 1u);
                    for (const std::string& reply : faulty) EXPECT_EQ(reply.rfind(fault->prefix, 0), 0u) << reply;
                }
            }
            const Lines lines = session[i](engine);
            Lines step = send(engine, lines);
            if (faultHere && fault->held) {
                // Every step of the session is answered, so the held error comes right here.
                const bool after = lines.front() == "RESTART" || lines.front().rfind("TAKEBACK", 0) == 0;
                const std::string told = after ? std::string("MESSAGE ") + fault->prefix : fault->prefix;
                EXPECT_GE(step.size(), 2u);
                if (step.size() >= 2) {
                    const auto where = after ? step.end() - 1 : step.begin();
                    EXPECT_EQ(where->rfind(told, 0), 0u) << *where;
                    step.erase(where);
                }
            }
            for (std::string& reply : step) replies.push_back(std::move(reply));
        }
        return std::pair(replies, engine.board());
    };

    const auto clean = run(nullptr, 0);
    ASSERT_EQ(clean.first.size(), 17u);
    for (const std::string& reply : clean.first) ASSERT_EQ(reply.find("ERROR"), std::string::npos) << reply;
    // Step 0 is the first TURN: BEGIN is a fault only on a board with stones.
    for (size_t before = 1; before < session.size(); ++before) {
        for (const Fault& fault : faults) {
            if (fault.lines.front() == "BEGIN" && before == afterRestart) continue;
            SCOPED_TRACE(fault.lines.front() + " before step " + std::to_string(before));
            EXPECT_EQ(run(&fault, before), clean);
        }
    }
    ProtocolEngine probe;
    send(probe, settings);
    send(probe, session[0](probe));
    const Fault occupied{turnOnOccupied(probe), "ERROR"};
    SCOPED_TRACE("TURN on an occupied cell");
    EXPECT_EQ(run(&occupied, 1), clean);
}

// Only a full board leaves the engine without a move.
TEST(ProtocolEngineErrors, FullBoardIsAnError) {
    // All 225 cells taken: 113 black, 112 white, so the engine is white and has nowhere to go.
    const BoardGrid full = fullBoardWithoutFive();
    Lines lines{"START 15", "BOARD"};
    for (int c = 1; c <= BOARD_SIZE; ++c)
        for (int r = 1; r <= BOARD_SIZE; ++r) lines.push_back(wire({c, r, 0}) + (full.at(c, r) == WHITE ? ",1" : ",2"));
    lines.emplace_back("DONE");
    for (const char* algorithm : {"master", "fast", "deep"}) {
        ProtocolEngine engine;
        send(engine, {std::string("INFO algorithm ") + algorithm});
        EXPECT_EQ(send(engine, lines), (Lines{"OK", "ERROR the board is full"}));
        EXPECT_EQ(engine.board(), full);
    }
}

// When the computer finds no allowed cell next to the stones, the engine still moves: an allowed
// cell anywhere on the board if black has one, else a forbidden one for the referee to judge.
TEST(ProtocolEngineMoves, BestRemainingCellPrefersAnAllowedCell) {
    // One empty cell, (7, 8): black there makes six in row 8. 112 stones each, black to move.
    BoardGrid lastCell = fullBoardWithoutFive();
    lastCell.set(6, 8, BLACK);
    lastCell.set(7, 8, EMPTY);
    lastCell.set(1, 2, WHITE);
    lastCell.set(1, 12, WHITE);
    // A second empty cell, far from row 8, where black makes nothing.
    BoardGrid twoCells = lastCell;
    twoCells.set(13, 14, EMPTY);

    FakeHost renju = referenceHost(true, 3.0, 1);
    FakeHost freestyle = referenceHost(false, 3.0, 1);
    ASSERT_EQ(renjuForbidden(lastCell, {7, 8, BLACK}, renju), ForbiddenKind::OVERLINE);
    ASSERT_EQ(renjuForbidden(twoCells, {13, 14, BLACK}, renju), ForbiddenKind::NOT_FORBIDDEN);
    ASSERT_FALSE(chooseFastMove(lastCell, boundsOf(lastCell), BLACK, renju).has_value());

    EXPECT_EQ(bestRemainingCell(lastCell, BLACK, renju), (MoveRecord{7, 8, BLACK}));
    EXPECT_EQ(bestRemainingCell(twoCells, BLACK, renju), (MoveRecord{13, 14, BLACK}));
    // Without the professional rules the six wins and is the best cell.
    EXPECT_EQ(bestRemainingCell(twoCells, BLACK, freestyle), (MoveRecord{7, 8, BLACK}));
    EXPECT_EQ(bestRemainingCell(fullBoardWithoutFive(), WHITE, freestyle), std::nullopt);
}

// A picker that searches: two iterations, the second with a longer line, then its first move.
MoveRecord twoIterations(const MoveRequest& request) {
    const MoveRecord line[] = {{8, 8, request.side}, {9, 7, -request.side}, {9, 9, request.side}};
    request.onIteration({1, 3, 12, 500, 0, std::span(line).first(1)});
    request.onIteration({2, 5, -40, 2500, 4, line});
    return line[0];
}

// The search lines go out in front of the move they led to, in the order searched, and
// INFO zorvik_messages 0 leaves the move alone.
TEST(ProtocolEngineMaster, SearchLinesGoInFrontOfTheMove) {
    ProtocolEngine engine({.picker = twoIterations});
    EXPECT_EQ(send(engine, {"START 15", "INFO style bold", "BEGIN"}),
              (Lines{"OK", "ERROR INFO style expects defensive, offensive or aggressive",
                     "MESSAGE depth 1-3 ev 12 n 500 n/s 500000 tm 0 pv 7,7",
                     "MESSAGE depth 2-5 ev -40 n 2500 n/s 625000 tm 4 pv 7,7 8,6 8,8", "7,7"}));
    EXPECT_EQ(send(engine, {"INFO zorvik_messages 0", "RESTART", "BEGIN"}), (Lines{"OK", "7,7"}));
    EXPECT_EQ(send(engine, {"INFO zorvik_messages 1", "RESTART", "BEGIN"}).size(), 4u);
}

// The master plays unless INFO algorithm chooses one of the game's algorithms, and always under exact
// five. Its table is made at its first move and follows max_memory from the next move on.
TEST(ProtocolEngineMaster, MasterPlaysByDefaultWithATableInsideMaxMemory) {
    constexpr std::size_t MIB = std::size_t{1} << 20;
    const EngineOptions options{.maxTableBytes = 8 * MIB, .maxNodes = 1000};
    const auto tableWithin = [](const ProtocolEngine& engine, std::size_t bytes) {
        return engine.masterTableBytes() <= bytes && engine.masterTableBytes() > bytes / 2;
    };

    ProtocolEngine engine(options);
    send(engine, {"START 15"});
    EXPECT_EQ(engine.masterTableBytes(), 0u);
    send(engine, {"BEGIN"});
    EXPECT_TRUE(tableWithin(engine, 8 * MIB)) << engine.masterTableBytes();
    // 18 MiB leaves 2 MiB beside 16 MiB of reserve: a small limit gives the table a quarter.
    send(engine, {"INFO max_memory 18874368"});
    EXPECT_TRUE(tableWithin(engine, 8 * MIB)) << "resized before the next search";
    send(engine, {"TURN 0,0"});
    EXPECT_TRUE(tableWithin(engine, 4 * MIB)) << engine.masterTableBytes();
    send(engine, {"INFO max_memory 0", "TURN 0,1"});
    EXPECT_TRUE(tableWithin(engine, 8 * MIB)) << engine.masterTableBytes();

    for (const char* algorithm : {"fast", "deep", "auto"}) {
        ProtocolEngine gameAlgorithm(options);
        send(gameAlgorithm, {"START 15", std::string("INFO algorithm ") + algorithm, "BEGIN", "TURN 0,0"});
        EXPECT_EQ(gameAlgorithm.masterTableBytes(), 0u) << algorithm;
        const Lines replies = send(gameAlgorithm, {"INFO rule 1", "TURN 0,1"});
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies.front().rfind("MESSAGE exact five (rule 1) is played by the master", 0), 0u)
            << replies.front();
        EXPECT_GT(gameAlgorithm.masterTableBytes(), 0u) << algorithm;
    }
}

TEST(LineSplitter, CutsLinesAtEveryLineBreakKind) {
    const std::string longLine(10000, 'A');
    struct Case {
        const char* name;
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"LF", "START 15\nBEGIN\n", {"START 15", "BEGIN"}},
        {"CR LF", "START 15\r\nBEGIN\r\n", {"START 15", "BEGIN"}},
        {"lone CR", "START 15\rBEGIN\r", {"START 15", "BEGIN"}},
        {"empty lines are passed on", "\n\r\n\nEND\n", {"", "", "", "END"}},
        {"CR then CR LF", "A\r\r\nB", {"A", "", "B"}},
        {"last line without a break", "ABOUT", {"ABOUT"}},
        {"NUL bytes stay in the line", std::string("A\0B\n", 4), {std::string("A\0B", 3)}},
        {"a long line keeps its head",
         longLine + "\nEND\n",
         {longLine.substr(0, LineSplitter::MAX_LINE_LENGTH), "END"}},
    };
    // The same lines however the reads cut the bytes: all at once, byte by byte, or in two parts
    // cut anywhere (between a CR and its LF, inside a long line).
    for (const Case& c : cases) {
        const auto split = [](const std::vector<std::string_view>& parts) {
            LineSplitter splitter;
            Lines lines;
            const auto keep = [&](std::string_view line) { lines.emplace_back(line); };
            for (std::string_view part : parts) splitter.push(part, keep);
            splitter.finish(keep);
            return lines;
        };
        const std::string_view bytes = c.bytes;
        EXPECT_EQ(split({bytes}), c.expected) << c.name;
        std::vector<std::string_view> single;
        for (size_t i = 0; i < bytes.size(); ++i) single.push_back(bytes.substr(i, 1));
        EXPECT_EQ(split(single), c.expected) << c.name << ", byte by byte";
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            // In a long line, the cuts around the length bound.
            const bool nearBound = cut + 1 >= LineSplitter::MAX_LINE_LENGTH && cut <= LineSplitter::MAX_LINE_LENGTH + 1;
            if (bytes.size() >= 100 && !nearBound) continue;
            EXPECT_EQ(split({bytes.substr(0, cut), bytes.substr(cut)}), c.expected) << c.name << ", cut at " << cut;
        }
    }
}
