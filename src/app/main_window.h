// The main window: translates between Qt and the game. The menu's ticks become the game's
// settings, clicks and keys become game commands, and what the game tells (GameEvents) becomes
// the board view, the labels, the clock and the dialogs.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "game/game.h"

class QAction;
class QLabel;
class QTimer;

namespace zorvik {

class Canvas;
class MarkerBox;
class WinMarks;
class BoardView;
class ModalUi;
class DebugWindow;
class HelpWindows;

// The menu item whose tick other code keeps: the debug window's follows that window.
struct MenuItems {
    QAction* debugWindow = nullptr;
};

class MainWindow : public QMainWindow, private GameEvents {
    Q_OBJECT
public:
    static inline const QString CAPTION = QStringLiteral("Zorvik五子棋人机对战--V1.08");
    static inline const QString MESSAGE_TITLE = QStringLiteral("Zorvik五子棋人机对战");

    explicit MainWindow(ModalUi& modalUi, QWidget* parent = nullptr);
    ~MainWindow() override;

    const Game& game() const { return game_; }
    QPoint cursorCell() const { return cursorCell_; }
    DebugWindow* debugWindow() const { return debugWindow_; }
    // The program's folder, where the file dialogs open first while it can be written.
    QString runDirectory() const { return runDirectory_; }
    void setRunDirectory(const QString& folder) { runDirectory_ = folder; }

    // Where a new game takes its random seed from (the tick count unless a test fixes it),
    // and how auto play sleeps between its event-processing steps.
    void setSeedSource(std::function<uint32_t()> source) { seedSource_ = std::move(source); }
    void setSleeper(std::function<void(int milliseconds)> sleeper) { sleeper_ = std::move(sleeper); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // GameEvents
    void newGameStarted() override;
    void stonePlaced(const MoveRecord& move) override;
    void stonesTakenBack(int count) override;
    void lastMoveMarked(int column, int row) override;
    void moveCountChanged(int count) override;
    void statusChanged(std::string_view text) override;
    void message(std::string_view text) override;
    std::optional<std::string> askText(std::string_view prompt, std::string_view initialText) override;
    void winMarked(std::span<const CellRun> runs) override;
    void gameOver() override;
    void clockStopped() override;
    void clockChanged(int seconds) override;
    void backgroundChanged(bool shown) override;
    void moveNumbersChanged(bool shown) override;
    void busyChanged(bool busy) override;
    std::optional<std::vector<MoveRecord>> chooseRecord() override;
    void pauseWithEvents(int milliseconds) override;
    void processPendingEvents() override;
    void postFromWorker(std::function<void()> task) override;
    void closed() override;
    void debugLine(std::string_view line) override;

    // The menu bar, its items and what they do, one row each (main_window.cpp).
    struct MenuRow;
    static std::span<const MenuRow> menuRows();
    void buildMenu();
    void buildClientArea();
    // Every modal dialog runs inside modal(): what the master's thread posts meanwhile waits
    // until the last one has closed.
    template <typename Dialog>
    auto modal(Dialog dialog) {
        ++openModals_;
        struct Closing {
            MainWindow& window;
            ~Closing() { window.modalClosed(); }
        } closing{*this};
        return dialog();
    }
    void modalClosed();
    void runPosted(const std::function<void()>& task);
    void syncTicks();
    void showMessage(const QString& text);
    void trackCursor(QPoint position);
    void moveCursorBy(int dColumn, int dRow);
    void placeCursor(int column, int row);
    void playCursorCell();

    // Records and output (record_commands.cpp).
    // Where a file dialog opens before any file was chosen in it.
    QString firstDialogFolder() const;
    void saveGameRecord();
    void saveBoardPicture();
    void printBoard();

    // The debug window (window_links.cpp).
    void appendDebugLine(const QString& line);
    void ensureDebugWindow();
    void toggleDebugWindow();
    void resetDebugWindowIfCreated();
    void destroyDebugWindow();

    ModalUi& modalUi_;
    Game game_;
    MenuItems items_;
    QPoint cursorCell_{8, 8};
    QString runDirectory_;

    Canvas* board_ = nullptr;
    Canvas* emptyBoard_ = nullptr;
    Canvas* patchSurface_ = nullptr;
    MarkerBox* cursorLocator_ = nullptr;
    MarkerBox* lastMoveMarker_ = nullptr;
    WinMarks* winMarks_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QLabel* moveCountLabel_ = nullptr;
    QTimer* clock_ = nullptr;
    std::unique_ptr<BoardView> view_;

    DebugWindow* debugWindow_ = nullptr;
    std::unique_ptr<HelpWindows> helpWindows_;

    QString lastSavedRecord_;
    QString lastLoadedRecord_;
    QString lastSavedPicture_;

    std::function<uint32_t()> seedSource_;
    std::function<void(int)> sleeper_;
    QElapsedTimer sinceEvents_;
    bool busyCursorShown_ = false;
    int openModals_ = 0;
    std::vector<std::function<void()>> heldTasks_;
};

}  // namespace zorvik
