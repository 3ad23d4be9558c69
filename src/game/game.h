// One game of five-in-a-row and every rule of play: the human move and its refusals, the
// computer's reply, auto play, undo, new game, loading a record, the redraws and the clock, and
// which of them may run while the computer works. Plain C++; the window forwards the player's
// commands and shows what GameEvents tells it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "computer/reply.h"
#include "core/board.h"
#include "core/game_host.h"
#include "core/random.h"
#include "game/game_events.h"
#include "game/master_thinker.h"

namespace zorvik {

enum class Mode { HumanVsComputer, HumanVsHuman };

// The menu's ticks as data. The game reads them at the moment of use.
struct Settings {
    Mode mode = Mode::HumanVsComputer;
    Style style = Style::Offensive;
    Algorithm algorithm = Algorithm::Fast;
    bool professionalRules = true;
    bool background = true;
    bool moveNumbers = false;
};

// Under the professional rules the game is a draw once this many stones are on the board.
constexpr int DRAW_MOVE_COUNT = 100;

// How long the master thinks about a move it must search for. A forced move or a found win
// comes at once.
constexpr int64_t MASTER_THINK_MS = 1000;

// Who runs what. A described algorithm's reply and auto play run on the game's own stack (window
// events run from inside them); the master thinks on its own thread while the game is idle in
// every other respect.
enum class RunState {
    Idle,
    Replying,     // a described algorithm's reply, or the master's move being placed
    Thinking,     // the master searches on its thread
    AutoPlaying,  // the computer plays both sides
    Closing,      // the window asked to close: the computation on the stack unwinds first
    Closed,
};

// The player's commands: every one enters through Game::command, whose table says what each does
// in each run state.
struct NewGame {};
struct PlayCell {
    int column;
    int row;
};
struct UndoTurn {};
// Asks for the number of moves, then lets the computer play both sides.
struct AutoPlay {};
struct StopAutoPlay {};
// Asks the window for a record (GameEvents::chooseRecord), then starts a game holding its moves.
struct LoadRecord {};
struct SwitchBackground {};
struct SwitchMoveNumbers {};
struct SelectMode {
    Mode mode;
};
struct SelectStyle {
    Style style;
};
struct SelectAlgorithm {
    Algorithm algorithm;
};
struct SetProfessionalRules {
    bool on;
};
// The debug slider's attack index; the style stays as it is.
struct SetAttackIndex {
    double attackIndex;
};
struct TickClock {};
struct Close {};

using Command =
    std::variant<NewGame, PlayCell, UndoTurn, AutoPlay, StopAutoPlay, LoadRecord, SwitchBackground, SwitchMoveNumbers,
                 SelectMode, SelectStyle, SelectAlgorithm, SetProfessionalRules, SetAttackIndex, TickClock, Close>;

class Game {
public:
    // seedSource gives the random seed of every new game (the tick count in the program).
    Game(GameEvents& events, std::function<uint32_t()> seedSource);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const Settings& settings() const { return settings_; }
    const BoardGrid& board() const { return board_; }
    std::span<const MoveRecord> moves() const { return moves_; }
    const OccupiedBounds& bounds() const { return bounds_; }
    int32_t sideToMove() const { return sideToMove_; }
    bool over() const { return over_; }
    RunState runState() const { return state_; }
    // The computer is thinking or playing on its own: commands that change the board wait.
    bool busy() const { return state_ != RunState::Idle && state_ != RunState::Closed; }
    // The computation on the stack is to end: auto play was stopped, or the window is closing.
    // A pause with events returns early then.
    bool stopping() const { return state_ == RunState::Closing || stopRequested_; }
    int elapsedSeconds() const { return elapsedSeconds_; }
    double attackIndex() const { return attackIndex_; }

    // The one entry of the player's commands:
    //
    //   command            Idle        Replying  Thinking               AutoPlaying        Closing, Closed
    //   play, undo,        done        dropped   dropped                dropped            dropped
    //     auto play
    //   redraws            done        dropped   done                   dropped            dropped
    //   new game           done        dropped   search stopped, done   run ended, then    dropped
    //   load               done        dropped   record chosen: search  done (the last
    //                                            stopped, done          waiting one)
    //   stop auto play     -           -         -                      run ends           -
    //   settings, clock    done in every state (a reply already running still lands)
    //   close              Closed      Closing   search stopped,        Closing            -
    //                                            Closed
    //
    // Closing becomes Closed, and GameEvents::closed() is told, once the computation has unwound.
    void command(const Command& command);

    // The computer's move for the side to move, as after the human's move: the algorithm ticked
    // now chooses it. Only when idle.
    void computerReply();
    // Auto play of count moves, as after its question. Only when idle.
    void autoPlayMoves(int count);

private:
    class Host final : public GameHost {
    public:
        explicit Host(Game& game) : game_(game) {}
        bool professionalRules() const override { return game_.settings_.professionalRules; }
        double attackIndex() const override { return game_.attackIndex_; }
        bool processPendingEvents() override;
        void appendDebugLine(std::string_view line) override { game_.events_.debugLine(line); }
        int randomIndex(int n) override { return game_.random_.index(n); }

    private:
        Game& game_;
    };

    void handle(const NewGame&);
    void handle(const PlayCell& cell);
    void handle(const UndoTurn&);
    void handle(const AutoPlay&);
    void handle(const StopAutoPlay&);
    void handle(const LoadRecord&);
    void handle(const SwitchBackground&);
    void handle(const SwitchMoveNumbers&);
    void handle(const SelectMode& select) { settings_.mode = select.mode; }
    void handle(const SelectStyle& select);
    void handle(const SelectAlgorithm& select) { settings_.algorithm = select.algorithm; }
    void handle(const SetProfessionalRules& rules) { settings_.professionalRules = rules.on; }
    void handle(const SetAttackIndex& index) { attackIndex_ = index.attackIndex; }
    void handle(const TickClock&);
    void handle(const Close&);

    void startNewGame();
    void playHumanMove(int column, int row);
    void undoLastTurn();
    void takeBackMoves(int count);
    void loadMoves(std::span<const MoveRecord> moves);
    // new game and load wait for a running auto play: it stops at its next step, then they run.
    void afterAutoPlay(const Command& command);
    // The computation on the stack has ended: the window closes, or the waiting command runs.
    void finishRun();

    // The master: a search on its thread from a copy of this position, its answer placed when it
    // comes back to the game's thread (unless the search was stopped meanwhile).
    void startThinking();
    void stopThinking();
    void masterAnswered(uint64_t search, const SearchOutcome& outcome);

    // The one place where stones are placed: draws, records, and ends the game on a five or
    // on the draw stone.
    void makeMove(const MoveRecord& move);
    // makeMove, then the end of a game that no stone can go on: a full board.
    void playMove(const MoveRecord& move);
    // The moves again from an empty board, as the redraws need them; the side to move stays.
    void replayMoves(std::vector<MoveRecord> moves);
    void endAsDraw();
    void setStatus(std::string_view text);
    void showResult(std::string_view text);

    GameEvents& events_;
    std::function<uint32_t()> seedSource_;
    Settings settings_;
    Host host_{*this};
    SeededRandom random_;

    BoardGrid board_;
    std::vector<MoveRecord> moves_;
    OccupiedBounds bounds_ = EMPTY_BOUNDS;
    int32_t sideToMove_ = BLACK;
    bool over_ = false;
    int elapsedSeconds_ = 0;
    double attackIndex_ = 1.0;

    RunState state_ = RunState::Idle;
    bool stopRequested_ = false;
    std::optional<Command> waiting_;
    // Numbers the master's searches: an answer or a log line of an earlier one is dropped.
    uint64_t search_ = 0;
    // Last: its thread is joined before anything it might report to goes.
    MasterThinker thinker_;
};

// The leading number of a text, truncated toward zero; 0 when it starts with none.
int leadingNumber(std::string_view text);

}  // namespace zorvik
