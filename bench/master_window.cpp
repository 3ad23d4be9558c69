// The master in the real main window (headless): while it thinks, how often the board repaints
// when asked every 16 ms, and how long a new game takes to stop it; and that no stone of a
// stopped search lands afterwards.
//   QT_QPA_PLATFORM=offscreen build/.../bench/master_window [moves]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "view/canvas.h"
#include "window_bench.h"

using namespace zorvik;

namespace {

// Notes the time of every paint of the watched widget.
class PaintClock : public QObject {
public:
    explicit PaintClock(QElapsedTimer& timer) : timer_(timer) {}
    std::vector<double> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints.push_back(static_cast<double>(timer_.nsecsElapsed()) / 1e6);
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& timer_;
};

void click(Canvas* board, int column, int row) {
    const QPoint at(32 * column, 32 * row);
    QTest::mouseMove(board, at);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, at);
}

// Lets events run until the game is idle again or the time is up.
void waitWhileThinking(const Game& game, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (game.runState() == RunState::Thinking && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    SilentModalUi modalUi;
    MainWindow window(modalUi);
    window.show();
    auto item = [&window](const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); };
    Canvas* board = window.findChild<Canvas*>(QStringLiteral("画板棋盘"));
    const Game& game = window.game();
    item("masterAlgorithm")->trigger();

    // Frames: the human plays down the left side, the master answers; the board is asked to
    // repaint every 16 ms, as an animation or a moving window would.
    QElapsedTimer clock;
    clock.start();
    PaintClock paintClock(clock);
    board->installEventFilter(&paintClock);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, board, [board] { board->update(); });
    repaint.start(16);
    std::vector<double> intervals;
    std::vector<double> thinkMs;
    item("newGame")->trigger();
    for (int m = 0; m < moves && !game.over(); ++m) {
        int row = 3 + m;
        while (row <= 15 && game.board().at(3, row) != EMPTY) ++row;
        if (row > 15) break;
        paintClock.paints.clear();
        const double started = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        click(board, 3, row);
        waitWhileThinking(game, 10000);
        thinkMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 - started);
        for (size_t i = 1; i < paintClock.paints.size(); ++i)
            intervals.push_back(paintClock.paints[i] - paintClock.paints[i - 1]);
    }
    repaint.stop();
    std::printf(
        "frames while thinking: %zu intervals over %zu moves (think %.0f ms median): median %.1f ms, "
        "95th percentile %.1f ms, longest %.1f ms\n",
        intervals.size(), thinkMs.size(), percentile(thinkMs, 0.5), percentile(intervals, 0.5),
        percentile(intervals, 0.95), percentile(intervals, 1.0));

    // Stops: a new game 200 ms into a think; then a second to see that nothing lands.
    std::vector<double> stops;
    int lateStones = 0;
    for (int m = 0; m < moves; ++m) {
        item("newGame")->trigger();
        click(board, 8, 8);
        QTest::qWait(200);
        if (game.runState() != RunState::Thinking) continue;
        QElapsedTimer stop;
        stop.start();
        item("newGame")->trigger();
        stops.push_back(static_cast<double>(stop.nsecsElapsed()) / 1e6);
        QTest::qWait(1200);
        if (!game.moves().empty()) ++lateStones;
    }
    std::printf(
        "new game while thinking: %zu stops: median %.2f ms, longest %.2f ms (search stopped, board "
        "cleared and redrawn); stones of stopped searches placed later: %d\n",
        stops.size(), percentile(stops, 0.5), percentile(stops, 1.0), lateStones);
    return lateStones == 0 ? 0 : 1;
}
