// Draws what the game tells it on the board canvases: grid, stones, patches, markers and
// move numbers. Keeps no game state.
#pragma once

#include <QImage>
#include <memory>
#include <span>
#include <vector>

#include "core/board.h"

namespace zorvik {

class Canvas;
class MarkerBox;

constexpr int CELL_PIXELS = 32;
constexpr int BOARD_PIXELS = 512;

// Top-left corner of the 32 x 32 square of a cell.
inline QPoint cellSquareOrigin(int column, int row) {
    return {CELL_PIXELS * column - CELL_PIXELS / 2, CELL_PIXELS * row - CELL_PIXELS / 2};
}

// The stone pictures of both colours at every device pixel ratio asked for: the built-in
// 32-pixel pictures at 1, else drawn from the stones' vector form for the ratio's pixels.
class StonePictures {
public:
    StonePictures();
    const QImage& at(int32_t colour, qreal ratio);

private:
    struct Pair {
        QImage black;
        QImage white;
    };
    Pair builtIn_;
    std::vector<std::pair<qreal, Pair>> drawn_;
};

class BoardView {
public:
    BoardView(Canvas& board, Canvas& emptyBoard, Canvas& patchSurface, MarkerBox& cursorLocator,
              MarkerBox& lastMoveMarker);

    const QImage& boardPicture() const { return boardPicture_; }

    void drawBoardGrid(Canvas& canvas);
    // Draws the stone and keeps the patch of empty board under it, so that taking it back
    // paints the board as it was without redrawing anything else.
    void drawStone(const MoveRecord& move);
    // Paints the newest count stones away, newest first.
    void eraseStones(int count);
    // The stones drawn so far are gone from the canvas (a new game or a redraw).
    void forgetStones() { patches_.clear(); }
    QImage takePatch(int column, int row);
    void drawPatch(const QImage& patch, int column, int row);
    // Moves the locator; false (nothing moved) for a cell off the board.
    bool placeCursor(int column, int row);
    void moveLastMoveMarker(int column, int row);
    void drawMoveNumbers(Canvas& canvas, std::span<const MoveRecord> moves);

private:
    Canvas& board_;
    Canvas& emptyBoard_;
    Canvas& patchSurface_;
    MarkerBox& cursorLocator_;
    MarkerBox& lastMoveMarker_;
    QImage boardPicture_;
    // Shared with the drawing steps the board keeps, which may outlive this view.
    std::shared_ptr<StonePictures> stones_;
    struct DrawnStone {
        int column;
        int row;
        QImage patch;
    };
    std::vector<DrawnStone> patches_;  // one per drawn move, in move order
};

}  // namespace zorvik
