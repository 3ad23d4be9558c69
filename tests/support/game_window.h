// A shown main window wired to a strict scripted dialog double, with a fixed random seed and
// no real sleeping, for tests that drive the whole program through its own events: the
// pointer and the keys, the menu actions, the clock's timer and the load command.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <span>
#include <vector>

#include "app/main_window.h"
#include "support/scripted_modal_ui.h"
#include "support/top_level_windows.h"
#include "view/canvas.h"

namespace zorvik {

struct GameWindow {
    ScriptedModalUi dialogs;
    std::unique_ptr<MainWindow> window;

    // The window starts a new game through its menu once the seed is fixed, as a player would.
    explicit GameWindow(uint32_t seed = 7);

    // The double is strict: a dialog nobody expected, or an answer nobody used, fails the test.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    MainWindow& operator*() { return *window; }
    MainWindow* operator->() { return window.get(); }
    const zorvik::Game& game() const { return window->game(); }
    std::vector<MoveRecord> moves() const { return {game().moves().begin(), game().moves().end()}; }

    QString label(const char* name) const { return window->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    // A menu action by its object name; a missing one ends the test program with its name.
    QAction& action(const char* name) const;
    Canvas& board() const { return *window->findChild<Canvas*>(QStringLiteral("画板棋盘")); }
    QTimer& clock() const { return *window->findChild<QTimer*>(QStringLiteral("时钟")); }

    // The window becomes the active one, so that menu shortcuts reach it.
    bool activate();
    // One second of the game's clock: the timer's own signal, without waiting for it.
    void tick();

    // Moves the pointer over the board to the intersection ...
    void pointAt(int column, int row);
    // ... presses the left button there ...
    void pressAt(int column, int row);
    // ... and releases it where the pointer is.
    void release();
    void clickCell(int column, int row);
    void play(std::initializer_list<std::pair<int, int>> cells);

    // Sets up a position the way a player would: the moves are written to a record file, which
    // is opened with the load command. The loading is expected to show that many messages.
    void load(std::span<const MoveRecord> moves, int messages = 0);
    void load(std::initializer_list<MoveRecord> moves) { load(std::span(moves.begin(), moves.size())); }

private:
    QPoint pointer_;
    QTemporaryDir records_;
    int loads_ = 0;
};

}  // namespace zorvik
