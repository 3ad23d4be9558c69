#include "game/game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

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
    if (!game_.abandoned_ && !game_.events_.processPendingEvents()) game_.abandoned_ = true;
    return !game_.abandoned_;
}

Game::Game(GameEvents& events, std::function<uint32_t()> seedSource)
    : events_(events), seedSource_(std::move(seedSource)) {}

void Game::newGame() {
    // A reply or an auto-play run would go on with its moves on the new board.
    if (busy()) return;
    random_.reseed(seedSource_());
    elapsedSeconds_ = 0;
    over_ = false;
    thinking_ = false;
    autoPlaying_ = false;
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

void Game::playCell(int column, int row) {
    // A reply is being computed on this board; in either mode a stone now would pull it away.
    if (over_ || busy()) return;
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
    events_.busyChanged(true);
    thinking_ = true;
    setStatus(THINKING);

    const std::optional<MoveRecord> reply =
        chooseReply(board_, bounds_, sideToMove_, settings_.algorithm, moves_.size(), host_);
    if (!abandoned()) {
        if (reply)
            playMove(*reply);
        else
            endAsDraw();
    }

    events_.busyChanged(false);
    thinking_ = false;
    if (!over_) setStatus(YOUR_TURN);
}

void Game::autoPlay() {
    if (busy()) return;
    if (moves_.empty()) {
        events_.message("请先至少下一步棋子。");
        return;
    }
    const std::optional<std::string> entered = events_.askText("请指定要自动下棋的步数：", "10");
    if (!entered) return;
    autoPlayMoves(leadingNumber(*entered));
}

void Game::autoPlayMoves(int count) {
    events_.busyChanged(true);
    autoPlaying_ = true;
    // Auto play has no switch after 13 moves: any algorithm but the fast one plays deep.
    const Algorithm algorithm = settings_.algorithm == Algorithm::Fast ? Algorithm::Fast : Algorithm::Deep;
    stopRequested_ = false;
    for (int i = 0; i < count && !abandoned() && !stopRequested_; ++i) {
        if (!events_.pauseWithEvents(0)) abandoned_ = true;
        if (abandoned() || stopRequested_) break;
        setStatus("正在自动下棋。");
        if (over_) break;
        const std::optional<MoveRecord> move =
            chooseReply(board_, bounds_, sideToMove_, algorithm, moves_.size(), host_);
        if (abandoned() || stopRequested_) break;
        if (!move) {
            endAsDraw();
            break;
        }
        playMove(*move);
        if (!events_.pauseWithEvents(AUTO_PLAY_PAUSE_MS)) abandoned_ = true;
    }
    events_.busyChanged(false);
    autoPlaying_ = false;
    stopRequested_ = false;
    setStatus("自动下棋结束。");
}

void Game::undoLastTurn() {
    if (busy()) return;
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

void Game::loadRecord(std::span<const MoveRecord> moves) {
    if (busy()) return;
    newGame();
    for (const MoveRecord& move : moves) makeMove(move);
}

void Game::switchBackground() {
    // Rebuilding the board under a running computation would pull its board away.
    if (busy()) return;
    settings_.background = !settings_.background;
    events_.backgroundChanged(settings_.background);
    replayMoves(moves_);
}

void Game::switchMoveNumbers() {
    if (busy() || over_) return;
    settings_.moveNumbers = !settings_.moveNumbers;
    events_.moveNumbersChanged(settings_.moveNumbers);
    if (!settings_.moveNumbers) replayMoves(moves_);
}

void Game::selectStyle(Style style) {
    settings_.style = style;
    attackIndex_ = attackIndexOf(style);
}

void Game::tickClock() {
    if (over_) events_.clockStopped();
    ++elapsedSeconds_;
    events_.clockChanged(elapsedSeconds_);
}

}  // namespace zorvik
