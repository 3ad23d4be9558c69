#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <chrono>

#include "app/modal_ui.h"
#include "debug/debug_window.h"
#include "help/help_windows.h"
#include "resources/resources.h"
#include "view/board_view.h"
#include "view/canvas.h"
#include "view/marker_box.h"

namespace {
// The client area below the menu bar: the board and, under it, the status line.
constexpr QSize CLIENT_SIZE{515, 536};

uint32_t tickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

QLabel* statusLabel(const QString& name, QRect place, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
}  // namespace

MainWindow::MainWindow(ModalUi& modalUi, QWidget* parent)
    : QMainWindow(parent),
      modalUi_(modalUi),
      host_([this] { return items_.professionalRules && items_.professionalRules->isChecked(); }, state_.attackIndex,
            [this] { return debugWindow_ && debugWindow_->isVisible(); },
            [this](const QString& line) { appendDebugLine(line); }),
      seedSource_(tickCount),
      sleeper_([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {
    initResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);
    buildMenu();
    buildClientArea();
    helpWindows_ = std::make_unique<HelpWindows>(this);
    connect(items_.rulesHelp, &QAction::triggered, this, [this] { helpWindows_->showRulesWindow(); });
    connect(items_.termsHelp, &QAction::triggered, this, [this] { helpWindows_->showTermsWindow(); });
    connect(items_.about, &QAction::triggered, this, [this] { helpWindows_->showAboutWindow(); });

    setWindowTitle(CAPTION);
    emptyBoard_->takeGeometryOf(*board_);
    resetGame();
    state_.runDirectory = QCoreApplication::applicationDirPath();

    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

MainWindow::~MainWindow() {
    destroyDebugWindow();
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    auto item = [this](QMenu* menu, const QString& text, const QKeySequence& shortcut = {},
                       std::optional<bool> ticked = std::nullopt) {
        auto* action = menu->addAction(text);
        action->setShortcut(shortcut);
        if (ticked) {
            action->setCheckable(true);
            action->setChecked(*ticked);
        }
        return action;
    };

    QMenu* game = bar->addMenu(QStringLiteral("&Y.游戏"));
    items_.newGame = item(game, QStringLiteral("&X.新局"), QKeySequence(Qt::CTRL | Qt::Key_N));
    items_.save = item(game, QStringLiteral("&S.保存..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    items_.load = item(game, QStringLiteral("&O.载入..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    game->addSeparator();
    items_.quit = item(game, QStringLiteral("&T.退出"));

    QMenu* operate = bar->addMenu(QStringLiteral("&C.操作"));
    items_.undo = item(operate, QStringLiteral("&H.悔棋一步"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    items_.moveNumbers = item(operate, QStringLiteral("&X.显示棋序数字"), QKeySequence(Qt::CTRL | Qt::Key_X), false);
    items_.savePicture = item(operate, QStringLiteral("&B.保存当前棋局为图片..."));
    items_.print = item(operate, QStringLiteral("&P.打印棋局..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    items_.autoPlay = item(operate, QStringLiteral("&A.自动下棋"), QKeySequence(Qt::CTRL | Qt::Key_A));
    operate->addSeparator();

    QMenu* options = bar->addMenu(QStringLiteral("&X.选项"));
    items_.humanVsComputer = item(options, QStringLiteral("人机对战"), {}, true);
    items_.humanVsHuman = item(options, QStringLiteral("人人对战"), {}, false);
    options->addSeparator();
    QMenu* style = options->addMenu(QStringLiteral("电脑下棋风格"));
    items_.defensive = item(style, QStringLiteral("防守型"), {}, false);
    items_.offensive = item(style, QStringLiteral("进攻型"), {}, true);
    items_.aggressive = item(style, QStringLiteral("冒进型"), {}, false);
    style->addSeparator();
    items_.fastAlgorithm = item(style, QStringLiteral("使用快速算法"), {}, true);
    items_.deepAlgorithm = item(style, QStringLiteral("使用深度算法"), {}, false);
    items_.autoAlgorithm = item(style, QStringLiteral("自动切换"), {}, false);
    options->addSeparator();
    items_.professionalRules = item(options, QStringLiteral("使用专业规则"), {}, true);
    options->addSeparator();
    items_.backgroundPicture = item(options, QStringLiteral("&M.显示底图"), QKeySequence(Qt::CTRL | Qt::Key_M), true);
    items_.debugWindow = item(options, QStringLiteral("&T.显示调试窗口..."), QKeySequence(Qt::CTRL | Qt::Key_T), false);
    // Defined hidden: neither the item nor its shortcut is available to the user.
    items_.debugWindow->setVisible(false);

    QMenu* help = bar->addMenu(QStringLiteral("&B.帮助"));
    items_.rulesHelp = item(help, QStringLiteral("&G.五子棋及其规则简介..."), QKeySequence(Qt::Key_F1));
    items_.termsHelp = item(help, QStringLiteral("&S.五子棋术语介绍..."), QKeySequence(Qt::Key_F2));
    items_.about = item(help, QStringLiteral("&G.关于 Zorvik五子棋人机对战..."), QKeySequence(Qt::Key_F12));

    connect(items_.newGame, &QAction::triggered, this, [this] {
        if (!busy()) resetGame();
    });
    connect(items_.save, &QAction::triggered, this, &MainWindow::saveGameRecord);
    connect(items_.load, &QAction::triggered, this, &MainWindow::loadGameRecord);
    connect(items_.quit, &QAction::triggered, this, &MainWindow::quitProgram);
    connect(items_.undo, &QAction::triggered, this, &MainWindow::undoLastTurn);
    // Qt flips a checkable item's tick before the handler runs; these handlers flip it themselves
    // (or, when they refuse to act, leave it as it was).
    auto ownTick = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            action->setChecked(!action->isChecked());
            (this->*handler)();
        });
    };
    ownTick(items_.moveNumbers, &MainWindow::toggleMoveNumbers);
    ownTick(items_.backgroundPicture, &MainWindow::toggleBackground);
    ownTick(items_.debugWindow, &MainWindow::toggleDebugWindow);
    connect(items_.savePicture, &QAction::triggered, this, &MainWindow::saveBoardPicture);
    connect(items_.print, &QAction::triggered, this, &MainWindow::printBoard);
    connect(items_.autoPlay, &QAction::triggered, this, &MainWindow::autoPlay);
    connect(items_.humanVsComputer, &QAction::triggered, this,
            [this] { selectMode(items_.humanVsComputer, items_.humanVsHuman); });
    connect(items_.humanVsHuman, &QAction::triggered, this,
            [this] { selectMode(items_.humanVsHuman, items_.humanVsComputer); });
    connect(items_.defensive, &QAction::triggered, this, [this] { selectStyle(items_.defensive, 1.0); });
    connect(items_.offensive, &QAction::triggered, this, [this] { selectStyle(items_.offensive, 3.0); });
    connect(items_.aggressive, &QAction::triggered, this, [this] { selectStyle(items_.aggressive, 5.0); });
    connect(items_.fastAlgorithm, &QAction::triggered, this, [this] { selectAlgorithm(items_.fastAlgorithm); });
    connect(items_.deepAlgorithm, &QAction::triggered, this, [this] { selectAlgorithm(items_.deepAlgorithm); });
    connect(items_.autoAlgorithm, &QAction::triggered, this, [this] { selectAlgorithm(items_.autoAlgorithm); });
}

void MainWindow::buildClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(CLIENT_SIZE);
    setCentralWidget(client);

    board_ = new Canvas(QStringLiteral("画板棋盘"), QSize(BOARD_PIXELS, BOARD_PIXELS), client);
    board_->move(0, 0);
    // The hidden work surfaces get their real size at window creation.
    emptyBoard_ = new Canvas(QStringLiteral("画板空棋盘"), QSize(1, 1), client);
    emptyBoard_->hide();
    patchSurface_ = new Canvas(QStringLiteral("画板棋子背图"), QSize(CELL_PIXELS, CELL_PIXELS), client);
    patchSurface_->hide();

    lastMoveMarker_ = new MarkerBox(QStringLiteral("外形框上次棋子"), 15, QColor(0, 255, 0), client);
    // Clicks on the marker reach the board beneath it.
    lastMoveMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursorLocator_ = new MarkerBox(QStringLiteral("外形框鼠标定位"), 9, QColor(255, 0, 0), client);
    view_ = std::make_unique<BoardView>(*board_, *emptyBoard_, *patchSurface_, *cursorLocator_, *lastMoveMarker_);

    hintLabel_ = statusLabel(QStringLiteral("标签提示"), {1, 513, 228, 21}, client);
    positionLabel_ = statusLabel(QStringLiteral("标签位置"), {231, 513, 111, 20}, client);
    clockLabel_ = statusLabel(QStringLiteral("标签计时"), {344, 513, 64, 20}, client);
    moveCountLabel_ = statusLabel(QStringLiteral("标签棋步数"), {410, 513, 102, 20}, client);

    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("时钟"));
    connect(clock_, &QTimer::timeout, this, &MainWindow::tickClock);

    connect(board_, &Canvas::mouseMovedTo, this, &MainWindow::trackCursor);
    connect(board_, &Canvas::leftButtonReleased, this, [this] { handleBoardClick(); });
    connect(cursorLocator_, &MarkerBox::leftButtonReleased, this, [this] { handleBoardClick(); });
}

void MainWindow::resetGame() {
    host_.reseed(seedSource_());
    board_->clear();
    if (items_.backgroundPicture->isChecked()) {
        board_->setBackgroundPicture(view_->boardPicture());
        emptyBoard_->setBackgroundPicture(view_->boardPicture());
    }
    view_->drawBoardGrid(*board_);
    view_->drawBoardGrid(*emptyBoard_);
    if (view_->placeCursor(8, 8)) state_.cursorCell = QPoint(8, 8);
    cursorLocator_->show();
    cursorLocator_->raise();
    lastMoveMarker_->hide();
    setStatusText(QStringLiteral("现在轮到您下棋了。"));
    moveCountLabel_->setText(QStringLiteral("总步数：0"));
    clockLabel_->setText(QStringLiteral("0秒"));
    clock_->start(1000);
    state_.elapsedSeconds = 0;
    state_.gameOverFlag = 0;
    state_.thinkingFlag = 0;
    state_.autoPlayFlag = 0;
    state_.sideToMove = BLACK;
    state_.board.clear();
    state_.moveList.clear();
    state_.stonePatchList.clear();
    state_.attackIndex = 1.0;
    if (items_.defensive->isChecked()) state_.attackIndex = 1.0;
    if (items_.offensive->isChecked()) state_.attackIndex = 3.0;
    if (items_.aggressive->isChecked()) state_.attackIndex = 5.0;
    state_.occupiedBounds = EMPTY_BOUNDS;
    state_.searchDepth = 1;
    resetDebugWindowIfCreated();
}

void MainWindow::clearBoard() {
    state_.board.clear();
}

void MainWindow::selectMode(QAction* selected, QAction* other) {
    // Qt has already flipped the selected item's tick.
    other->setChecked(!selected->isChecked());
}

void MainWindow::selectStyle(QAction* selected, double attackIndex) {
    state_.attackIndex = attackIndex;
    for (QAction* style : {items_.defensive, items_.offensive, items_.aggressive}) style->setChecked(style == selected);
}

void MainWindow::selectAlgorithm(QAction* selected) {
    for (QAction* algorithm : {items_.fastAlgorithm, items_.deepAlgorithm, items_.autoAlgorithm})
        algorithm->setChecked(algorithm == selected);
}

void MainWindow::setStatusText(const QString& text) {
    hintLabel_->setText(text);
}

void MainWindow::showMessage(const QString& text) {
    modalUi_.showMessage(this, MESSAGE_TITLE, text);
}

void MainWindow::tickClock() {
    if (state_.gameOverFlag) clock_->stop();
    ++state_.elapsedSeconds;
    clockLabel_->setText(QString::number(state_.elapsedSeconds) + QStringLiteral("秒"));
}

void MainWindow::toggleBackground() {
    // Rebuilding the board under a running computation would pull its board away.
    if (busy()) return;
    items_.backgroundPicture->setChecked(!items_.backgroundPicture->isChecked());
    const QImage picture = items_.backgroundPicture->isChecked() ? view_->boardPicture() : QImage();
    board_->setBackgroundPicture(picture);
    emptyBoard_->setBackgroundPicture(picture);
    const std::vector<MoveRecord> moves = state_.moveList;
    state_.moveList.clear();
    state_.stonePatchList.clear();
    view_->drawBoardGrid(*board_);
    view_->drawBoardGrid(*emptyBoard_);
    clearBoard();
    replayMoves(moves);
}

void MainWindow::toggleMoveNumbers() {
    if (busy() || state_.gameOverFlag) return;
    items_.moveNumbers->setChecked(!items_.moveNumbers->isChecked());
    if (items_.moveNumbers->isChecked()) {
        view_->drawMoveNumbers(*board_, state_.moveList);
        return;
    }
    const std::vector<MoveRecord> moves = state_.moveList;
    state_.moveList.clear();
    state_.stonePatchList.clear();
    clearBoard();
    replayMoves(moves);
}

void MainWindow::quitProgram() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (busy()) {
        // A reply or an auto-play run is on the stack below this handler: let it unwind first,
        // then close for real (finishQuitIfRequested).
        quitRequested_ = true;
        host_.abandonComputations();
        hide();
        event->ignore();
        return;
    }
    event->accept();
    destroyDebugWindow();
    QCoreApplication::quit();
}

void MainWindow::finishQuitIfRequested() {
    if (quitRequested_) close();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ensureDebugWindow();
    QMainWindow::changeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            moveCursorBy(-1, 0);
            break;
        case Qt::Key_Right:
            moveCursorBy(1, 0);
            break;
        case Qt::Key_Up:
            moveCursorBy(0, -1);
            break;
        case Qt::Key_Down:
            moveCursorBy(0, 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            handleBoardClick();
            break;
        default:
            QMainWindow::keyPressEvent(event);
            return;
    }
    event->accept();
}
