// The rules of play, without a window: a recording GameEvents double sees what the window would.
#include "game/game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
using namespace zorvik;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records every event as a short line, in order, and answers dialogs from a queue.
class RecordingEvents : public GameEvents {
public:
    std::vector<std::string> log;
    std::vector<std::string> messages;
    std::vector<std::string> debugLines;
    std::vector<std::optional<std::string>> textAnswers;
    // What the load dialog answers, in turn; nothing is a cancelled dialog.
    std::vector<std::optional<std::vector<MoveRecord>>> records;
    // Runs inside the computer's search or auto play's pause, as a window event would.
    std::function<void()> duringEvents;
    // Runs inside the load dialog, as window events would while it is open.
    std::function<void()> duringDialog;

    void newGameStarted() override { log.push_back("new game"); }
    void stonePlaced(const MoveRecord& m) override {
        log.push_back("stone " + std::to_string(m.column) + "," + std::to_string(m.row) + "," +
                      std::to_string(m.colour));
    }
    void stonesTakenBack(int count) override { log.push_back("take back " + std::to_string(count)); }
    void lastMoveMarked(int column, int row) override {
        log.push_back("marker " + std::to_string(column) + "," + std::to_string(row));
    }
    void moveCountChanged(int count) override { log.push_back("count " + std::to_string(count)); }
    void statusChanged(std::string_view text) override { log.push_back("status " + std::string(text)); }
    void message(std::string_view text) override {
        log.push_back("message " + std::string(text));
        messages.emplace_back(text);
    }
    std::optional<std::string> askText(std::string_view prompt, std::string_view initialText) override {
        log.push_back("ask " + std::string(prompt) + " [" + std::string(initialText) + "]");
        if (textAnswers.empty()) {
            ADD_FAILURE() << "unexpected question " << prompt;
            return std::nullopt;
        }
        auto answer = textAnswers.front();
        textAnswers.erase(textAnswers.begin());
        return answer;
    }
    void winMarked(std::span<const CellRun> runs) override {
        std::ostringstream line;
        line << "win";
        for (const CellRun& run : runs)
            line << ' ' << run.fromColumn << ',' << run.fromRow << '-' << run.toColumn << ',' << run.toRow;
        log.push_back(line.str());
    }
    void gameOver() override { log.push_back("game over"); }
    void clockStopped() override { log.push_back("clock stopped"); }
    void clockChanged(int seconds) override { log.push_back("clock " + std::to_string(seconds)); }
    void backgroundChanged(bool shown) override { log.push_back(std::string("background ") + (shown ? "on" : "off")); }
    void moveNumbersChanged(bool shown) override { log.push_back(std::string("numbers ") + (shown ? "on" : "off")); }
    void busyChanged(bool busy) override { log.push_back(std::string("busy ") + (busy ? "on" : "off")); }
    std::optional<std::vector<MoveRecord>> chooseRecord() override {
        log.push_back("choose record");
        if (duringDialog) std::exchange(duringDialog, nullptr)();
        if (records.empty()) {
            ADD_FAILURE() << "unexpected load dialog";
            return std::nullopt;
        }
        auto answer = records.front();
        records.erase(records.begin());
        return answer;
    }
    void pauseWithEvents(int) override { runEvents(); }
    void processPendingEvents() override { runEvents(); }
    // The master's thread posts here; runPosted() is the window's event loop coming round.
    void postFromWorker(std::function<void()> task) override {
        const std::lock_guard lock(postedMutex);
        posted.push_back(std::move(task));
        postedChanged.notify_all();
    }
    void closed() override { log.push_back("closed"); }
    void debugLine(std::string_view line) override { debugLines.emplace_back(line); }

    void runEvents() {
        if (duringEvents) std::exchange(duringEvents, nullptr)();
    }
    // Runs what the master's thread has posted so far, in order.
    void runPosted() {
        std::vector<std::function<void()>> tasks;
        {
            const std::lock_guard lock(postedMutex);
            tasks.swap(posted);
        }
        for (auto& task : tasks) task();
    }
    // Waits until the master's thread has posted its answer (the last thing it posts), then runs
    // everything posted.
    void runPostedAnswer(Game& game) {
        while (game.runState() == RunState::Thinking) {
            {
                std::unique_lock lock(postedMutex);
                postedChanged.wait_for(lock, std::chrono::milliseconds(10), [&] { return !posted.empty(); });
            }
            runPosted();
        }
    }

    std::mutex postedMutex;
    std::condition_variable postedChanged;
    std::vector<std::function<void()>> posted;
};

struct GameTest : ::testing::Test {
    RecordingEvents events;
    Game game{events, [] { return 7u; }};

    GameTest() {
        game.command(NewGame{});
        events.log.clear();
    }

    // A position as a record would load it; the log starts after it.
    void load(const std::vector<MoveRecord>& moves) {
        loadKeepingLog(moves);
        events.log.clear();
    }
    void loadKeepingLog(const std::vector<MoveRecord>& moves) {
        events.records.emplace_back(moves);
        game.command(LoadRecord{});
        events.log.erase(std::find(events.log.begin(), events.log.end(), "choose record"));
    }
};

// A colour for every cell that never lines up three stones of one colour, so no filling of the
// board makes a five.
int32_t patternColour(int column, int row) {
    return ((column / 2) + row) % 2 == 0 ? BLACK : WHITE;
}

// Every cell in its pattern colour except the given ones, in column order.
std::vector<MoveRecord> patternBoardWithout(std::initializer_list<std::pair<int, int>> empty) {
    std::vector<MoveRecord> moves;
    for (int c = 1; c <= BOARD_SIZE; ++c)
        for (int r = 1; r <= BOARD_SIZE; ++r) {
            bool keep = true;
            for (auto [ec, er] : empty) keep = keep && !(ec == c && er == r);
            if (keep) moves.push_back({c, r, patternColour(c, r)});
        }
    return moves;
}

// Black's stones as a record would load them, each answered by a white one in column 1, out of
// every line: black is to move afterwards.
std::vector<MoveRecord> blackToMove(std::initializer_list<std::pair<int, int>> black) {
    std::vector<MoveRecord> moves;
    int whiteRow = 1;
    for (auto [c, r] : black) {
        moves.push_back({c, r, BLACK});
        moves.push_back({1, whiteRow, WHITE});
        whiteRow += 2;
    }
    return moves;
}

constexpr std::string_view DRAW = "棋局结束，和棋。";

TEST_F(GameTest, HumanMoveAndReplyAreToldInOrder) {
    game.command(PlayCell{8, 8});
    ASSERT_EQ(game.moves().size(), 2u);
    const MoveRecord reply = game.moves()[1];
    const std::string replyCell = std::to_string(reply.column) + "," + std::to_string(reply.row);
    EXPECT_THAT(events.log, ElementsAre("stone 8,8,-1", "count 1", "marker 8,8", "busy on", "status 计算机正在思考中……",
                                        "stone " + replyCell + ",1", "count 2", "marker " + replyCell, "busy off",
                                        "status 现在轮到您下棋了。"));
    EXPECT_EQ(game.sideToMove(), BLACK);
    EXPECT_FALSE(game.busy());
}

TEST_F(GameTest, RefusedCellsChangeNothing) {
    game.command(SelectMode{Mode::HumanVsHuman});
    load({{8, 8, BLACK}});
    game.command(PlayCell{8, 8});   // occupied
    game.command(PlayCell{0, 8});   // off the board
    game.command(PlayCell{8, 16});  // off the board
    EXPECT_THAT(events.log, IsEmpty());
    EXPECT_EQ(game.moves().size(), 1u);
    EXPECT_EQ(game.sideToMove(), WHITE);
}

TEST_F(GameTest, ForbiddenMovesAreRefusedWithTheirMessage) {
    struct Case {
        const char* name;
        std::vector<MoveRecord> stones;  // black to move afterwards
        MoveRecord move;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"double three", blackToMove({{6, 8}, {7, 8}, {8, 6}, {8, 7}}), {8, 8, BLACK}, "五子棋规则：黑方双活三禁手。"},
        {"double four",
         blackToMove({{5, 8}, {6, 8}, {7, 8}, {8, 5}, {8, 6}, {8, 7}}),
         {8, 8, BLACK},
         "五子棋规则：黑方四四禁手。"},
        {"overline",
         blackToMove({{3, 8}, {4, 8}, {5, 8}, {7, 8}, {8, 8}}),
         {6, 8, BLACK},
         "五子棋规则：黑方长连禁手。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.command(SelectMode{Mode::HumanVsHuman});
        load(c.stones);
        game.command(PlayCell{c.move.column, c.move.row});
        EXPECT_THAT(events.log, ElementsAre("status " + c.text,
                                            "message " + c.text +
                                                "\r\n\r\n要了解五子棋规则，请点击菜单 [帮助>五子棋及其规则简介] 。"));
        EXPECT_EQ(game.moves().size(), c.stones.size());
        EXPECT_EQ(game.board().at(c.move.column, c.move.row), EMPTY);

        // Without the professional rules the same stone is an ordinary move.
        game.command(SetProfessionalRules{false});
        events.log.clear();
        game.command(PlayCell{c.move.column, c.move.row});
        EXPECT_EQ(game.moves().size(), c.stones.size() + 1);
        game.command(SetProfessionalRules{true});
    }
}

TEST_F(GameTest, TheHundredthStoneDrawsBeforeItsFiveWins) {
    // 99 stones without a five, four black ones on row 15 among them; black's 100th completes five.
    std::vector<MoveRecord> moves;
    for (int c = 1; c <= 4; ++c) moves.push_back({c, 15, BLACK});
    for (int r = 1; r <= 13 && moves.size() < 99; ++r)
        for (int c = 1; c <= 15 && moves.size() < 99; ++c) moves.push_back({c, r, patternColour(c, r)});
    ASSERT_EQ(moves.size(), 99u);
    // A colour-0 record entry passes the turn without a stone: black is to move with 99 stones down.
    moves.push_back({15, 15, EMPTY});

    for (const bool rules : {true, false}) {
        SCOPED_TRACE(rules ? "professional rules" : "free rules");
        game.command(SelectMode{Mode::HumanVsHuman});
        game.command(SetProfessionalRules{rules});
        load(moves);
        ASSERT_FALSE(game.over());
        ASSERT_EQ(game.sideToMove(), BLACK);
        events.messages.clear();
        game.command(PlayCell{5, 15});
        if (rules)
            EXPECT_THAT(events.messages, ElementsAre(std::string(DRAW), "黑棋胜！！"));
        else
            EXPECT_THAT(events.messages, ElementsAre("黑棋胜！！"));
        EXPECT_TRUE(game.over());
    }
}

TEST_F(GameTest, AFullBoardEndsTheGameWhoeverFillsIt) {
    game.command(SetProfessionalRules{false});  // no draw at 100 while the board fills

    // The human fills the board.
    game.command(SelectMode{Mode::HumanVsHuman});
    load(patternBoardWithout({{1, 1}}));
    game.command(PlayCell{1, 1});
    EXPECT_THAT(events.messages, ElementsAre(std::string(DRAW)));
    EXPECT_TRUE(game.over());

    // The computer's reply fills it.
    game.command(SelectMode{Mode::HumanVsComputer});
    const auto [humanCell, replyCell] = [] {
        // After 223 loaded stones white is to move: the human gets a white cell, the computer a black one.
        std::pair<int, int> white{0, 0}, black{0, 0};
        for (int c = 1; c <= BOARD_SIZE; ++c)
            for (int r = 1; r <= BOARD_SIZE; ++r) (patternColour(c, r) == WHITE ? white : black) = {c, r};
        return std::pair{white, black};
    }();
    load(patternBoardWithout({humanCell, replyCell}));
    events.messages.clear();
    game.command(PlayCell{humanCell.first, humanCell.second});
    EXPECT_EQ(game.moves().size(), 225u);
    EXPECT_THAT(events.messages, ElementsAre(std::string(DRAW)));
    EXPECT_TRUE(game.over());
    EXPECT_EQ(events.log.back(), "busy off");  // the draw's status stays

    // The last move of an auto-play run fills it.
    load(patternBoardWithout({replyCell}));
    events.messages.clear();
    game.autoPlayMoves(1);
    EXPECT_EQ(game.moves().size(), 225u);
    EXPECT_THAT(events.messages, ElementsAre(std::string(DRAW)));
    EXPECT_TRUE(game.over());
}

TEST_F(GameTest, UndoTakesBackATurn) {
    struct Case {
        Mode mode;
        int moves;
        int takenBack;
    };
    for (const Case c :
         {Case{Mode::HumanVsComputer, 4, 2}, Case{Mode::HumanVsComputer, 3, 1}, Case{Mode::HumanVsHuman, 4, 1},
          Case{Mode::HumanVsComputer, 2, 0}, Case{Mode::HumanVsHuman, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.moves) + " moves");
        game.command(SelectMode{c.mode});
        std::vector<MoveRecord> moves;
        for (int i = 0; i < c.moves; ++i) moves.push_back({3 + i, 3 + (i % 2) * 6, i % 2 ? WHITE : BLACK});
        load(moves);
        game.command(UndoTurn{});
        const int left = c.moves - c.takenBack;
        ASSERT_EQ(game.moves().size(), static_cast<size_t>(left));
        if (c.takenBack == 0) {
            EXPECT_THAT(events.log, IsEmpty());
            continue;
        }
        const MoveRecord last = moves[static_cast<size_t>(left - 1)];
        const std::string lastCell = std::to_string(last.column) + "," + std::to_string(last.row);
        EXPECT_THAT(events.log, ElementsAre("take back " + std::to_string(c.takenBack), "count " + std::to_string(left),
                                            "marker " + lastCell));
        EXPECT_EQ(game.sideToMove(), -last.colour);
        EXPECT_EQ(game.board().at(moves.back().column, moves.back().row), EMPTY);
    }
}

TEST_F(GameTest, AWinMarksItsRunsBeforeItsMessageAndEveryReplayMarksThemAgain) {
    game.command(SelectMode{Mode::HumanVsHuman});
    // Black's row 3 and column 7 each lack the cell (7, 3).
    load({{3, 3, BLACK},
          {1, 9, WHITE},
          {4, 3, BLACK},
          {2, 9, WHITE},
          {5, 3, BLACK},
          {3, 9, WHITE},
          {6, 3, BLACK},
          {4, 9, WHITE},
          {7, 4, BLACK},
          {5, 10, WHITE},
          {7, 5, BLACK},
          {6, 10, WHITE},
          {7, 6, BLACK},
          {8, 10, WHITE},
          {7, 7, BLACK},
          {9, 10, WHITE}});
    game.command(PlayCell{7, 3});
    EXPECT_THAT(events.log, ElementsAre("stone 7,3,-1", "count 17", "marker 7,3", "win 3,3-7,3 7,3-7,7",
                                        "status 黑棋胜！！", "message 黑棋胜！！", "game over"));

    events.log.clear();
    game.command(SwitchBackground{});
    EXPECT_THAT(events.log, ::testing::Contains("win 3,3-7,3 7,3-7,7"));
    events.log.clear();
    loadKeepingLog(std::vector<MoveRecord>(game.moves().begin(), game.moves().end()));
    EXPECT_THAT(events.log, ::testing::Contains("win 3,3-7,3 7,3-7,7"));
}

TEST_F(GameTest, UndoAfterTheEndReopensTheGame) {
    game.command(SelectMode{Mode::HumanVsHuman});
    load({{3, 3, BLACK},
          {3, 9, WHITE},
          {4, 3, BLACK},
          {4, 9, WHITE},
          {5, 3, BLACK},
          {5, 9, WHITE},
          {6, 3, BLACK},
          {6, 9, WHITE}});
    game.command(PlayCell{7, 3});
    ASSERT_TRUE(game.over());
    game.command(UndoTurn{});
    EXPECT_FALSE(game.over());
    EXPECT_EQ(game.sideToMove(), BLACK);
    // The clock stays stopped: no event restarts it.
    EXPECT_THAT(events.log, ::testing::Not(::testing::Contains("new game")));
}

TEST_F(GameTest, AutoSwitchPlaysDeepAfterThirteenMoves) {
    game.command(SelectAlgorithm{Algorithm::Auto});
    // 12 lone stones, nothing forced: black's move makes 13, so the reply still comes from the
    // fast algorithm.
    load({{4, 12, BLACK},
          {1, 1, WHITE},
          {12, 4, BLACK},
          {15, 1, WHITE},
          {8, 3, BLACK},
          {1, 15, WHITE},
          {3, 8, BLACK},
          {15, 15, WHITE},
          {13, 8, BLACK},
          {1, 8, WHITE},
          {8, 13, BLACK},
          {15, 8, WHITE}});
    game.command(PlayCell{8, 8});
    const auto deepLines = [this] {
        return std::count_if(events.debugLines.begin(), events.debugLines.end(),
                             [](const std::string& line) { return line.rfind("棋步：", 0) == 0; });
    };
    EXPECT_EQ(deepLines(), 0);
    // 15 before the next reply: deep.
    const MoveRecord free = [this] {
        for (int c = 1; c <= BOARD_SIZE; ++c)
            if (game.board().at(c, 15) == EMPTY) return MoveRecord{c, 15, BLACK};
        return MoveRecord{};
    }();
    game.command(PlayCell{free.column, free.row});
    EXPECT_GT(deepLines(), 0);
}

TEST_F(GameTest, ColourZeroRecordMovesTheMarkerAndPassesTheTurn) {
    load({{8, 8, BLACK}});
    loadKeepingLog({{8, 8, BLACK}, {5, 3, EMPTY}});
    EXPECT_THAT(events.log, ElementsAre("new game", "status 现在轮到您下棋了。", "count 0", "stone 8,8,-1", "count 1",
                                        "marker 8,8", "marker 5,3"));
    EXPECT_EQ(game.moves().size(), 1u);
    EXPECT_EQ(game.board().at(5, 3), EMPTY);
    EXPECT_EQ(game.bounds(), (OccupiedBounds{5, 3, 8, 8}));
    EXPECT_EQ(game.sideToMove(), BLACK);  // passed twice

    // Nothing was drawn for it, so nothing is taken back for it: undo takes the stone before.
    game.command(SelectMode{Mode::HumanVsHuman});
    load({{8, 8, BLACK}, {9, 9, WHITE}, {5, 3, EMPTY}});
    game.command(UndoTurn{});
    EXPECT_THAT(events.log, ElementsAre("take back 1", "count 1", "marker 8,8"));
    EXPECT_EQ(game.moves().size(), 1u);
}

// Black's closed four on row 8 (white holds 7,8): white's one answer is 12,8, which every
// algorithm finds at once, the master without searching.
const std::vector<MoveRecord> WHITE_MUST_BLOCK = {{8, 8, BLACK},  {7, 8, WHITE}, {9, 8, BLACK}, {1, 1, WHITE},
                                                  {10, 8, BLACK}, {1, 3, WHITE}, {11, 8, BLACK}};

enum class Computation { Reply, AutoPlay, MasterThinks };

const char* nameOf(Computation c) {
    return c == Computation::Reply      ? "during a reply"
           : c == Computation::AutoPlay ? "during auto play"
                                        : "while the master thinks";
}

// Starts the computation with the command issued from inside it (where window events run), or
// for the master while its thread searches; returns once everything has landed.
void runWith(Game& game, RecordingEvents& events, Computation computation, const std::function<void()>& command) {
    switch (computation) {
        case Computation::Reply:
            events.duringEvents = command;
            game.computerReply();
            break;
        case Computation::AutoPlay:
            events.duringEvents = command;
            game.autoPlayMoves(1);
            break;
        case Computation::MasterThinks:
            game.command(SelectAlgorithm{Algorithm::Master});
            game.computerReply();
            EXPECT_EQ(game.runState(), RunState::Thinking);
            command();
            events.runPostedAnswer(game);
            game.command(SelectAlgorithm{Algorithm::Fast});
            break;
    }
}

TEST_F(GameTest, EachCommandWhileTheComputerWorksFollowsTheRunStateTable) {
    enum Outcome { DROPPED, DONE, AFTER_THE_RUN };
    struct Row {
        const char* name;
        Command command;
        Outcome reply, autoPlay, master;
    };
    const MoveRecord loaded{2, 2, BLACK};
    const std::vector<Row> rows = {
        {"play", PlayCell{2, 2}, DROPPED, DROPPED, DROPPED},
        {"undo", UndoTurn{}, DROPPED, DROPPED, DROPPED},
        {"auto play", AutoPlay{}, DROPPED, DROPPED, DROPPED},
        {"background", SwitchBackground{}, DROPPED, DROPPED, DONE},
        {"numbers", SwitchMoveNumbers{}, DROPPED, DROPPED, DONE},
        {"new game", NewGame{}, DROPPED, AFTER_THE_RUN, DONE},
        {"load", LoadRecord{}, DROPPED, AFTER_THE_RUN, DONE},
    };
    for (const Row& row : rows) {
        for (const Computation computation : {Computation::Reply, Computation::AutoPlay, Computation::MasterThinks}) {
            SCOPED_TRACE(std::string(row.name) + " " + nameOf(computation));
            const Outcome expected = computation == Computation::Reply      ? row.reply
                                     : computation == Computation::AutoPlay ? row.autoPlay
                                                                            : row.master;
            load(WHITE_MUST_BLOCK);
            if (std::holds_alternative<LoadRecord>(row.command) && expected != DROPPED)
                events.records.push_back(std::vector<MoveRecord>{loaded});
            bool wasBusy = false;
            runWith(game, events, computation, [&] {
                wasBusy = game.busy();
                game.command(row.command);
            });
            EXPECT_TRUE(wasBusy);
            EXPECT_EQ(game.runState(), RunState::Idle);
            const auto has = [&](const char* line) {
                return std::find(events.log.begin(), events.log.end(), line) != events.log.end();
            };
            const bool blocked = game.moves().size() == 8 && game.moves().back() == MoveRecord{12, 8, WHITE};
            const bool redrawn = !game.settings().background || game.settings().moveNumbers;
            if (expected == DROPPED) {
                EXPECT_TRUE(blocked) << "the computer's move, and nothing else";
                EXPECT_FALSE(redrawn);
                EXPECT_FALSE(has("new game") || has("choose record") || has("ask 请指定要自动下棋的步数： [10]"));
            } else if (std::holds_alternative<NewGame>(row.command) ||
                       std::holds_alternative<LoadRecord>(row.command)) {
                if (std::holds_alternative<NewGame>(row.command))
                    EXPECT_TRUE(game.moves().empty());
                else
                    EXPECT_THAT(std::vector<MoveRecord>(game.moves().begin(), game.moves().end()), ElementsAre(loaded));
                // A stopped run or search places nothing; a run ends before the command does its work.
                EXPECT_FALSE(has("stone 12,8,1"));
                const auto ended = std::find(events.log.begin(), events.log.end(), "status 自动下棋结束。");
                EXPECT_EQ(ended != events.log.end(), expected == AFTER_THE_RUN);
                if (expected == AFTER_THE_RUN) {
                    EXPECT_LT(ended - events.log.begin(),
                              std::find(events.log.begin(), events.log.end(), "new game") - events.log.begin());
                }
            } else {
                // A redraw while the master thinks: its stone lands on the redrawn board.
                EXPECT_TRUE(blocked);
                EXPECT_TRUE(redrawn);
                if (game.settings().moveNumbers) game.command(SwitchMoveNumbers{});
                if (!game.settings().background) game.command(SwitchBackground{});
            }
        }
    }
}

TEST_F(GameTest, ASecondLoadWaitingForAutoPlayReplacesTheFirstAndACancelledDialogLoadsNothing) {
    load(WHITE_MUST_BLOCK);
    events.records = {std::nullopt};
    runWith(game, events, Computation::AutoPlay, [&] {
        game.command(NewGame{});
        game.command(LoadRecord{});
    });
    // The run ended before its move, then only the load came, and its dialog was cancelled.
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "new game"), 0);
    EXPECT_EQ(game.moves().size(), 7u);

    // A dialog cancelled while the master thinks leaves the search running, and its stone lands.
    load(WHITE_MUST_BLOCK);
    events.records = {std::nullopt};
    runWith(game, events, Computation::MasterThinks, [&] { game.command(LoadRecord{}); });
    EXPECT_EQ(game.moves().size(), 8u);
    EXPECT_EQ(game.moves().back(), (MoveRecord{12, 8, WHITE}));
}

TEST_F(GameTest, ClosingUnwindsTheComputationAndPlacesNothing) {
    game.command(Close{});
    EXPECT_EQ(game.runState(), RunState::Closed);
    EXPECT_THAT(events.log, IsEmpty());  // idle: the window closes at once

    for (const Computation computation : {Computation::Reply, Computation::AutoPlay, Computation::MasterThinks}) {
        SCOPED_TRACE(nameOf(computation));
        RecordingEvents events;
        Game game{events, [] { return 7u; }};
        events.records.push_back(WHITE_MUST_BLOCK);
        game.command(LoadRecord{});
        events.log.clear();
        runWith(game, events, computation, [&] {
            // A command waiting for the end of a run goes with the close.
            if (computation == Computation::AutoPlay) game.command(NewGame{});
            game.command(Close{});
            EXPECT_NE(game.runState(), RunState::Idle);
            game.command(PlayCell{2, 2});
        });
        EXPECT_EQ(game.runState(), RunState::Closed);
        EXPECT_EQ(game.moves().size(), 7u);
        EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "new game"), 0);
        // Told only when a computation on the stack had to unwind first.
        EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "closed"),
                  computation == Computation::MasterThinks ? 0 : 1);
        EXPECT_THAT(events.messages, IsEmpty());
    }
}

TEST_F(GameTest, TheMasterThinksOnItsThreadAndLogsEveryDepth) {
    game.command(SelectAlgorithm{Algorithm::Master});
    game.command(PlayCell{8, 8});
    EXPECT_EQ(game.runState(), RunState::Thinking);
    EXPECT_EQ(events.log.back(), "status 计算机正在思考中……");
    events.runPostedAnswer(game);
    ASSERT_EQ(game.moves().size(), 2u);
    EXPECT_EQ(game.moves()[1].colour, WHITE);
    EXPECT_EQ(events.log.back(), "status 现在轮到您下棋了。");
    ASSERT_FALSE(events.debugLines.empty());
    EXPECT_THAT(events.debugLines.front(), ::testing::StartsWith("大师：深度 1，分数 "));
    EXPECT_THAT(events.debugLines.back(), ::testing::HasSubstr("，主变 "));
}

TEST_F(GameTest, AutoPlayAsksForTheNumberOfMoves) {
    // No move yet: a message, no question.
    game.command(AutoPlay{});
    EXPECT_THAT(events.messages, ElementsAre("请先至少下一步棋子。"));

    load({{8, 8, BLACK}});
    events.textAnswers = {std::nullopt, "3 moves"};
    game.command(AutoPlay{});  // cancelled
    EXPECT_EQ(game.moves().size(), 1u);
    game.command(AutoPlay{});
    EXPECT_EQ(game.moves().size(), 4u);
    EXPECT_EQ(events.log.back(), "status 自动下棋结束。");
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "ask 请指定要自动下棋的步数： [10]"), 2);
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"10", 10},
        {" 7", 7},
        {"3 moves", 3},
        {"3.9", 3},
        {"-2", -2},
        {"1e3", 1000},
        {"", 0},
        {"x12", 0},
        {"inf", 0},
        {"nan", 0},
        {"99999999999", 2147483647},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(leadingNumber(text), number) << text;
}

TEST_F(GameTest, NewGameTakesTheStyleAndTheClockTicks) {
    game.command(SelectStyle{Style::Aggressive});
    game.command(SetAttackIndex{2.5});
    EXPECT_EQ(game.attackIndex(), 2.5);
    game.command(NewGame{});
    EXPECT_EQ(game.attackIndex(), 5.0);
    events.log.clear();
    game.command(TickClock{});
    game.command(TickClock{});
    EXPECT_THAT(events.log, ElementsAre("clock 1", "clock 2"));
    EXPECT_EQ(game.elapsedSeconds(), 2);
}

TEST_F(GameTest, RedrawsPlaceTheStonesAgainAndKeepTheTurn) {
    game.command(SelectMode{Mode::HumanVsHuman});
    load({{8, 8, BLACK}, {9, 9, WHITE}, {7, 7, BLACK}});
    game.command(SwitchBackground{});
    EXPECT_THAT(events.log, ElementsAre("background off", "stone 8,8,-1", "count 1", "marker 8,8", "stone 9,9,1",
                                        "count 2", "marker 9,9", "stone 7,7,-1", "count 3", "marker 7,7"));
    EXPECT_EQ(game.sideToMove(), WHITE);
    EXPECT_FALSE(game.settings().background);

    events.log.clear();
    game.command(SwitchMoveNumbers{});
    EXPECT_THAT(events.log, ElementsAre("numbers on"));
    events.log.clear();
    game.command(SwitchMoveNumbers{});
    EXPECT_EQ(events.log.front(), "numbers off");
    EXPECT_EQ(events.log.size(), 10u);
    EXPECT_EQ(game.sideToMove(), WHITE);
}

}  // namespace
