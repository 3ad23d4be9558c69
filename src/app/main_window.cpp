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
#include <string>
#include <utility>

#include "app/modal_ui.h"
#include "debug/debug_window.h"
#include "help/help_windows.h"
#include "resources/resources.h"
#include "view/board_view.h"
#include "view/canvas.h"
#include "view/marker_box.h"
#include "view/win_marks.h"

namespace zorvik {

namespace {
// Window events run at most this often from inside a search, so a reply is not slowed down by
// thousands of empty event-loop passes.
constexpr qint64 EVENT_INTERVAL_MS = 10;
constexpr int PAUSE_STEP_MS = 50;

// Nearest intersection, halves rounded up; 0 and 16 in the outer margin.
int nearestLine(int pixel) {
    return (pixel + CELL_PIXELS / 2) / CELL_PIXELS;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
      game_(*this, [this] { return seedSource_(); }),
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
    game_.command(NewGame{});
    runDirectory_ = QCoreApplication::applicationDirPath();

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
    auto item = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut = {},
                       std::optional<bool> ticked = std::nullopt) {
        auto* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        if (ticked) {
            action->setCheckable(true);
            action->setChecked(*ticked);
        }
        return action;
    };
    const Settings& settings = game_.settings();

    QMenu* game = bar->addMenu(QStringLiteral("&Y.游戏"));
    items_.newGame = item(game, "newGame", QStringLiteral("&X.新局"), QKeySequence(Qt::CTRL | Qt::Key_N));
    items_.save = item(game, "save", QStringLiteral("&S.保存..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    items_.load = item(game, "load", QStringLiteral("&O.载入..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    game->addSeparator();
    items_.quit = item(game, "quit", QStringLiteral("&T.退出"));

    QMenu* operate = bar->addMenu(QStringLiteral("&C.操作"));
    items_.undo = item(operate, "undo", QStringLiteral("&H.悔棋一步"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    items_.moveNumbers = item(operate, "moveNumbers", QStringLiteral("&X.显示棋序数字"),
                              QKeySequence(Qt::CTRL | Qt::Key_X), settings.moveNumbers);
    items_.savePicture = item(operate, "savePicture", QStringLiteral("&B.保存当前棋局为图片..."));
    items_.print = item(operate, "print", QStringLiteral("&P.打印棋局..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    items_.autoPlay = item(operate, "autoPlay", QStringLiteral("&A.自动下棋"), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Qt would hide a separator at the end of a menu.
    operate->setSeparatorsCollapsible(false);
    operate->addSeparator();

    QMenu* options = bar->addMenu(QStringLiteral("&X.选项"));
    items_.humanVsComputer =
        item(options, "humanVsComputer", QStringLiteral("人机对战"), {}, settings.mode == Mode::HumanVsComputer);
    items_.humanVsHuman =
        item(options, "humanVsHuman", QStringLiteral("人人对战"), {}, settings.mode == Mode::HumanVsHuman);
    options->addSeparator();
    QMenu* style = options->addMenu(QStringLiteral("电脑下棋风格"));
    items_.defensive = item(style, "defensive", QStringLiteral("防守型"), {}, settings.style == Style::Defensive);
    items_.offensive = item(style, "offensive", QStringLiteral("进攻型"), {}, settings.style == Style::Offensive);
    items_.aggressive = item(style, "aggressive", QStringLiteral("冒进型"), {}, settings.style == Style::Aggressive);
    style->addSeparator();
    items_.fastAlgorithm =
        item(style, "fastAlgorithm", QStringLiteral("使用快速算法"), {}, settings.algorithm == Algorithm::Fast);
    items_.deepAlgorithm =
        item(style, "deepAlgorithm", QStringLiteral("使用深度算法"), {}, settings.algorithm == Algorithm::Deep);
    items_.autoAlgorithm =
        item(style, "autoAlgorithm", QStringLiteral("自动切换"), {}, settings.algorithm == Algorithm::Auto);
    options->addSeparator();
    items_.professionalRules =
        item(options, "professionalRules", QStringLiteral("使用专业规则"), {}, settings.professionalRules);
    options->addSeparator();
    items_.backgroundPicture = item(options, "backgroundPicture", QStringLiteral("&M.显示底图"),
                                    QKeySequence(Qt::CTRL | Qt::Key_M), settings.background);
    items_.debugWindow =
        item(options, "debugWindow", QStringLiteral("&T.显示调试窗口..."), QKeySequence(Qt::CTRL | Qt::Key_T), false);
    // Defined hidden: neither the item nor its shortcut is available to the user.
    items_.debugWindow->setVisible(false);

    QMenu* help = bar->addMenu(QStringLiteral("&B.帮助"));
    items_.rulesHelp = item(help, "rulesHelp", QStringLiteral("&G.五子棋及其规则简介..."), QKeySequence(Qt::Key_F1));
    items_.termsHelp = item(help, "termsHelp", QStringLiteral("&S.五子棋术语介绍..."), QKeySequence(Qt::Key_F2));
    items_.about = item(help, "about", QStringLiteral("&G.关于 Zorvik五子棋人机对战..."), QKeySequence(Qt::Key_F12));

    connect(items_.newGame, &QAction::triggered, this, [this] { game_.command(NewGame{}); });
    connect(items_.save, &QAction::triggered, this, &MainWindow::saveGameRecord);
    connect(items_.load, &QAction::triggered, this, [this] { game_.command(LoadRecord{}); });
    connect(items_.quit, &QAction::triggered, this, &MainWindow::close);
    connect(items_.undo, &QAction::triggered, this, [this] { game_.command(UndoTurn{}); });
    connect(items_.autoPlay, &QAction::triggered, this, [this] { game_.command(AutoPlay{}); });
    connect(items_.debugWindow, &QAction::triggered, this, [this] {
        items_.debugWindow->setChecked(!items_.debugWindow->isChecked());
        toggleDebugWindow();
    });
    connect(items_.savePicture, &QAction::triggered, this, &MainWindow::saveBoardPicture);
    connect(items_.print, &QAction::triggered, this, &MainWindow::printBoard);

    // Qt flips a checkable item's tick before the handler runs; the game decides what the setting
    // becomes (a redraw refused while busy changes nothing), and the ticks then show the settings.
    auto setting = [this](QAction* action, auto change) {
        connect(action, &QAction::triggered, this, [this, change] {
            change();
            syncTicks();
        });
    };
    setting(items_.moveNumbers, [this] { game_.command(SwitchMoveNumbers{}); });
    setting(items_.backgroundPicture, [this] { game_.command(SwitchBackground{}); });
    // Choosing a mode item again flips the mode, as the two items are each other's opposite.
    setting(items_.humanVsComputer, [this] {
        game_.command(SelectMode{items_.humanVsComputer->isChecked() ? Mode::HumanVsComputer : Mode::HumanVsHuman});
    });
    setting(items_.humanVsHuman, [this] {
        game_.command(SelectMode{items_.humanVsHuman->isChecked() ? Mode::HumanVsHuman : Mode::HumanVsComputer});
    });
    setting(items_.defensive, [this] { game_.command(SelectStyle{Style::Defensive}); });
    setting(items_.offensive, [this] { game_.command(SelectStyle{Style::Offensive}); });
    setting(items_.aggressive, [this] { game_.command(SelectStyle{Style::Aggressive}); });
    setting(items_.fastAlgorithm, [this] { game_.command(SelectAlgorithm{Algorithm::Fast}); });
    setting(items_.deepAlgorithm, [this] { game_.command(SelectAlgorithm{Algorithm::Deep}); });
    setting(items_.autoAlgorithm, [this] { game_.command(SelectAlgorithm{Algorithm::Auto}); });
    setting(items_.professionalRules,
            [this] { game_.command(SetProfessionalRules{items_.professionalRules->isChecked()}); });
}

void MainWindow::syncTicks() {
    const Settings& settings = game_.settings();
    items_.humanVsComputer->setChecked(settings.mode == Mode::HumanVsComputer);
    items_.humanVsHuman->setChecked(settings.mode == Mode::HumanVsHuman);
    items_.defensive->setChecked(settings.style == Style::Defensive);
    items_.offensive->setChecked(settings.style == Style::Offensive);
    items_.aggressive->setChecked(settings.style == Style::Aggressive);
    items_.fastAlgorithm->setChecked(settings.algorithm == Algorithm::Fast);
    items_.deepAlgorithm->setChecked(settings.algorithm == Algorithm::Deep);
    items_.autoAlgorithm->setChecked(settings.algorithm == Algorithm::Auto);
    items_.professionalRules->setChecked(settings.professionalRules);
    items_.backgroundPicture->setChecked(settings.background);
    items_.moveNumbers->setChecked(settings.moveNumbers);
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

    // Over the board, under the markers.
    winMarks_ = new WinMarks(QStringLiteral("外形框连五"), client);
    winMarks_->move(board_->pos());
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
    connect(clock_, &QTimer::timeout, this, [this] { game_.command(TickClock{}); });

    connect(board_, &Canvas::mouseMovedTo, this, &MainWindow::trackCursor);
    connect(board_, &Canvas::leftButtonReleased, this, &MainWindow::playCursorCell);
    connect(cursorLocator_, &MarkerBox::leftButtonReleased, this, &MainWindow::playCursorCell);
}

void MainWindow::trackCursor(QPoint position) {
    const int column = nearestLine(position.x());
    const int row = nearestLine(position.y());
    if (view_->placeCursor(column, row)) cursorCell_ = QPoint(column, row);
    positionLabel_->setText(QStringLiteral("当前位置：%1,%2").arg(column).arg(row));
}

void MainWindow::moveCursorBy(int dColumn, int dRow) {
    const int column = std::clamp(cursorCell_.x() + dColumn, 1, BOARD_SIZE);
    const int row = std::clamp(cursorCell_.y() + dRow, 1, BOARD_SIZE);
    if (view_->placeCursor(column, row)) cursorCell_ = QPoint(column, row);
    positionLabel_->setText(QStringLiteral("当前位置：%1,%2").arg(column).arg(row));
}

void MainWindow::playCursorCell() {
    game_.command(PlayCell{cursorCell_.x(), cursorCell_.y()});
}

// What the game tells: shown at once, in its order.

void MainWindow::newGameStarted() {
    board_->clear();
    // Its grid is drawn again below; on top of the old one it would thicken the smoothed edges.
    emptyBoard_->clear();
    if (game_.settings().background) {
        board_->setBackgroundPicture(view_->boardPicture());
        emptyBoard_->setBackgroundPicture(view_->boardPicture());
    }
    view_->drawBoardGrid(*board_);
    view_->drawBoardGrid(*emptyBoard_);
    view_->forgetStones();
    winMarks_->clear();
    if (view_->placeCursor(8, 8)) cursorCell_ = QPoint(8, 8);
    cursorLocator_->show();
    cursorLocator_->raise();
    lastMoveMarker_->hide();
    clockLabel_->setText(QStringLiteral("0秒"));
    clock_->start(1000);
    resetDebugWindowIfCreated();
}

void MainWindow::stonePlaced(const MoveRecord& move) {
    view_->drawStone(move);
}

void MainWindow::stonesTakenBack(int count) {
    view_->eraseStones(count);
    winMarks_->clear();
}

void MainWindow::lastMoveMarked(int column, int row) {
    view_->moveLastMoveMarker(column, row);
    lastMoveMarker_->show();
}

void MainWindow::moveCountChanged(int count) {
    moveCountLabel_->setText(QStringLiteral("总步数：") + QString::number(count));
}

void MainWindow::statusChanged(std::string_view text) {
    hintLabel_->setText(fromUtf8(text));
}

void MainWindow::message(std::string_view text) {
    showMessage(fromUtf8(text));
}

void MainWindow::showMessage(const QString& text) {
    // The player reads and closes the box with the ordinary arrow, also while the computer is busy.
    const bool busy = busyCursorShown_;
    if (busy) modalUi_.setBusyCursor(false);
    modal([&] { modalUi_.showMessage(this, MESSAGE_TITLE, text); });
    if (busy) modalUi_.setBusyCursor(true);
}

std::optional<std::string> MainWindow::askText(std::string_view prompt, std::string_view initialText) {
    const std::optional<QString> entered =
        modal([&] { return modalUi_.askText(this, MESSAGE_TITLE, fromUtf8(prompt), fromUtf8(initialText)); });
    if (!entered) return std::nullopt;
    // The number is read from the leading characters; others cannot be part of it.
    return entered->trimmed().toLatin1().toStdString();
}

void MainWindow::winMarked(std::span<const CellRun> runs) {
    winMarks_->add(runs);
}

void MainWindow::gameOver() {
    clock_->stop();
    view_->drawMoveNumbers(*board_, game_.moves());
}

void MainWindow::clockStopped() {
    clock_->stop();
}

void MainWindow::clockChanged(int seconds) {
    clockLabel_->setText(QString::number(seconds) + QStringLiteral("秒"));
}

void MainWindow::backgroundChanged(bool shown) {
    const QImage picture = shown ? view_->boardPicture() : QImage();
    board_->setBackgroundPicture(picture);
    emptyBoard_->setBackgroundPicture(picture);
    view_->drawBoardGrid(*board_);
    view_->drawBoardGrid(*emptyBoard_);
    view_->forgetStones();
    // The replay that follows marks the win again.
    winMarks_->clear();
}

void MainWindow::moveNumbersChanged(bool shown) {
    if (shown) {
        view_->drawMoveNumbers(*board_, game_.moves());
    } else {
        view_->forgetStones();
        winMarks_->clear();
    }
}

void MainWindow::busyChanged(bool busy) {
    modalUi_.setBusyCursor(busy);
    busyCursorShown_ = busy;
    // The next event processing of a search runs at once.
    if (busy) sinceEvents_.invalidate();
}

void MainWindow::pauseWithEvents(int milliseconds) {
    sinceEvents_.invalidate();
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    for (int step = 0; step < milliseconds / PAUSE_STEP_MS && !game_.stopping(); ++step) {
        QCoreApplication::processEvents();
        sleeper_(PAUSE_STEP_MS);
    }
}

void MainWindow::processPendingEvents() {
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= EVENT_INTERVAL_MS) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
}

void MainWindow::postFromWorker(std::function<void()> task) {
    // Queued to this window's thread; Qt drops it if the window is gone by then.
    QMetaObject::invokeMethod(
        this, [this, task = std::move(task)] { runPosted(task); }, Qt::QueuedConnection);
}

void MainWindow::runPosted(const std::function<void()>& task) {
    // The master's stone waits for the dialog the player is reading.
    if (openModals_ > 0)
        heldTasks_.push_back(task);
    else
        task();
}

void MainWindow::modalClosed() {
    if (--openModals_ > 0) return;
    for (std::function<void()>& task : std::exchange(heldTasks_, {})) postFromWorker(std::move(task));
}

void MainWindow::closed() {
    close();
}

void MainWindow::debugLine(std::string_view line) {
    // Lines nobody shows are not even converted.
    if (debugWindow_ && debugWindow_->isVisible()) appendDebugLine(fromUtf8(line));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    game_.command(Close{});
    if (game_.runState() != RunState::Closed) {
        // A reply or an auto-play run is on the stack below this handler: it unwinds first, then
        // the game tells closed() and the window closes for real.
        hide();
        event->ignore();
        return;
    }
    event->accept();
    destroyDebugWindow();
    QCoreApplication::quit();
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
            playCursorCell();
            break;
        case Qt::Key_Escape:
            game_.command(StopAutoPlay{});
            break;
        default:
            QMainWindow::keyPressEvent(event);
            return;
    }
    event->accept();
}

}  // namespace zorvik
