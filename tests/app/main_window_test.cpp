// The main window at start and after a reset: menu, ticks, labels, clock, board drawing.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "support/game_window.h"
#include "view/marker_box.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startState();
    void menuTextsShortcutsAndTicks();
    void hiddenDebugItemShortcutDoesNothing();
    void resetKeepsTicksAndRestartsClock();
    void modeItemsAlwaysSwitchMode();
    void styleAndAlgorithmKeepExactlyOneTick();
    void cursorTrackingAndEdges_data();
    void cursorTrackingAndEdges();
    void boardDrawing_data();
    void boardDrawing();
    void clientAreaLayout();
};

void MainWindowTest::startState() {
    GameWindow game;
    const GameState& state = game->state();
    QCOMPARE(game->windowTitle(), QStringLiteral("Zorvik五子棋人机对战--V1.08"));
    QCOMPARE(state.board.stoneCount(), 0);
    QCOMPARE(state.sideToMove, BLACK);
    QCOMPARE(state.attackIndex, 3.0);
    QCOMPARE(state.cursorCell, QPoint(8, 8));
    QCOMPARE(state.occupiedBounds, EMPTY_BOUNDS);
    QCOMPARE(game.label("标签提示"), QStringLiteral("现在轮到您下棋了。"));
    QCOMPARE(game.label("标签位置"), QString());
    QCOMPARE(game.label("标签计时"), QStringLiteral("0秒"));
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：0"));
    auto* locator = game->findChild<MarkerBox*>(QStringLiteral("外形框鼠标定位"));
    auto* marker = game->findChild<MarkerBox*>(QStringLiteral("外形框上次棋子"));
    QVERIFY(!locator->isHidden());
    QVERIFY(marker->isHidden());
    QCOMPARE(locator->geometry(), QRect(32 * 8 - 4, 32 * 8 - 4, 9, 9));
    QCOMPARE(locator->fill(), QColor(255, 0, 0));
    QCOMPARE(marker->fill(), QColor(0, 255, 0));
    auto* clock = game->findChild<QTimer*>(QStringLiteral("时钟"));
    QVERIFY(clock->isActive());
    QCOMPARE(clock->interval(), 1000);
}

void MainWindowTest::menuTextsShortcutsAndTicks() {
    GameWindow game;
    QStringList menus;
    for (QAction* menu : game->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, QStringList({"&Y.游戏", "&C.操作", "&X.选项", "&B.帮助"}));

    struct Row {
        const char* text;
        QKeySequence shortcut;
        int ticked;  // -1: not tickable
    };
    const Row rows[] = {
        {"&X.新局", QKeySequence("Ctrl+N"), -1},
        {"&S.保存...", QKeySequence("Ctrl+S"), -1},
        {"&O.载入...", QKeySequence("Ctrl+O"), -1},
        {"&T.退出", {}, -1},
        {"&H.悔棋一步", QKeySequence("Ctrl+Z"), -1},
        {"&X.显示棋序数字", QKeySequence("Ctrl+X"), 0},
        {"&B.保存当前棋局为图片...", {}, -1},
        {"&P.打印棋局...", QKeySequence("Ctrl+P"), -1},
        {"&A.自动下棋", QKeySequence("Ctrl+A"), -1},
        {"人机对战", {}, 1},
        {"人人对战", {}, 0},
        {"防守型", {}, 0},
        {"进攻型", {}, 1},
        {"冒进型", {}, 0},
        {"使用快速算法", {}, 1},
        {"使用深度算法", {}, 0},
        {"自动切换", {}, 0},
        {"使用专业规则", {}, 1},
        {"&M.显示底图", QKeySequence("Ctrl+M"), 1},
        {"&T.显示调试窗口...", QKeySequence("Ctrl+T"), 0},
        {"&G.五子棋及其规则简介...", QKeySequence("F1"), -1},
        {"&S.五子棋术语介绍...", QKeySequence("F2"), -1},
        {"&G.关于 Zorvik五子棋人机对战...", QKeySequence("F12"), -1},
    };
    for (const Row& row : rows) {
        QAction* action = game.item(row.text);
        QVERIFY2(action, row.text);
        QCOMPARE(action->shortcut(), row.shortcut);
        QCOMPARE(action->isCheckable(), row.ticked >= 0);
        if (row.ticked >= 0) QCOMPARE(action->isChecked(), row.ticked == 1);
        const bool hidden = QByteArray(row.text) == "&T.显示调试窗口...";
        QCOMPARE(action->isVisible(), !hidden);
        if (!hidden) QVERIFY(action->isEnabled());
    }
}

void MainWindowTest::hiddenDebugItemShortcutDoesNothing() {
    GameWindow game;
    game->show();
    game->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(game.window.get()));
    QAction* item = game.item("&T.显示调试窗口...");
    QSignalSpy triggered(item, &QAction::triggered);
    QTest::keyClick(game.window.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 0);
    QVERIFY(!item->isChecked());
    // A shown item's shortcut works in the same place.
    QSignalSpy newGame(game.item("&X.新局"), &QAction::triggered);
    QTest::keyClick(game.window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(newGame.count(), 1);
}

void MainWindowTest::resetKeepsTicksAndRestartsClock() {
    GameWindow game;
    game.item("人人对战")->trigger();
    game.item("冒进型")->trigger();
    game.item("自动切换")->trigger();
    game.item("使用专业规则")->trigger();
    game->tickClock();
    game->tickClock();
    QCOMPARE(game.label("标签计时"), QStringLiteral("2秒"));
    game.play({{8, 8}, {9, 9}});
    auto* clock = game->findChild<QTimer*>(QStringLiteral("时钟"));
    clock->stop();

    game.item("&X.新局")->trigger();
    QCOMPARE(game.label("标签计时"), QStringLiteral("0秒"));
    QVERIFY(clock->isActive());
    QCOMPARE(game->state().elapsedSeconds, 0);
    QCOMPARE(game->state().moveList.size(), size_t(0));
    QCOMPARE(game->state().attackIndex, 5.0);
    QVERIFY(game.item("人人对战")->isChecked() && !game.item("人机对战")->isChecked());
    QVERIFY(game.item("冒进型")->isChecked() && game.item("自动切换")->isChecked());
    QVERIFY(!game.item("使用专业规则")->isChecked());
    game->tickClock();
    QCOMPARE(game.label("标签计时"), QStringLiteral("1秒"));
}

void MainWindowTest::modeItemsAlwaysSwitchMode() {
    GameWindow game;
    QAction* hvc = game.item("人机对战");
    QAction* hvh = game.item("人人对战");
    hvc->trigger();  // selecting the ticked item switches too
    QVERIFY(!hvc->isChecked() && hvh->isChecked());
    hvh->trigger();
    QVERIFY(hvc->isChecked() && !hvh->isChecked());
    hvh->trigger();
    QVERIFY(!hvc->isChecked() && hvh->isChecked());
}

void MainWindowTest::styleAndAlgorithmKeepExactlyOneTick() {
    GameWindow game;
    const char* styles[] = {"防守型", "进攻型", "冒进型"};
    const double values[] = {1.0, 3.0, 5.0};
    for (int i : {2, 0, 0, 1}) {
        game.item(styles[i])->trigger();
        QCOMPARE(game->state().attackIndex, values[i]);
        for (int j = 0; j < 3; ++j) QCOMPARE(game.item(styles[j])->isChecked(), i == j);
    }
    const char* algorithms[] = {"使用快速算法", "使用深度算法", "自动切换"};
    for (int i : {1, 1, 2, 0}) {
        game.item(algorithms[i])->trigger();
        for (int j = 0; j < 3; ++j) QCOMPARE(game.item(algorithms[j])->isChecked(), i == j);
    }
    QCOMPARE(game->state().attackIndex, 3.0);  // algorithm items leave the index alone
}

void MainWindowTest::cursorTrackingAndEdges_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("centre") << QPoint(256, 256) << "当前位置：8,8" << QPoint(8, 8);
    QTest::newRow("half rounds up") << QPoint(48, 47) << "当前位置：2,1" << QPoint(2, 1);
    QTest::newRow("left margin") << QPoint(15, 100) << "当前位置：0,3" << QPoint(8, 8);
    QTest::newRow("bottom margin") << QPoint(100, 500) << "当前位置：3,16" << QPoint(8, 8);
    QTest::newRow("far corner") << QPoint(495, 495) << "当前位置：15,15" << QPoint(15, 15);
}

void MainWindowTest::cursorTrackingAndEdges() {
    QFETCH(QPoint, pointer);
    QFETCH(QString, shown);
    QFETCH(QPoint, cell);
    GameWindow game;
    QTest::mouseMove(&game.board(), pointer);
    game->trackCursor(pointer);
    QCOMPARE(game.label("标签位置"), shown);
    QCOMPARE(game->state().cursorCell, cell);
    auto* locator = game->findChild<MarkerBox*>(QStringLiteral("外形框鼠标定位"));
    QCOMPARE(locator->pos(), QPoint(32 * cell.x() - 4, 32 * cell.y() - 4));
}

void MainWindowTest::boardDrawing_data() {
    QTest::addColumn<bool>("picture");
    QTest::newRow("board picture") << true;
    QTest::newRow("plain") << false;
}

void MainWindowTest::boardDrawing() {
    QFETCH(bool, picture);
    GameWindow game;
    if (!picture) game.item("&M.显示底图")->trigger();
    const QImage& image = game.board().picture();
    const QRgb black = qRgb(0, 0, 0);
    // Grid lines from 32 to 480, one pixel wide.
    QCOMPARE(image.pixel(100, 64), black);
    QCOMPARE(image.pixel(64, 100), black);
    QCOMPARE(image.pixel(480, 300), black);
    QVERIFY(image.pixel(100, 65) != black);
    // The border covers pixels 23 to 25 and 485 to 487.
    for (int x : {23, 24, 25, 485, 486, 487}) QCOMPARE(image.pixel(x, 200), black);
    QVERIFY(image.pixel(22, 200) != black && image.pixel(488, 200) != black);
    QVERIFY(image.pixel(26, 200) != black && image.pixel(484, 200) != black);
    // Star points are filled discs; other intersections are plain crossings.
    for (auto [c, r] : {std::pair{8, 8}, {4, 4}, {4, 12}, {12, 4}, {12, 12}}) {
        QCOMPARE(image.pixel(32 * c + 2, 32 * r + 2), black);
        QCOMPARE(image.pixel(32 * c - 2, 32 * r + 2), black);
    }
    QVERIFY(image.pixel(32 * 6 + 2, 32 * 6 + 2) != black);
    if (!picture) {
        QCOMPARE(image.pixel(5, 5), qRgb(192, 192, 192));
        QCOMPARE(image.pixel(40, 40), qRgb(192, 192, 192));
    }
}

void MainWindowTest::clientAreaLayout() {
    GameWindow game;
    QCOMPARE(game.board().geometry(), QRect(0, 0, 512, 512));
    const QPair<const char*, QRect> labels[] = {{"标签提示", {1, 513, 228, 21}},
                                                {"标签位置", {231, 513, 111, 20}},
                                                {"标签计时", {344, 513, 64, 20}},
                                                {"标签棋步数", {410, 513, 102, 20}}};
    for (const auto& [name, place] : labels) {
        auto* label = game->findChild<QLabel*>(QString::fromUtf8(name));
        QCOMPARE(label->geometry(), place);
        QCOMPARE(label->frameShadow(), QFrame::Sunken);
    }
    QCOMPARE(game->minimumSize(), game->maximumSize());  // not resizable
    QVERIFY(!(game->windowFlags() & Qt::WindowMaximizeButtonHint));
    auto* empty = game->findChild<Canvas*>(QStringLiteral("画板空棋盘"));
    QCOMPARE(empty->size(), QSize(512, 512));
    QVERIFY(empty->isHidden());
    QCOMPARE(game->findChild<Canvas*>(QStringLiteral("画板棋子背图"))->size(), QSize(32, 32));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
