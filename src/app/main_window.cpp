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

// A menu, a separator or an item. A setting's tick is its rule applied to the game's settings,
// shown again after each of its handlers; a toggle's handler keeps its own tick.
struct MainWindow::MenuRow {
    enum Kind { Menu, Submenu, SubmenuEnd, Separator, Command, Setting, Toggle };
    Kind kind;
    const char* name = "";
    const char* text = "";
    const char* shortcut = "";  // portable text
    bool (*ticked)(const Settings& settings) = nullptr;
    // Qt has flipped the tick of a setting or a toggle before it runs.
    void (*handler)(MainWindow& window, bool ticked) = nullptr;
    // Neither the item nor its shortcut is available to the user.
    bool hidden = false;
};

std::span<const MainWindow::MenuRow> MainWindow::menuRows() {
    using enum MenuRow::Kind;
    using W = MainWindow;
    using S = Settings;
    static constexpr MenuRow rows[] = {
        {Menu, "", "&Y.游戏"},
        {Command, "newGame", "&X.新局", "Ctrl+N", nullptr, [](W& w, bool) { w.game_.command(NewGame{}); }},
        {Command, "save", "&S.保存...", "Ctrl+S", nullptr, [](W& w, bool) { w.saveGameRecord(); }},
        {Command, "load", "&O.载入...", "Ctrl+O", nullptr, [](W& w, bool) { w.game_.command(LoadRecord{}); }},
        {Separator},
        {Command, "quit", "&T.退出", "", nullptr, [](W& w, bool) { w.close(); }},

        {Menu, "", "&C.操作"},
        {Command, "undo", "&H.悔棋一步", "Ctrl+Z", nullptr, [](W& w, bool) { w.game_.command(UndoTurn{}); }},
        {Setting, "moveNumbers", "&X.显示棋序数字", "Ctrl+X", [](const S& s) { return s.moveNumbers; },
         [](W& w, bool) { w.game_.command(SwitchMoveNumbers{}); }},
        {Command, "savePicture", "&B.保存当前棋局为图片...", "", nullptr, [](W& w, bool) { w.saveBoardPicture(); }},
        {Command, "print", "&P.打印棋局...", "Ctrl+P", nullptr, [](W& w, bool) { w.printBoard(); }},
        {Command, "autoPlay", "&A.自动下棋", "Ctrl+A", nullptr, [](W& w, bool) { w.game_.command(AutoPlay{}); }},
        {Separator},

        {Menu, "", "&X.选项"},
        // Choosing a mode item again flips the mode too: the two items are each other's opposite.
        {Setting, "humanVsComputer", "人机对战", "", [](const S& s) { return s.mode == Mode::HumanVsComputer; },
         [](W& w, bool ticked) { w.game_.command(SelectMode{ticked ? Mode::HumanVsComputer : Mode::HumanVsHuman}); }},
        {Setting, "humanVsHuman", "人人对战", "", [](const S& s) { return s.mode == Mode::HumanVsHuman; },
         [](W& w, bool ticked) { w.game_.command(SelectMode{ticked ? Mode::HumanVsHuman : Mode::HumanVsComputer}); }},
        {Separator},
        {Submenu, "", "电脑下棋风格"},
        {Setting, "defensive", "防守型", "", [](const S& s) { return s.style == Style::Defensive; },
         [](W& w, bool) { w.game_.command(SelectStyle{Style::Defensive}); }},
        {Setting, "offensive", "进攻型", "", [](const S& s) { return s.style == Style::Offensive; },
         [](W& w, bool) { w.game_.command(SelectStyle{Style::Offensive}); }},
        {Setting, "aggressive", "冒进型", "", [](const S& s) { return s.style == Style::Aggressive; },
         [](W& w, bool) { w.game_.command(SelectStyle{Style::Aggressive}); }},
        {Separator},
        {Setting, "fastAlgorithm", "使用快速算法", "", [](const S& s) { return s.algorithm == Algorithm::Fast; },
         [](W& w, bool) { w.game_.command(SelectAlgorithm{Algorithm::Fast}); }},
        {Setting, "deepAlgorithm", "使用深度算法", "", [](const S& s) { return s.algorithm == Algorithm::Deep; },
         [](W& w, bool) { w.game_.command(SelectAlgorithm{Algorithm::Deep}); }},
        {Setting, "autoAlgorithm", "自动切换", "", [](const S& s) { return s.algorithm == Algorithm::Auto; },
         [](W& w, bool) { w.game_.command(SelectAlgorithm{Algorithm::Auto}); }},
        {Setting, "masterAlgorithm", "使用大师算法", "", [](const S& s) { return s.algorithm == Algorithm::Master; },
         [](W& w, bool) { w.game_.command(SelectAlgorithm{Algorithm::Master}); }},
        {SubmenuEnd},
        {Separator},
        {Setting, "professionalRules", "使用专业规则", "", [](const S& s) { return s.professionalRules; },
         [](W& w, bool ticked) { w.game_.command(SetProfessionalRules{ticked}); }},
        {Separator},
        // The game refuses a redraw while busy; the tick then shows the setting it kept.
        {Setting, "backgroundPicture", "&M.显示底图", "Ctrl+M", [](const S& s) { return s.background; },
         [](W& w, bool) { w.game_.command(SwitchBackground{}); }},
        // Toggling the window flips the tick again, so it is first put back.
        {Toggle, "debugWindow", "&T.显示调试窗口...", "Ctrl+T", nullptr,
         [](W& w, bool ticked) {
             w.items_.debugWindow->setChecked(!ticked);
             w.toggleDebugWindow();
         },
         true},

        {Menu, "", "&B.帮助"},
        {Command, "rulesHelp", "&G.五子棋及其规则简介...", "F1", nullptr,
         [](W& w, bool) { w.helpWindows_->showRulesWindow(); }},
        {Command, "termsHelp", "&S.五子棋术语介绍...", "F2", nullptr,
         [](W& w, bool) { w.helpWindows_->showTermsWindow(); }},
        {Command, "about", "&G.关于 Zorvik五子棋人机对战...", "F12", nullptr,
         [](W& w, bool) { w.helpWindows_->showAboutWindow(); }},
    };
    return rows;
}

void MainWindow::buildMenu() {
    using enum MenuRow::Kind;
    const std::span<const MenuRow> rows = menuRows();
    QMenu* menu = nullptr;
    QMenu* outer = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        if (row.kind == Menu) {
            menu = menuBar()->addMenu(QString::fromUtf8(row.text));
        } else if (row.kind == Submenu) {
            outer = std::exchange(menu, menu->addMenu(QString::fromUtf8(row.text)));
        } else if (row.kind == SubmenuEnd) {
            menu = outer;
        } else if (row.kind == Separator) {
            // Qt would hide a separator at the end of a menu, and draw it on the menu's bottom border.
            if (i + 1 == rows.size() || rows[i + 1].kind == Menu) {
                menu->setSeparatorsCollapsible(false);
                menu->setContentsMargins(0, 0, 0, 6);
            }
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(QString::fromUtf8(row.text));
            action->setObjectName(QString::fromLatin1(row.name));
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::PortableText));
            action->setCheckable(row.kind != Command);
            if (row.ticked) action->setChecked(row.ticked(game_.settings()));
            if (row.hidden) action->setVisible(false);
            connect(action, &QAction::triggered, this, [this, &row, action] {
                row.handler(*this, action->isChecked());
                // The game decides what a setting becomes; the ticks show what it decided.
                if (row.kind == Setting) syncTicks();
            });
        }
    }
    items_.debugWindow = menuBar()->findChild<QAction*>(QStringLiteral("debugWindow"));
}

void MainWindow::syncTicks() {
    for (const MenuRow& row : menuRows()) {
        if (!row.ticked) continue;
        auto* action = menuBar()->findChild<QAction*>(QString::fromLatin1(row.name));
        action->setChecked(row.ticked(game_.settings()));
    }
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
