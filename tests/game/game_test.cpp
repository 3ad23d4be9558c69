// The rules of play, without a window: a recording GameEvents double sees what the window would.
#include "game/game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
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
    // Runs inside the computer's search or auto play's pause, as a window event would.
    std::function<void()> duringEvents;
    bool abandon = false;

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
    bool pauseWithEvents(int) override { return runEvents(); }
    bool processPendingEvents() override { return runEvents(); }
    void debugLine(std::string_view line) override { debugLines.emplace_back(line); }

    bool runEvents() {
        if (duringEvents) {
            auto once = std::move(duringEvents);
            duringEvents = nullptr;
            once();
        }
        return !abandon;
    }
};

struct GameTest : ::testing::Test {
    RecordingEvents events;
    Game game{events, [] { return 7u; }};

    GameTest() {
        game.newGame();
        events.log.clear();
    }

    // A position as a record would load it; the log starts after it.
    void load(const std::vector<MoveRecord>& moves) {
        game.loadRecord(moves);
        events.log.clear();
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
    game.playCell(8, 8);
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
    game.settings().mode = Mode::HumanVsHuman;
    load({{8, 8, BLACK}});
    game.playCell(8, 8);   // occupied
    game.playCell(0, 8);   // off the board
    game.playCell(8, 16);  // off the board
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
        game.settings().mode = Mode::HumanVsHuman;
        load(c.stones);
        game.playCell(c.move.column, c.move.row);
        EXPECT_THAT(events.log, ElementsAre("status " + c.text,
                                            "message " + c.text +
                                                "\r\n\r\n要了解五子棋规则，请点击菜单 [帮助>五子棋及其规则简介] 。"));
        EXPECT_EQ(game.moves().size(), c.stones.size());
        EXPECT_EQ(game.board().at(c.move.column, c.move.row), EMPTY);

        // Without the professional rules the same stone is an ordinary move.
        game.settings().professionalRules = false;
        events.log.clear();
        game.playCell(c.move.column, c.move.row);
        EXPECT_EQ(game.moves().size(), c.stones.size() + 1);
        game.settings().professionalRules = true;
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
        game.settings().mode = Mode::HumanVsHuman;
        game.settings().professionalRules = rules;
        load(moves);
        ASSERT_FALSE(game.over());
        ASSERT_EQ(game.sideToMove(), BLACK);
        events.messages.clear();
        game.playCell(5, 15);
        if (rules)
            EXPECT_THAT(events.messages, ElementsAre(std::string(DRAW), "黑棋胜！！"));
        else
            EXPECT_THAT(events.messages, ElementsAre("黑棋胜！！"));
        EXPECT_TRUE(game.over());
    }
}

TEST_F(GameTest, AFullBoardEndsTheGameWhoeverFillsIt) {
    game.settings().professionalRules = false;  // no draw at 100 while the board fills

    // The human fills the board.
    game.settings().mode = Mode::HumanVsHuman;
    load(patternBoardWithout({{1, 1}}));
    game.playCell(1, 1);
    EXPECT_THAT(events.messages, ElementsAre(std::string(DRAW)));
    EXPECT_TRUE(game.over());

    // The computer's reply fills it.
    game.settings().mode = Mode::HumanVsComputer;
    const auto [humanCell, replyCell] = [] {
        // After 223 loaded stones white is to move: the human gets a white cell, the computer a black one.
        std::pair<int, int> white{0, 0}, black{0, 0};
        for (int c = 1; c <= BOARD_SIZE; ++c)
            for (int r = 1; r <= BOARD_SIZE; ++r) (patternColour(c, r) == WHITE ? white : black) = {c, r};
        return std::pair{white, black};
    }();
    load(patternBoardWithout({humanCell, replyCell}));
    events.messages.clear();
    game.playCell(humanCell.first, humanCell.second);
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
        game.settings().mode = c.mode;
        std::vector<MoveRecord> moves;
        for (int i = 0; i < c.moves; ++i) moves.push_back({3 + i, 3 + (i % 2) * 6, i % 2 ? WHITE : BLACK});
        load(moves);
        game.undoLastTurn();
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
    game.settings().mode = Mode::HumanVsHuman;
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
    game.playCell(7, 3);
    EXPECT_THAT(events.log, ElementsAre("stone 7,3,-1", "count 17", "marker 7,3", "win 3,3-7,3 7,3-7,7",
                                        "status 黑棋胜！！", "message 黑棋胜！！", "game over"));

    events.log.clear();
    game.switchBackground();
    EXPECT_THAT(events.log, ::testing::Contains("win 3,3-7,3 7,3-7,7"));
    events.log.clear();
    game.loadRecord(std::vector<MoveRecord>(game.moves().begin(), game.moves().end()));
    EXPECT_THAT(events.log, ::testing::Contains("win 3,3-7,3 7,3-7,7"));
}

TEST_F(GameTest, UndoAfterTheEndReopensTheGame) {
    game.settings().mode = Mode::HumanVsHuman;
    load({{3, 3, BLACK},
          {3, 9, WHITE},
          {4, 3, BLACK},
          {4, 9, WHITE},
          {5, 3, BLACK},
          {5, 9, WHITE},
          {6, 3, BLACK},
          {6, 9, WHITE}});
    game.playCell(7, 3);
    ASSERT_TRUE(game.over());
    game.undoLastTurn();
    EXPECT_FALSE(game.over());
    EXPECT_EQ(game.sideToMove(), BLACK);
    // The clock stays stopped: no event restarts it.
    EXPECT_THAT(events.log, ::testing::Not(::testing::Contains("new game")));
}

TEST_F(GameTest, AutoSwitchPlaysDeepAfterThirteenMoves) {
    game.settings().algorithm = Algorithm::Auto;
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
    game.playCell(8, 8);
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
    game.playCell(free.column, free.row);
    EXPECT_GT(deepLines(), 0);
}

TEST_F(GameTest, ColourZeroRecordMovesTheMarkerAndPassesTheTurn) {
    load({{8, 8, BLACK}});
    game.loadRecord(std::vector<MoveRecord>{{8, 8, BLACK}, {5, 3, EMPTY}});
    EXPECT_THAT(events.log, ElementsAre("new game", "status 现在轮到您下棋了。", "count 0", "stone 8,8,-1", "count 1",
                                        "marker 8,8", "marker 5,3"));
    EXPECT_EQ(game.moves().size(), 1u);
    EXPECT_EQ(game.board().at(5, 3), EMPTY);
    EXPECT_EQ(game.bounds(), (OccupiedBounds{5, 3, 8, 8}));
    EXPECT_EQ(game.sideToMove(), BLACK);  // passed twice

    // Nothing was drawn for it, so nothing is taken back for it: undo takes the stone before.
    game.settings().mode = Mode::HumanVsHuman;
    load({{8, 8, BLACK}, {9, 9, WHITE}, {5, 3, EMPTY}});
    game.undoLastTurn();
    EXPECT_THAT(events.log, ElementsAre("take back 1", "count 1", "marker 8,8"));
    EXPECT_EQ(game.moves().size(), 1u);
}

TEST_F(GameTest, CommandsWaitWhileTheComputerIsBusy) {
    // Each command is tried from inside the computer's reply and from inside an auto-play pause,
    // where window events run.
    const std::vector<std::pair<const char*, std::function<void(Game&)>>> commands = {
        {"play", [](Game& g) { g.playCell(1, 1); }},
        {"undo", [](Game& g) { g.undoLastTurn(); }},
        {"background", [](Game& g) { g.switchBackground(); }},
        {"numbers", [](Game& g) { g.switchMoveNumbers(); }},
        {"auto play", [](Game& g) { g.autoPlay(); }},
        {"new game", [](Game& g) { g.newGame(); }},
        {"load",
         [](Game& g) {
             g.loadRecord(std::vector<MoveRecord>{{1, 1, BLACK}});
         }},
    };
    for (const auto& [name, command] : commands) {
        for (const bool duringAutoPlay : {false, true}) {
            SCOPED_TRACE(std::string(name) + (duringAutoPlay ? " during auto play" : " during a reply"));
            load({{8, 8, BLACK}, {9, 9, WHITE}, {7, 7, BLACK}});
            bool wasBusy = false;
            std::vector<MoveRecord> movesSeen;
            events.duringEvents = [&, command = command] {
                wasBusy = game.busy();
                movesSeen.assign(game.moves().begin(), game.moves().end());
                command(game);
            };
            if (duringAutoPlay)
                game.autoPlayMoves(1);
            else
                game.computerReply();
            EXPECT_TRUE(wasBusy);
            EXPECT_EQ(movesSeen.size(), 3u);
            EXPECT_EQ(game.moves().size(), 4u);  // the computer's one move, nothing else
            EXPECT_TRUE(game.settings().background);
            EXPECT_FALSE(game.settings().moveNumbers);
            EXPECT_FALSE(game.busy());
        }
    }
}

TEST_F(GameTest, AnAbandonedReplyPlacesNothing) {
    load({{8, 8, BLACK}});
    events.abandon = true;
    game.computerReply();
    EXPECT_EQ(game.moves().size(), 1u);
    EXPECT_FALSE(game.over());
    game.autoPlayMoves(5);
    EXPECT_EQ(game.moves().size(), 1u);
    EXPECT_THAT(events.messages, IsEmpty());
}

TEST_F(GameTest, AutoPlayAsksForTheNumberOfMoves) {
    // No move yet: a message, no question.
    game.autoPlay();
    EXPECT_THAT(events.messages, ElementsAre("请先至少下一步棋子。"));

    load({{8, 8, BLACK}});
    events.textAnswers = {std::nullopt, "3 moves"};
    game.autoPlay();  // cancelled
    EXPECT_EQ(game.moves().size(), 1u);
    game.autoPlay();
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
    game.selectStyle(Style::Aggressive);
    game.setAttackIndex(2.5);
    EXPECT_EQ(game.attackIndex(), 2.5);
    game.newGame();
    EXPECT_EQ(game.attackIndex(), 5.0);
    events.log.clear();
    game.tickClock();
    game.tickClock();
    EXPECT_THAT(events.log, ElementsAre("clock 1", "clock 2"));
    EXPECT_EQ(game.elapsedSeconds(), 2);
}

TEST_F(GameTest, RedrawsPlaceTheStonesAgainAndKeepTheTurn) {
    game.settings().mode = Mode::HumanVsHuman;
    load({{8, 8, BLACK}, {9, 9, WHITE}, {7, 7, BLACK}});
    game.switchBackground();
    EXPECT_THAT(events.log, ElementsAre("background off", "stone 8,8,-1", "count 1", "marker 8,8", "stone 9,9,1",
                                        "count 2", "marker 9,9", "stone 7,7,-1", "count 3", "marker 7,7"));
    EXPECT_EQ(game.sideToMove(), WHITE);
    EXPECT_FALSE(game.settings().background);

    events.log.clear();
    game.switchMoveNumbers();
    EXPECT_THAT(events.log, ElementsAre("numbers on"));
    events.log.clear();
    game.switchMoveNumbers();
    EXPECT_EQ(events.log.front(), "numbers off");
    EXPECT_EQ(events.log.size(), 10u);
    EXPECT_EQ(game.sideToMove(), WHITE);
}

}  // namespace
