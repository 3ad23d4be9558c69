// The main window: owner and only writer of the game state, the menu and its settings,
// the status line and clock. Its handlers are spread over the folders by concern:
// app/ (start-up, reset, settings, clock, background switch), game/ (moves, the human
// move, the computer's reply, auto play, undo), records/ (files, picture, printing).
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/game_state.h"
#include "app/live_game_host.h"

class Canvas;
class MarkerBox;
class BoardView;
class ModalUi;
class QAction;
class QLabel;
class QTimer;
class DebugWindow;
class HelpWindows;

struct GameState {
    BoardGrid board;
    std::vector<MoveRecord> moveList;
    std::vector<QImage> stonePatchList;  // parallel to moveList
    OccupiedBounds occupiedBounds{0, 0, 0, 0};
    int32_t sideToMove = BLACK;
    int32_t gameOverFlag = 0;
    int32_t thinkingFlag = 0;
    int32_t autoPlayFlag = 0;
    int32_t elapsedSeconds = 0;
    QPoint cursorCell{8, 8};
    double attackIndex = 1.0;
    int32_t searchDepth = 1;
    QString runDirectory;
};

// The menu items whose ticks are the program's settings, and the others by role.
struct MenuItems {
    QAction* newGame = nullptr;
    QAction* save = nullptr;
    QAction* load = nullptr;
    QAction* quit = nullptr;
    QAction* undo = nullptr;
    QAction* moveNumbers = nullptr;
    QAction* savePicture = nullptr;
    QAction* print = nullptr;
    QAction* autoPlay = nullptr;
    QAction* humanVsComputer = nullptr;
    QAction* humanVsHuman = nullptr;
    QAction* defensive = nullptr;
    QAction* offensive = nullptr;
    QAction* aggressive = nullptr;
    QAction* fastAlgorithm = nullptr;
    QAction* deepAlgorithm = nullptr;
    QAction* autoAlgorithm = nullptr;
    QAction* professionalRules = nullptr;
    QAction* backgroundPicture = nullptr;
    QAction* debugWindow = nullptr;
    QAction* rulesHelp = nullptr;
    QAction* termsHelp = nullptr;
    QAction* about = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString CAPTION = QStringLiteral("Zorvik五子棋人机对战--V1.08");
    static inline const QString MESSAGE_TITLE = QStringLiteral("Zorvik五子棋人机对战");

    explicit MainWindow(ModalUi& modalUi, QWidget* parent = nullptr);
    ~MainWindow() override;

    const GameState& state() const { return state_; }
    const MenuItems& menuItems() const { return items_; }
    Canvas& boardCanvas() { return *board_; }
    GameHost& host() { return host_; }
    DebugWindow* debugWindow() const { return debugWindow_; }
    HelpWindows& helpWindows() { return *helpWindows_; }

    // Where a new game takes its random seed from (the tick count unless a test fixes it),
    // and how auto play sleeps between its event-processing steps.
    void setSeedSource(std::function<uint32_t()> source) { seedSource_ = std::move(source); }
    void setSleeper(std::function<void(int milliseconds)> sleeper) { sleeper_ = std::move(sleeper); }

    // Game play.
    void resetGame();
    void clearBoard();
    void makeMove(const MoveRecord& move);
    void replayMoves(const std::vector<MoveRecord>& moves);
    void trackCursor(QPoint position);
    void handleBoardClick();
    void moveCursorBy(int dColumn, int dRow);
    void computerReply();
    void autoPlay();
    void pauseWithEvents(int milliseconds);
    void undoLastTurn();
    void takeBackMoves(int count);
    void tickClock();
    void toggleBackground();
    void toggleMoveNumbers();

    // Records and output.
    void saveGameRecord();
    void loadGameRecord();
    void saveBoardPicture();
    void printBoard();

    // The debug log channel: dropped unless the debug window exists and is shown.
    void appendDebugLine(const QString& line);
    void ensureDebugWindow();
    void toggleDebugWindow();
    void resetDebugWindowIfCreated();
    void destroyDebugWindow();

    void quitProgram();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenu();
    void buildClientArea();
    void selectMode(QAction* selected, QAction* other);
    void selectStyle(QAction* selected, double attackIndex);
    void selectAlgorithm(QAction* selected);
    void setStatusText(const QString& text);
    void endGameAsDraw();
    bool boardIsFull() const;
    bool busy() const { return state_.thinkingFlag || state_.autoPlayFlag; }
    void finishQuitIfRequested();
    void showMessage(const QString& text);

    ModalUi& modalUi_;
    GameState state_;
    MenuItems items_;
    LiveGameHost host_;

    Canvas* board_ = nullptr;
    Canvas* emptyBoard_ = nullptr;
    Canvas* patchSurface_ = nullptr;
    MarkerBox* cursorLocator_ = nullptr;
    MarkerBox* lastMoveMarker_ = nullptr;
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
    bool quitRequested_ = false;
};
