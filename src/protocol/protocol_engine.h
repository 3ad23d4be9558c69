// The computer player behind the text protocol of gomoku managers: one command line in, the
// reply lines out. Knows nothing of processes or streams, so tests and the fuzz target drive it
// directly; main.cpp only moves lines between it and the standard streams.
#pragma once

#include <array>
#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "computer/reply.h"
#include "core/board.h"
#include "core/game_host.h"
#include "core/random.h"
#include "master/master.h"
#include "protocol/search_budget.h"

namespace zorvik {

// What the rules and the computer player read while the engine thinks: the settings that INFO
// sets, no window events to run, no debug log, and a generator that a seed makes replayable.
class ProtocolHost final : public GameHost {
public:
    static constexpr uint32_t DEFAULT_SEED = 1;

    bool rules = false;
    double attack = 3.0;

    bool professionalRules() const override { return rules; }
    double attackIndex() const override { return attack; }
    bool processPendingEvents() override { return true; }
    void appendDebugLine(std::string_view) override {}
    // The same generator as the game's, so a seeded game picks as the game would.
    int randomIndex(int n) override {
        if (pendingSeed_) random_.reseed(*pendingSeed_);
        pendingSeed_.reset();
        return random_.index(n);
    }

    // Takes effect at the next draw, so games of the master, which draw nothing, never pay for
    // seeding the generator.
    void reseed(uint32_t seed) { pendingSeed_ = seed; }

private:
    SeededRandom random_{DEFAULT_SEED};
    std::optional<uint32_t> pendingSeed_;
};

// What a move picker is given: the position, the side to move and the settings INFO made.
struct MoveRequest {
    const BoardGrid& board;
    std::span<const MoveRecord> moves;  // in the order played
    int32_t side;
    Algorithm algorithm;
    ProtocolHost& host;
    // A picker that searches tells each completed iteration here; the engine turns them into
    // MESSAGE lines in front of the move.
    const IterationSink& onIteration;
};

// Chooses the engine's move. Called only while a cell is empty, and must return an empty cell
// with colour side.
using MovePicker = MoveRecord (*)(const MoveRequest& request);

// The game's algorithms as a picker: the centre on an empty board, else the computer player's
// choice, else (the computer finds no allowed cell next to the stones) the best remaining cell.
MoveRecord computerMove(const MoveRequest& request);

// The empty cell the fast algorithm's valuation prefers over the whole board: an allowed one
// when side has any, else any empty one, for the manager's referee to judge. The protocol has
// no pass, so a move must go out while a cell is empty. Nothing on a full board.
std::optional<MoveRecord> bestRemainingCell(const BoardGrid& board, int32_t side, GameHost& host);

// What INFO algorithm chooses: the master, or one of the algorithms the game's menu offers.
enum class EngineAlgorithm { Master, Fast, Deep, Auto };

struct EngineOptions {
    // Plays every move in place of the algorithms, when set: for tests and the fuzz targets.
    MovePicker picker = nullptr;
    // The master's table never grows past this, whatever max_memory allows.
    std::size_t maxTableBytes = SIZE_MAX;
    // The master never searches more nodes than this, whatever INFO says; 0 for no such cap.
    uint64_t maxNodes = 0;
};

class ProtocolEngine {
public:
    explicit ProtocolEngine(const EngineOptions& options = {});
    ~ProtocolEngine();
    ProtocolEngine(const ProtocolEngine&) = delete;
    ProtocolEngine& operator=(const ProtocolEngine&) = delete;

    // The reply lines to one command line given without its line break; usually one, none for
    // INFO, END, empty lines and the lines inside a block. They stay until the next call of
    // handleLine or inputIdle, which reuses their list, so a move costs no allocation.
    const std::vector<std::string>& handleLine(std::string_view line);

    // No more input is waiting. A command word the engine does not know may open a block (its
    // lines and DONE come next, unread by the manager until DONE), so its UNKNOWN is held back
    // until the next line shows which it was; this gives it out now, for a manager that sent a
    // one-line command and waits for the answer. Nothing else is ever held for this call.
    const std::vector<std::string>& inputIdle();

    // END was received: the caller stops reading and exits.
    bool finished() const { return finished_; }

    const BoardGrid& board() const { return board_; }
    // The stones on the board in the order they were played.
    std::span<const MoveRecord> moves() const { return moves_; }
    bool inBoardBlock() const { return block_.has_value(); }
    // After a command word the engine does not know, until the next command word or DONE.
    bool inUnknownBlock() const { return unknown_.has_value(); }
    // An UNKNOWN that inputIdle would give out.
    bool holdsReply() const { return unknown_ && !unknown_->answered; }
    // The master's table as it stands; 0 before the master's first move.
    std::size_t masterTableBytes() const;

private:
    struct BlockStone {
        MoveRecord cell;  // colour 0 until DONE knows who is black
        bool own;
    };
    // A BOARD block read so far. The position changes only at a DONE without errors.
    struct BoardBlock {
        std::vector<BlockStone> stones;
        std::bitset<BOARD_SIZE * BOARD_SIZE> taken;
        std::string error;  // the first fault; the block is then answered with it
    };
    // An unknown command word and whatever block lines follow it.
    struct UnknownBlock {
        std::string reply;
        bool answered = false;
    };
    // A completed search iteration, kept without allocating until the move is chosen.
    struct IterationNote {
        static constexpr std::size_t MAX_PV = 32;
        int32_t depth = 0;
        int32_t selectiveDepth = 0;
        int32_t score = 0;
        uint64_t nodes = 0;
        int64_t elapsedMs = 0;
        std::size_t pvLength = 0;
        std::array<MoveRecord, MAX_PV> pv{};
    };

    void handleLineInto(std::string_view line, std::vector<std::string>& out);
    void handleCommand(std::string_view rawWord, std::string_view word, std::string_view rest,
                       std::vector<std::string>& out);
    // Every answer to a command other than INFO goes out through here, after the MESSAGE lines
    // of the move it may be.
    void answer(std::vector<std::string>& out, std::string reply);
    void holdInfoError(std::string error);
    // Gives out a held INFO refusal with the replies to one line: in front of them, or after
    // them as a MESSAGE when the command's answer must be the first line.
    void tellInfoError(std::vector<std::string>& out, bool afterAnswer);
    void readBlockLine(std::string_view line);
    std::string finishBlock();
    // The ERROR line for a block that cannot stand, or nothing once its stones are placed.
    std::string placeBlock(const BoardBlock& block);
    void openBlock();
    void closeBlock();
    std::string start(std::string_view size);
    std::string rectStart(std::string_view size);
    std::string turn(std::string_view cell);
    std::string takeBack(std::string_view cell);
    std::optional<std::string> info(std::string_view text);
    std::optional<std::string> rule(std::string_view value);

    void newGame();
    void place(const MoveRecord& move);
    int32_t sideToMove() const;
    bool playsMaster() const;
    // Chooses, places and formats the engine's move, or an ERROR line on a full board.
    std::string reply();
    MoveRecord masterMove(int32_t side, std::chrono::steady_clock::time_point asked);
    void makeTable(std::size_t bytes);
    void noteIteration(const SearchIteration& iteration);

    BoardGrid board_;
    std::vector<MoveRecord> moves_;
    // The colour the engine plays in this game, 0 until BEGIN, TURN or BOARD tells.
    int32_t engineColour_ = EMPTY;
    bool started_ = false;
    bool finished_ = false;
    std::optional<BoardBlock> block_;
    std::vector<BlockStone> spareStones_;
    std::optional<UnknownBlock> unknown_;
    // The first refused INFO line since the last answer, and how many more followed it. The
    // manager reads nothing while it sends INFO, so the error waits for the next answer.
    std::string infoError_;
    int moreInfoErrors_ = 0;
    // MESSAGE lines for the front of the next answer.
    std::vector<std::string> messages_;
    std::vector<std::string> replies_;

    EngineOptions options_;
    ProtocolHost host_;
    EngineAlgorithm algorithm_ = EngineAlgorithm::Master;
    WinRule rule_ = WinRule::Freestyle;
    // Exact five is played by the master alone; said once each time the rule is chosen.
    bool exactFiveTold_ = false;
    uint32_t seed_ = ProtocolHost::DEFAULT_SEED;

    ManagerClock clock_;
    int64_t maxMemory_ = 0;
    uint64_t maxNodes_ = 0;
    int32_t maxDepth_ = 0;
    bool searchMessages_ = true;

    // Made at the master's first move, so a session of the game's algorithms never holds
    // the table. Resized and cleared only between searches.
    std::unique_ptr<MasterPlayer> master_;
    std::size_t tableRequest_ = 0;
    // The table holds searches of an earlier game, which a new game forgets (so a game with a
    // node limit replays move for move).
    bool tableHoldsSearches_ = false;
    bool newGameSinceSearch_ = false;
    IterationSink iterationSink_;
    std::vector<IterationNote> iterations_;
};

}  // namespace zorvik
