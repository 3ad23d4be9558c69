// The runs that won, laid over the board like the locator and the last-move marker: drawn by
// the window at the screen's own pixels and never part of the board's picture.
#pragma once

#include <QWidget>
#include <span>
#include <vector>

#include "core/board.h"

namespace zorvik {

class WinMarks : public QWidget {
    Q_OBJECT
public:
    // Covers the board canvas; clicks go through to the board beneath.
    WinMarks(const QString& name, QWidget* parent);

    void add(std::span<const CellRun> runs);
    void clear();
    const std::vector<CellRun>& runs() const { return runs_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CellRun> runs_;
};

}  // namespace zorvik
