// Undo: stones are painted away with the patch of empty board saved under each of them.
#include <QLabel>

#include "app/main_window.h"
#include "view/board_view.h"

void MainWindow::undoLastTurn() {
    if (state_.thinkingFlag || state_.autoPlayFlag) return;
    const bool againstComputer = items_.humanVsComputer->isChecked();
    const int count = againstComputer && state_.moveList.size() % 2 == 0 ? 2 : 1;
    takeBackMoves(count);
}

void MainWindow::takeBackMoves(int count) {
    int n = static_cast<int>(state_.moveList.size());
    // At least one move always stays on the board.
    if (count <= 0 || count >= n) return;
    for (int k = n - 1; k >= n - count; --k) {
        const MoveRecord& move = state_.moveList[static_cast<size_t>(k)];
        state_.board.set(move.column, move.row, EMPTY);
        view_->drawPatch(state_.stonePatchList[static_cast<size_t>(k)], move.column, move.row);
    }
    n -= count;
    moveCountLabel_->setText(QStringLiteral("总步数：") + QString::number(n));
    state_.stonePatchList.resize(static_cast<size_t>(n));
    state_.moveList.resize(static_cast<size_t>(n));
    const MoveRecord& last = state_.moveList.back();
    view_->moveLastMoveMarker(last.column, last.row);
    state_.sideToMove = -last.colour;
    state_.gameOverFlag = 0;
}
