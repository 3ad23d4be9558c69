// Opens one of the help menu's windows on a real X display and saves a screenshot of it, frame included.
// Used for the pictures in docs/ (a window manager draws the frame; openbox is enough):
//   cmake -S tools -B build-tools && cmake --build build-tools -j2 --target show_window
//   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; build-tools/show_window rules out.png'
// Kinds: main (the game window after a few moves against the computer), master (the same against the
// master, with the 选项 menu and its style submenu open), won (a game between two players just won,
// the winning line marked; its message box is left out), debug (the debug window beside it, with the
// log of the deep algorithm's last reply), rules, terms, about.
// QT_SCALE_FACTOR=2 in the environment shows the windows as on a screen of device pixel ratio 2.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/modal_ui.h"
#include "app/qt_chinese.h"
#include "debug/debug_window.h"
#include "help/help_windows.h"
#include "resources/resources.h"
#include "view/canvas.h"

using namespace zorvik;

namespace {
// The desktop's dialogs, except that messages are not shown: the window is photographed alone.
class QuietModalUi : public DesktopModalUi {
public:
    void showMessage(QWidget*, const QString&, const QString&) override {}
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installQtChinese();
    QApplication::setWindowIcon(applicationIcon());
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s main|master|won|debug|rules|terms|about OUTPUT.png\n", argv[0]);
        return 2;
    }
    initResources();

    // Stands in for the main window, which owns the help windows.
    QWidget owner;
    HelpWindows windows(&owner);
    QWidget* window = nullptr;
    DesktopModalUi desktopUi;
    QuietModalUi quietUi;
    std::unique_ptr<MainWindow> game;
    const bool debug = std::strcmp(argv[1], "debug") == 0;
    const bool won = std::strcmp(argv[1], "won") == 0;
    const bool master = std::strcmp(argv[1], "master") == 0;
    // What else is on the screen beside the window: the open menus.
    std::vector<QWidget*> alsoShown;
    if (std::strcmp(argv[1], "main") == 0 || master || debug || won) {
        game = std::make_unique<MainWindow>(won ? static_cast<ModalUi&>(quietUi) : desktopUi);
        auto action = [&game](const char* name) { return game->findChild<QAction*>(QString::fromLatin1(name)); };
        game->setSeedSource([] { return 20261216u; });
        action("newGame")->trigger();
        game->show();
        if (debug) {
            // The hidden menu item, triggered from here: the user never sees it.
            action("deepAlgorithm")->trigger();
            action("debugWindow")->trigger();
        }
        // Played with the mouse, as a player would.
        Canvas* board = game->findChild<Canvas*>(QStringLiteral("画板棋盘"));
        if (won) action("humanVsHuman")->trigger();
        if (master) action("masterAlgorithm")->trigger();
        const std::vector<std::pair<int, int>> againstComputer{{8, 8}, {7, 9}, {9, 9}, {6, 7}, {10, 6}};
        const std::vector<std::pair<int, int>> twoPlayers{{8, 8}, {8, 9},  {9, 8},  {9, 9}, {7, 8},
                                                          {6, 8}, {10, 8}, {10, 9}, {11, 8}};
        for (auto [c, r] : won ? twoPlayers : againstComputer) {
            QTest::mouseMove(board, QPoint(32 * c, 32 * r));
            QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, QPoint(32 * c, 32 * r));
            QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, QPoint(32 * c, 32 * r));
            // The master answers from its own thread; its stone comes with the events.
            while (game->game().runState() == RunState::Thinking) QTest::qWait(20);
        }
        if (master) {
            QMenu* options = nullptr;
            for (QAction* entry : game->menuBar()->actions())
                if (entry->text() == QStringLiteral("&X.选项")) options = entry->menu();
            QMenu* styles = nullptr;
            for (QAction* entry : options->actions())
                if (entry->text() == QStringLiteral("电脑下棋风格")) styles = entry->menu();
            const QRect title = game->menuBar()->actionGeometry(options->menuAction());
            options->popup(game->menuBar()->mapToGlobal(title.bottomLeft()));
            QTest::qWait(300);
            const QRect item = options->actionGeometry(styles->menuAction());
            styles->popup(options->mapToGlobal(item.topRight()));
            alsoShown = {options, styles};
        }
        QTest::mouseMove(board, QPoint(32 * 9, 32 * 7));
        window = debug ? static_cast<QWidget*>(game->debugWindow()) : game.get();
    } else if (std::strcmp(argv[1], "rules") == 0) {
        windows.showRulesWindow();
        window = windows.rulesWindow();
    } else if (std::strcmp(argv[1], "terms") == 0) {
        windows.showTermsWindow();
        window = windows.termsWindow();
    } else if (std::strcmp(argv[1], "about") == 0) {
        windows.showAboutWindow();
        window = windows.aboutWindow();
    } else {
        std::fprintf(stderr, "unknown window %s\n", argv[1]);
        return 2;
    }

    const QString output = QString::fromLocal8Bit(argv[2]);
    int status = 1;
    // Give the window manager time to frame and place the window before reading the screen.
    QTimer::singleShot(1500, &app, [&] {
        QRect frame = window->frameGeometry();
        for (const QWidget* shown : alsoShown) frame |= shown->frameGeometry();
        const QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        status = shot.save(output) ? 0 : 1;
        std::printf("%s: %dx%d at %d,%d\n", qPrintable(output), frame.width(), frame.height(), frame.x(), frame.y());
        app.quit();
    });
    app.exec();
    return status;
}
