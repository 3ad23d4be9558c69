#include "game/game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "rules/forbidden.h"
#include "rules/ranked_lines.h"

namespace zorvik {
namespace {
constexpr int AUTO_PLAY_PAUSE_MS = 2000;

constexpr std::string_view YOUR_TURN = "现在轮到您下棋了。";
constexpr std::string_view THINKING = "计算机正在思考中……";
constexpr std::string_view DRAW = "棋局结束，和棋。";
constexpr std::string_view RULES_HINT = "\r\n\r\n要了解五子棋规则，请点击菜单 [帮助>五子棋及其规则简介] 。";

std::string_view forbiddenText(ForbiddenKind kind) {
    switch (kind) {
        case ForbiddenKind::DOUBLE_THREE:
            return "五子棋规则：黑方双活三禁手。";
        case ForbiddenKind::DOUBLE_FOUR:
            return "五子棋规则：黑方四四禁手。";
        default:
            return "五子棋规则：黑方长连禁手。";
    }
}

bool boardIsFull(const BoardGrid& board) {
    return board.stoneCount() == BOARD_SIZE * BOARD_SIZE;
}

// One debug line per completed depth of the master's search: cells as column,row like the others.
std::string iterationLine(const SearchIteration& iteration) {
    std::string line = "大师：深度 " + std::to_string(iteration.depth);
    line += "，分数 " + std::to_string(iteration.score);
    line += "，节点 " + std::to_string(iteration.nodes);
    line += "，主变";
    for (const MoveRecord& move : iteration.principalVariation) {
        line += ' ';
        line += std::to_string(move.column);
        line += ',';
        line += std::to_string(move.row);
    }
    return line;
}
}  // namespace

int leadingNumber(std::string_view text) {
    // strtod reads a C string; a copy gives the text its end.
    const std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value)) return 0;
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

bool Game::Host::processPendingEvents() {
    game_.events_.processPendingEvents();
    // Closing stays until the computation has unwound, so every level of a search sees it.
    return game_.state_ != RunState::Closing;
}

Game::Game(GameEvents& events, std::function<uint32_t()> seedSource)
    : events_(events), seedSource_(std::move(seedSource)) {}

Game::~Game() {
    thinker_.stop();
}

void Game::command(const Command& command) {
    std::visit([this](const auto& c) { handle(c); }, command);
}

void Game::handle(const NewGame&) {
    switch (state_) {
        case RunState::Idle:
            startNewGame();
            break;
        case RunState::Thinking:
            stopThinking();
            startNewGame();
            break;
        case RunState::AutoPlaying:
            afterAutoPlay(NewGame{});
            break;
        default:
            // A reply on the stack would go on with its move on the new board.
            break;
    }
}

void Game::handle(const PlayCell& cell) {
    // A reply is being computed on this board; in either mode a stone now would pull it away.
    if (state_ == RunState::Idle) playHumanMove(cell.column, cell.row);
}

void Game::handle(const UndoTurn&) {
    if (state_ == RunState::Idle) undoLastTurn();
}

void Game::handle(const AutoPlay&) {
    if (state_ != RunState::Idle) return;
    if (moves_.empty()) {
        events_.message("请先至少下一步棋子。");
        return;
    }
    const std::optional<std::string> entered = events_.askText("请指定要自动下棋的步数：", "10");
    if (!entered) return;
    autoPlayMoves(leadingNumber(*entered));
}

void Game::handle(const StopAutoPlay&) {
    if (state_ == RunState::AutoPlaying) stopRequested_ = true;
}

void Game::handle(const LoadRecord&) {
    switch (state_) {
        case RunState::Idle:
        case RunState::Thinking: {
            // The master goes on thinking while the player chooses; a cancelled dialog leaves it be.
            const std::optional<std::vector<MoveRecord>> moves = events_.chooseRecord();
            if (!moves) return;
            if (state_ == RunState::Thinking) stopThinking();
            if (state_ == RunState::Idle) loadMoves(*moves);
            break;
        }
        case RunState::AutoPlaying:
            afterAutoPlay(LoadRecord{});
            break;
        default:
            break;
    }
}

void Game::handle(const SwitchBackground&) {
    // Rebuilding the board under a computation on the stack would pull its board away; the
    // master's search has a copy of its own.
    if (state_ != RunState::Idle && state_ != RunState::Thinking) return;
    settings_.background = !settings_.background;
    events_.backgroundChanged(settings_.background);
    replayMoves(moves_);
}

void Game::handle(const SwitchMoveNumbers&) {
    if ((state_ != RunState::Idle && state_ != RunState::Thinking) || over_) return;
    settings_.moveNumbers = !settings_.moveNumbers;
    events_.moveNumbersChanged(settings_.moveNumbers);
    if (!settings_.moveNumbers) replayMoves(moves_);
}

void Game::handle(const SelectStyle& select) {
    settings_.style = select.style;
    attackIndex_ = attackIndexOf(select.style);
}

void Game::handle(const TickClock&) {
    if (over_) events_.clockStopped();
    ++elapsedSeconds_;
    events_.clockChanged(elapsedSeconds_);
}

void Game::handle(const Close&) {
    switch (state_) {
        case RunState::Idle:
            state_ = RunState::Closed;
            break;
        case RunState::Thinking:
            stopThinking();
            state_ = RunState::Closed;
            break;
        case RunState::Replying:
        case RunState::AutoPlaying:
            // Nothing waits any more: the computation unwinds, then the window closes.
            waiting_.reset();
            state_ = RunState::Closing;
            break;
        default:
            break;
    }
}

void Game::afterAutoPlay(const Command& command) {
    stopRequested_ = true;
    waiting_ = command;
}

void Game::finishRun() {
    if (state_ == RunState::Closing) {
        state_ = RunState::Closed;
        events_.closed();
        return;
    }
    state_ = RunState::Idle;
    if (std::optional<Command> next = std::exchange(waiting_, std::nullopt)) command(*next);
}

void Game::startNewGame() {
    random_.reseed(seedSource_());
    elapsedSeconds_ = 0;
    over_ = false;
    sideToMove_ = BLACK;
    board_.clear();
    moves_.clear();
    attackIndex_ = attackIndexOf(settings_.style);
    bounds_ = EMPTY_BOUNDS;
    events_.newGameStarted();
    setStatus(YOUR_TURN);
    events_.moveCountChanged(0);
}

void Game::makeMove(const MoveRecord& move) {
    if (move.colour != EMPTY) {
        events_.stonePlaced(move);
        moves_.push_back(move);
        const int n = static_cast<int>(moves_.size());
        events_.moveCountChanged(n);
        if (n == DRAW_MOVE_COUNT && settings_.professionalRules) {
            over_ = true;
            showResult(DRAW);
        }
    }
    events_.lastMoveMarked(move.column, move.row);
    board_.set(move.column, move.row, move.colour);
    extendBounds(bounds_, move.column, move.row);

    if (const int32_t winner = winnerOf(board_, move); winner != 0) {
        events_.winMarked(winningRuns(board_, move));
        const bool againstComputer = settings_.mode == Mode::HumanVsComputer;
        if (winner == BLACK)
            showResult(againstComputer ? "你赢了，不错啊！！" : "黑棋胜！！");
        else
            showResult(againstComputer ? "计算机赢了，你还要努力呀！！" : "白棋胜！！");
        over_ = true;
    }

    if (over_)
        events_.gameOver();
    else
        sideToMove_ = -sideToMove_;
}

void Game::playMove(const MoveRecord& move) {
    makeMove(move);
    if (!over_ && boardIsFull(board_)) endAsDraw();
}

void Game::replayMoves(std::vector<MoveRecord> moves) {
    const int32_t side = sideToMove_;
    moves_.clear();
    board_.clear();
    for (const MoveRecord& move : moves) makeMove(move);
    sideToMove_ = side;
}

// The side to move has no cell left: nobody can win any more.
void Game::endAsDraw() {
    over_ = true;
    showResult(DRAW);
    events_.gameOver();
}

void Game::setStatus(std::string_view text) {
    events_.statusChanged(text);
}

void Game::showResult(std::string_view text) {
    setStatus(text);
    events_.message(text);
}

void Game::playHumanMove(int column, int row) {
    if (over_) return;
    if (!BoardGrid::onBoard(column, row) || board_.at(column, row) != EMPTY) return;

    const MoveRecord move{column, row, sideToMove_};
    if (const ForbiddenKind kind = renjuForbidden(board_, move, host_); kind != ForbiddenKind::NOT_FORBIDDEN) {
        const std::string_view text = forbiddenText(kind);
        setStatus(text);
        events_.message(std::string(text) + std::string(RULES_HINT));
        return;
    }
    playMove(move);
    if (!over_ && settings_.mode == Mode::HumanVsComputer) computerReply();
}

void Game::computerReply() {
    if (state_ != RunState::Idle) return;
    // The tick is read now: the master thinks on its thread, the others answer on this stack.
    if (settings_.algorithm == Algorithm::Master) {
        startThinking();
        return;
    }
    state_ = RunState::Replying;
    events_.busyChanged(true);
    setStatus(THINKING);

    const std::optional<MoveRecord> reply =
        chooseReply(board_, bounds_, sideToMove_, settings_.algorithm, moves_.size(), host_);
    if (state_ != RunState::Closing) {
        if (reply)
            playMove(*reply);
        else
            endAsDraw();
    }

    events_.busyChanged(false);
    if (!over_) setStatus(YOUR_TURN);
    finishRun();
}

void Game::startThinking() {
    state_ = RunState::Thinking;
    events_.busyChanged(true);
    setStatus(THINKING);

    MasterThinker::Request request;
    request.board = board_;
    request.side = sideToMove_;
    request.rule = settings_.professionalRules ? WinRule::Renju : WinRule::Freestyle;
    request.drawAtStones = settings_.professionalRules ? DRAW_MOVE_COUNT : 0;
    request.limits.timeMs = MASTER_THINK_MS;
    const uint64_t search = ++search_;
    // Both callbacks run on the search's thread: they only format and post.
    thinker_.start(
        request,
        [this, search](const SearchIteration& iteration) {
            events_.postFromWorker([this, search, line = iterationLine(iteration)] {
                if (search == search_) events_.debugLine(line);
            });
        },
        [this, search](const SearchOutcome& outcome) {
            events_.postFromWorker([this, search, outcome] { masterAnswered(search, outcome); });
        });
}

void Game::stopThinking() {
    ++search_;
    thinker_.stop();
    state_ = RunState::Idle;
    events_.busyChanged(false);
}

void Game::masterAnswered(uint64_t search, const SearchOutcome& outcome) {
    // A stopped search's answer may still be on its way; no stone of it ever lands.
    if (search != search_ || state_ != RunState::Thinking) return;
    thinker_.stop();
    state_ = RunState::Replying;
    const MoveRecord& move = outcome.move;
    if (BoardGrid::onBoard(move.column, move.row) && board_.at(move.column, move.row) == EMPTY)
        playMove({move.column, move.row, sideToMove_});
    else
        endAsDraw();
    events_.busyChanged(false);
    if (!over_) setStatus(YOUR_TURN);
    finishRun();
}

void Game::autoPlayMoves(int count) {
    if (state_ != RunState::Idle) return;
    state_ = RunState::AutoPlaying;
    events_.busyChanged(true);
    // Auto play has no switch after 13 moves: any algorithm but the fast one plays deep.
    const Algorithm algorithm = settings_.algorithm == Algorithm::Fast ? Algorithm::Fast : Algorithm::Deep;
    stopRequested_ = false;
    for (int i = 0; i < count && !stopping(); ++i) {
        events_.pauseWithEvents(0);
        if (stopping()) break;
        setStatus("正在自动下棋。");
        if (over_) break;
        const std::optional<MoveRecord> move =
            chooseReply(board_, bounds_, sideToMove_, algorithm, moves_.size(), host_);
        if (stopping()) break;
        if (!move) {
            endAsDraw();
            break;
        }
        playMove(*move);
        events_.pauseWithEvents(AUTO_PLAY_PAUSE_MS);
    }
    events_.busyChanged(false);
    stopRequested_ = false;
    setStatus("自动下棋结束。");
    finishRun();
}

void Game::undoLastTurn() {
    const bool againstComputer = settings_.mode == Mode::HumanVsComputer;
    takeBackMoves(againstComputer && moves_.size() % 2 == 0 ? 2 : 1);
}

void Game::takeBackMoves(int count) {
    const int n = static_cast<int>(moves_.size());
    // At least one move always stays on the board.
    if (count <= 0 || count >= n) return;
    for (int k = n - 1; k >= n - count; --k) {
        const MoveRecord& move = moves_[static_cast<size_t>(k)];
        board_.set(move.column, move.row, EMPTY);
    }
    events_.stonesTakenBack(count);
    moves_.resize(static_cast<size_t>(n - count));
    events_.moveCountChanged(n - count);
    const MoveRecord& last = moves_.back();
    events_.lastMoveMarked(last.column, last.row);
    sideToMove_ = -last.colour;
    over_ = false;
}

void Game::loadMoves(std::span<const MoveRecord> moves) {
    startNewGame();
    for (const MoveRecord& move : moves) makeMove(move);
}

}  // namespace zorvik
