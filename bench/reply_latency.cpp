// Time from a human click to the computer's stone on the board, in the real main window
// (headless), clicked with real mouse events, with the window's own event processing, drawing
// and repainting included.
// The human side is played by the fast algorithm, so every game is a normal game.
//   QT_QPA_PLATFORM=offscreen build/.../bench/reply_latency [games]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "computer/fast_move.h"
#include "position_suite.h"
#include "view/canvas.h"
#include "window_bench.h"

using namespace zorvik;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    SilentModalUi modalUi;
    MainWindow window(modalUi);
    window.show();
    auto item = [&window](const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); };
    Canvas* board = window.findChild<Canvas*>(QStringLiteral("画板棋盘"));

    struct Setting {
        const char* name;
        const char* item;
    };
    const Setting settings[] = {{"fast", "fastAlgorithm"}, {"deep", "deepAlgorithm"}, {"auto", "autoAlgorithm"}};
    for (const Setting& setting : settings) {
        item(setting.item)->trigger();
        std::vector<double> millis;
        for (int g = 0; g < games; ++g) {
            window.setSeedSource([g] { return static_cast<uint32_t>(1000 + g); });
            item("newGame")->trigger();
            const zorvik::Game& game = window.game();
            SuiteHost human(static_cast<uint64_t>(g) * 7919u + 1);
            human.rules = game.settings().professionalRules;
            while (!game.over()) {
                std::optional<ScoredMove> choice;
                if (game.moves().empty())
                    choice = ScoredMove{{8, 8, BLACK}, 0};
                else
                    choice = chooseFastMove(game.board(), game.bounds(), game.sideToMove(), human);
                if (!choice) break;
                const QPoint at(32 * choice->move.column, 32 * choice->move.row);
                QTest::mouseMove(board, at);
                const size_t before = game.moves().size();
                QElapsedTimer timer;
                timer.start();
                QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, at);
                QCoreApplication::processEvents();  // the repaint that shows the stone
                const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
                if (game.moves().size() != before + 2) break;  // refused, or the human's move ended it
                millis.push_back(elapsed);
            }
        }
        std::printf("%-5s %4zu replies: median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms\n", setting.name,
                    millis.size(), percentile(millis, 0.5), percentile(millis, 0.95), percentile(millis, 1.0));
    }
    return 0;
}
