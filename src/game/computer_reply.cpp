// The computer's reply and auto play.
#include <QCoreApplication>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/main_window.h"
#include "app/modal_ui.h"
#include "computer/deep_move.h"
#include "computer/fast_move.h"

namespace {
// More moves than this on the board switch "自动切换" to the deep algorithm.
constexpr size_t AUTO_SWITCH_MOVES = 13;
constexpr int AUTO_PLAY_PAUSE_MS = 2000;
constexpr int PAUSE_STEP_MS = 50;

// The leading numeric part of the text, truncated toward zero; 0 when there is none.
int leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    char* end = nullptr;
    const double value = std::strtod(bytes.constData(), &end);
    if (end == bytes.constData() || !std::isfinite(value)) return 0;
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

// The move of the side to move; nothing when it has no allowed cell or the search was abandoned.
std::optional<MoveRecord> chooseWith(bool deep, const GameState& state, GameHost& host) {
    if (deep) return chooseDeepMove(state.board, state.occupiedBounds, state.sideToMove, state.searchDepth, host);
    if (auto scored = chooseFastMove(state.board, state.occupiedBounds, state.sideToMove, host)) return scored->move;
    return std::nullopt;
}
}  // namespace

void MainWindow::computerReply() {
    modalUi_.setBusyCursor(true);
    state_.thinkingFlag = 1;
    setStatusText(QStringLiteral("计算机正在思考中……"));

    const bool deep = items_.deepAlgorithm->isChecked() ||
                      (items_.autoAlgorithm->isChecked() && state_.moveList.size() > AUTO_SWITCH_MOVES);
    host_.beginComputation();
    const std::optional<MoveRecord> reply = chooseWith(deep, state_, host_);
    if (!host_.abandoned()) {
        if (reply)
            makeMove(*reply);
        else
            endGameAsDraw();
    }

    modalUi_.setBusyCursor(false);
    state_.thinkingFlag = 0;
    if (!state_.gameOverFlag) setStatusText(QStringLiteral("现在轮到您下棋了。"));
    finishQuitIfRequested();
}

void MainWindow::autoPlay() {
    if (busy()) return;
    if (state_.moveList.empty()) {
        showMessage(QStringLiteral("请先至少下一步棋子。"));
        return;
    }
    const std::optional<QString> entered =
        modalUi_.askInteger(this, MESSAGE_TITLE, QStringLiteral("请指定要自动下棋的步数："), QStringLiteral("10"));
    if (!entered) return;

    modalUi_.setBusyCursor(true);
    state_.autoPlayFlag = 1;
    const int count = leadingNumber(*entered);
    for (int i = 0; i < count && !host_.abandoned(); ++i) {
        QCoreApplication::processEvents();
        if (host_.abandoned()) break;
        setStatusText(QStringLiteral("正在自动下棋。"));
        if (state_.gameOverFlag) break;
        host_.beginComputation();
        const std::optional<MoveRecord> move = chooseWith(!items_.fastAlgorithm->isChecked(), state_, host_);
        if (host_.abandoned()) break;
        if (!move) {
            endGameAsDraw();
            break;
        }
        makeMove(*move);
        pauseWithEvents(AUTO_PLAY_PAUSE_MS);
    }
    modalUi_.setBusyCursor(false);
    state_.autoPlayFlag = 0;
    setStatusText(QStringLiteral("自动下棋结束。"));
    finishQuitIfRequested();
}

void MainWindow::pauseWithEvents(int milliseconds) {
    for (int step = 0; step < milliseconds / PAUSE_STEP_MS && !host_.abandoned(); ++step) {
        QCoreApplication::processEvents();
        sleeper_(PAUSE_STEP_MS);
    }
}
