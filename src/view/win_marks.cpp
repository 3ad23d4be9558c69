#include "view/win_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "view/board_view.h"

namespace zorvik {

WinMarks::WinMarks(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(BOARD_PIXELS, BOARD_PIXELS);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void WinMarks::add(std::span<const CellRun> runs) {
    runs_.insert(runs_.end(), runs.begin(), runs.end());
    setVisible(!runs_.empty());
    update();
}

void WinMarks::clear() {
    runs_.clear();
    hide();
}

void WinMarks::paintEvent(QPaintEvent*) {
    // A ring round every stone of the run: nothing crosses the stones, so the move numbers written
    // on them stay readable.
    QPainterPath rings;
    for (const CellRun& run : runs_) {
        const int steps = std::max(std::abs(run.toColumn - run.fromColumn), std::abs(run.toRow - run.fromRow));
        const int dx = steps == 0 ? 0 : (run.toColumn - run.fromColumn) / steps;
        const int dy = steps == 0 ? 0 : (run.toRow - run.fromRow) / steps;
        for (int k = 0; k <= steps; ++k) {
            const QPointF centre(CELL_PIXELS * (run.fromColumn + k * dx), CELL_PIXELS * (run.fromRow + k * dy));
            rings.addEllipse(centre, 15, 15);
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Dark under bright, so that the ring shows on gold, silver and the grey board alike.
    painter.setPen(QPen(QColor(60, 0, 0, 220), 5));
    painter.drawPath(rings);
    painter.setPen(QPen(QColor(255, 40, 40), 3));
    painter.drawPath(rings);
}

}  // namespace zorvik
