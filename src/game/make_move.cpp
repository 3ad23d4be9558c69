// Making a move: the one place where stones are placed, and the end of a game.
#include <QLabel>
#include <QTimer>

#include "app/main_window.h"
#include "rules/ranked_lines.h"
#include "view/board_view.h"
#include "view/canvas.h"
#include "view/marker_box.h"

namespace {
constexpr int DRAW_MOVE_COUNT = 100;
}

void MainWindow::makeMove(const MoveRecord& move) {
    if (move.colour != EMPTY) {
        view_->drawStone(move);
        state_.moveList.push_back(move);
        const int n = static_cast<int>(state_.moveList.size());
        moveCountLabel_->setText(QStringLiteral("总步数：") + QString::number(n));
        state_.stonePatchList.push_back(view_->takePatch(move.column, move.row));
        if (n == DRAW_MOVE_COUNT && items_.professionalRules->isChecked()) {
            state_.gameOverFlag = 1;
            setStatusText(QStringLiteral("棋局结束，和棋。"));
            showMessage(QStringLiteral("棋局结束，和棋。"));
        }
    }
    view_->moveLastMoveMarker(move.column, move.row);
    lastMoveMarker_->show();
    state_.board.set(move.column, move.row, move.colour);
    extendBounds(state_.occupiedBounds, move.column, move.row);

    const int32_t winner = winnerOf(state_.board, move);
    if (winner != 0) {
        const bool againstComputer = items_.humanVsComputer->isChecked();
        QString text;
        if (winner == BLACK)
            text = againstComputer ? QStringLiteral("你赢了，不错啊！！") : QStringLiteral("黑棋胜！！");
        else
            text = againstComputer ? QStringLiteral("计算机赢了，你还要努力呀！！") : QStringLiteral("白棋胜！！");
        setStatusText(text);
        showMessage(text);
        state_.gameOverFlag = 1;
    }

    if (state_.gameOverFlag) {
        clock_->stop();
        view_->drawMoveNumbers(*board_, state_.moveList);
    } else {
        state_.sideToMove = -state_.sideToMove;
    }
}

void MainWindow::replayMoves(const std::vector<MoveRecord>& moves) {
    const int32_t side = state_.sideToMove;
    for (const MoveRecord& move : moves) makeMove(move);
    state_.sideToMove = side;
}

bool MainWindow::boardIsFull() const {
    return state_.board.stoneCount() == BOARD_SIZE * BOARD_SIZE;
}

// The side to move has no allowed cell left: nobody can win any more.
void MainWindow::endGameAsDraw() {
    state_.gameOverFlag = 1;
    setStatusText(QStringLiteral("棋局结束，和棋。"));
    showMessage(QStringLiteral("棋局结束，和棋。"));
    clock_->stop();
    view_->drawMoveNumbers(*board_, state_.moveList);
}
