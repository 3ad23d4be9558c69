#include "view/board_view.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "view/canvas.h"
#include "view/marker_box.h"
#include "view/stone_picture.h"

namespace zorvik {

namespace {

// The canvas pixels of a rectangle, their edges moved to the nearest device pixel, so that a
// line of the grid is as sharp on any screen as on the picture.
QRectF onDevicePixels(const QRect& pixels, qreal ratio) {
    const auto snap = [ratio](int at) { return std::round(at * ratio) / ratio; };
    return {QPointF(snap(pixels.left()), snap(pixels.top())),
            QPointF(snap(pixels.right() + 1), snap(pixels.bottom() + 1))};
}

void drawGrid(QPainter& painter, qreal ratio) {
    const auto fill = [&](const QRect& pixels) { painter.fillRect(onDevicePixels(pixels, ratio), Qt::black); };
    // The lines from (32, p) to (480, p) and from (p, 32) to (p, 480), one pixel wide.
    constexpr int first = CELL_PIXELS;
    constexpr int length = CELL_PIXELS * (BOARD_SIZE - 1) + 1;
    for (int i = 1; i <= BOARD_SIZE; ++i) {
        const int p = CELL_PIXELS * i;
        fill(QRect(first, p, length, 1));
        fill(QRect(p, first, 1, length));
    }
    // The outline from (24, 24) to (487, 487) drawn with a 3-pixel pen covers pixels 23 to 487.
    fill(QRect(23, 23, 465, 3));
    fill(QRect(23, 485, 465, 3));
    fill(QRect(23, 26, 3, 459));
    fill(QRect(485, 26, 3, 459));

    constexpr std::pair<int, int> stars[] = {{8, 8}, {4, 4}, {4, 12}, {12, 4}, {12, 12}};
    painter.setBrush(Qt::black);
    if (ratio == 1) {
        // The small ellipse with a 3-pixel pen makes a filled disc of about 8 pixels.
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (auto [c, r] : stars) painter.drawEllipse(QRectF(CELL_PIXELS * c - 3, CELL_PIXELS * r - 3, 6, 6));
        return;
    }
    // Where the device pixels are finer, the same disc is drawn round.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (auto [c, r] : stars) painter.drawEllipse(QPointF(CELL_PIXELS * c, CELL_PIXELS * r), 4.25, 4.25);
}

}  // namespace

StonePictures::StonePictures()
    : builtIn_{QImage(QStringLiteral(":/black_stone.png")), QImage(QStringLiteral(":/white_stone.png"))} {}

const QImage& StonePictures::at(int32_t colour, qreal ratio) {
    const auto pick = [colour](const Pair& pair) -> const QImage& { return colour == BLACK ? pair.black : pair.white; };
    if (ratio == 1) return pick(builtIn_);
    for (const auto& [drawnRatio, pair] : drawn_)
        if (drawnRatio == ratio) return pick(pair);
    const int side = static_cast<int>(std::lround(CELL_PIXELS * ratio));
    const qreal ring = STONE_RING_WIDTH * side / CELL_PIXELS;
    Pair pair{stonePicture(goldMetal(), side, ring), stonePicture(silverMetal(), side, ring)};
    // Drawn at the 32-pixel square whatever the rounding of its side.
    pair.black.setDevicePixelRatio(static_cast<qreal>(side) / CELL_PIXELS);
    pair.white.setDevicePixelRatio(static_cast<qreal>(side) / CELL_PIXELS);
    drawn_.emplace_back(ratio, std::move(pair));
    return pick(drawn_.back().second);
}

BoardView::BoardView(Canvas& board, Canvas& emptyBoard, Canvas& patchSurface, MarkerBox& cursorLocator,
                     MarkerBox& lastMoveMarker)
    : board_(board),
      emptyBoard_(emptyBoard),
      patchSurface_(patchSurface),
      cursorLocator_(cursorLocator),
      lastMoveMarker_(lastMoveMarker),
      boardPicture_(QStringLiteral(":/board.jpg")),
      stones_(std::make_shared<StonePictures>()) {}

void BoardView::drawBoardGrid(Canvas& canvas) {
    canvas.draw(drawGrid);
}

void BoardView::drawStone(const MoveRecord& move) {
    patches_.push_back({move.column, move.row, takePatch(move.column, move.row)});
    if (move.colour != BLACK && move.colour != WHITE) return;
    const QPointF origin = cellSquareOrigin(move.column, move.row);
    board_.draw([stones = stones_, colour = move.colour, origin](QPainter& painter, qreal ratio) {
        painter.drawImage(origin, stones->at(colour, ratio));
    });
}

void BoardView::eraseStones(int count) {
    for (; count > 0 && !patches_.empty(); --count) {
        const DrawnStone& stone = patches_.back();
        drawPatch(stone.patch, stone.column, stone.row);
        patches_.pop_back();
    }
}

QImage BoardView::takePatch(int column, int row) {
    const QRect square(cellSquareOrigin(column, row), QSize(CELL_PIXELS, CELL_PIXELS));
    patchSurface_.clear();
    patchSurface_.draw([piece = emptyBoard_.picture().copy(square)](QPainter& painter, qreal) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), piece);
    });
    return patchSurface_.picture().copy();
}

void BoardView::drawPatch(const QImage& patch, int column, int row) {
    const QRectF square(cellSquareOrigin(column, row), QSizeF(CELL_PIXELS, CELL_PIXELS));
    // The empty board changes only together with the board, which then forgets this step.
    board_.draw([patch, square, empty = QPointer<Canvas>(&emptyBoard_)](QPainter& painter, qreal ratio) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (ratio == 1 || empty.isNull()) {
            painter.drawImage(square, patch);
            return;
        }
        const QRectF devicePixels(square.topLeft() * ratio, square.size() * ratio);
        painter.drawImage(square, empty->pictureAt(ratio), devicePixels);
    });
}

bool BoardView::placeCursor(int column, int row) {
    if (!BoardGrid::onBoard(column, row)) return false;
    cursorLocator_.move(board_.pos() + QPoint(CELL_PIXELS * column - 4, CELL_PIXELS * row - 4));
    return true;
}

void BoardView::moveLastMoveMarker(int column, int row) {
    lastMoveMarker_.move(board_.pos() + QPoint(CELL_PIXELS * column - 7, CELL_PIXELS * row - 7));
}

void BoardView::drawMoveNumbers(Canvas& canvas, std::span<const MoveRecord> moves) {
    QFont font = QApplication::font();
    font.setPointSize(18);
    // Qt leaves hinting out by default once the screen is scaled; named here, the picture of the
    // files is the same on every screen (slight hinting is what an unscaled desktop uses).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    std::vector<std::pair<QRect, QString>> numbers;
    int number = 0;
    for (const MoveRecord& move : moves) {
        ++number;
        const int x = CELL_PIXELS * move.column - 12 + (number < 10 ? 6 : 0);
        const int y = CELL_PIXELS * move.row - 13;
        numbers.emplace_back(QRect(x, y, 64, 64), QString::number(number));
    }
    canvas.draw([font, numbers = std::move(numbers)](QPainter& painter, qreal) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        for (const auto& [place, text] : numbers) painter.drawText(place, Qt::AlignLeft | Qt::AlignTop, text);
    });
}

}  // namespace zorvik
