// The main window at start and after a reset: menu, ticks, labels, clock, board drawing.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "support/game_window.h"
#include "view/marker_box.h"

using namespace zorvik;

// Checks the main window from the outside, each case or data row on a GameWindow of its own, so
// that no ticks or moves carry over. The cases trigger menu actions, send keys and pointer moves
// or advance the clock by hand, then compare the game's state, the widgets found by object name
// and single pixels of the board picture. The expected geometry rests on one scale: cell (c, r) is
// centred on pixel (32c, 32r), with c and r from 1 to 15.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after the case's GameWindow has been destroyed, so the help windows it opened must be
    // gone by then as well.
    void cleanup() { QCOMPARE(leftOverWindows(), QStringList()); }

    void startState();
    void menuTextsShortcutsAndTicks();
    void hiddenDebugItemShortcutDoesNothing();
    void resetKeepsTicksAndRestartsClock();
    void modeItemsAlwaysSwitchMode();
    void styleAndAlgorithmKeepExactlyOneTick();
    void helpItemsOpenTheirOwnWindows();
    void cursorTrackingAndEdges_data();
    void cursorTrackingAndEdges();
    void boardDrawing_data();
    void boardDrawing();
    void clientAreaLayout();
};

void MainWindowTest::startState() {
    GameWindow game;
    QCOMPARE(game->windowTitle(), QStringLiteral("Zorvik五子棋人机对战--V1.08"));
    QCOMPARE(game.game().board().stoneCount(), 0);
    QCOMPARE(game.game().sideToMove(), BLACK);
    QCOMPARE(game.game().attackIndex(), 3.0);
    // The middle of the 15 by 15 board.
    QCOMPARE(game->cursorCell(), QPoint(8, 8));
    QCOMPARE(game.game().bounds(), EMPTY_BOUNDS);
    QCOMPARE(game.label("标签提示"), QStringLiteral("现在轮到您下棋了。"));
    // Empty until the pointer has moved over the board.
    QCOMPARE(game.label("标签位置"), QString());
    QCOMPARE(game.label("标签计时"), QStringLiteral("0秒"));
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：0"));
    auto* locator = game->findChild<MarkerBox*>(QStringLiteral("外形框鼠标定位"));
    auto* marker = game->findChild<MarkerBox*>(QStringLiteral("外形框上次棋子"));
    // isHidden() reports the widget's own state, while isVisible() would also be false whenever
    // its parent is not shown.
    QVERIFY(!locator->isHidden());
    QVERIFY(marker->isHidden());
    // The centre of (8, 8) is pixel 256. The box starts at 252 and is 9 wide, so it covers 252 to
    // 260 with the crossing exactly in its middle.
    QCOMPARE(locator->geometry(), QRect(32 * 8 - 4, 32 * 8 - 4, 9, 9));
    QCOMPARE(locator->fill(), QColor(255, 0, 0));
    QCOMPARE(marker->fill(), QColor(0, 255, 0));
    QVERIFY(game.clock().isActive());
    QCOMPARE(game.clock().interval(), 1000);
}

// One table drives two checks: first the order and completeness of the menus, then the properties
// of each action looked up by name. A new menu item therefore needs a row at its place in the
// menu.
void MainWindowTest::menuTextsShortcutsAndTicks() {
    GameWindow game;
    QStringList menus;
    for (QAction* menu : game->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, QStringList({"&Y.游戏", "&C.操作", "&X.选项", "&B.帮助"}));

    struct Row {
        const char* name;
        const char* text;
        QKeySequence shortcut;
        int ticked;  // -1: not tickable
    };
    const Row rows[] = {
        {"newGame", "&X.新局", QKeySequence("Ctrl+N"), -1},
        {"save", "&S.保存...", QKeySequence("Ctrl+S"), -1},
        {"load", "&O.载入...", QKeySequence("Ctrl+O"), -1},
        {"quit", "&T.退出", {}, -1},
        {"undo", "&H.悔棋一步", QKeySequence("Ctrl+Z"), -1},
        {"moveNumbers", "&X.显示棋序数字", QKeySequence("Ctrl+X"), 0},
        {"savePicture", "&B.保存当前棋局为图片...", {}, -1},
        {"print", "&P.打印棋局...", QKeySequence("Ctrl+P"), -1},
        {"autoPlay", "&A.自动下棋", QKeySequence("Ctrl+A"), -1},
        {"humanVsComputer", "人机对战", {}, 1},
        {"humanVsHuman", "人人对战", {}, 0},
        {"defensive", "防守型", {}, 0},
        {"offensive", "进攻型", {}, 1},
        {"aggressive", "冒进型", {}, 0},
        {"fastAlgorithm", "使用快速算法", {}, 1},
        {"deepAlgorithm", "使用深度算法", {}, 0},
        {"autoAlgorithm", "自动切换", {}, 0},
        {"masterAlgorithm", "使用大师算法", {}, 0},
        {"professionalRules", "使用专业规则", {}, 1},
        {"backgroundPicture", "&M.显示底图", QKeySequence("Ctrl+M"), 1},
        {"debugWindow", "&T.显示调试窗口...", QKeySequence("Ctrl+T"), 0},
        {"rulesHelp", "&G.五子棋及其规则简介...", QKeySequence("F1"), -1},
        {"termsHelp", "&S.五子棋术语介绍...", QKeySequence("F2"), -1},
        {"about", "&G.关于 Zorvik五子棋人机对战...", QKeySequence("F12"), -1},
    };
    // Every item of every menu is in the table, in menu order.
    QStringList shown;
    for (QAction* menu : game->menuBar()->actions())
        for (QAction* action : menu->menu()->actions()) {
            // A submenu is replaced by its entries, so its own title does not appear in the table.
            // Only one level of nesting is followed.
            if (action->menu() != nullptr)
                for (QAction* inner : action->menu()->actions()) shown << inner->text();
            else
                shown << action->text();
        }
    shown.removeAll(QString());  // separators
    QStringList listed;
    for (const Row& row : rows) listed << QString::fromUtf8(row.text);
    QCOMPARE(shown, listed);

    // The separator after auto play, the last entry of its menu, is drawn rather than collapsed, with
    // room below it so that it does not merge with the menu's bottom border.
    QMenu* operate = game->menuBar()->actions().at(1)->menu();
    QVERIFY(operate->actions().constLast()->isSeparator());
    // The menu has to be laid out before its entries have a real geometry. popup() returns at
    // once, where exec() would block the test.
    operate->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(operate));
    const QRect line = operate->actionGeometry(operate->actions().constLast());
    QVERIFY(line.height() > 0);
    // QRect::bottom() is the last row inside a rectangle, so the difference is the number of pixel
    // rows below the separator: at least 4.
    QCOMPARE_GE(operate->rect().bottom() - line.bottom(), 4);
    operate->close();

    for (const Row& row : rows) {
        QAction& action = game.action(row.name);
        QCOMPARE(action.text(), QString::fromUtf8(row.text));
        QCOMPARE(action.shortcut(), row.shortcut);
        QCOMPARE(action.isCheckable(), row.ticked >= 0);
        // Rows with -1 have no tick to compare.
        if (row.ticked >= 0) QCOMPARE(action.isChecked(), row.ticked == 1);
        // Through QByteArray the characters are compared; two plain const char pointers would
        // compare addresses.
        const bool hidden = QByteArray(row.name) == "debugWindow";
        // The debug item is hidden but still one of the menu's actions(), which is why it has a
        // row and was counted in the comparison above.
        QCOMPARE(action.isVisible(), !hidden);
        if (!hidden) QVERIFY(action.isEnabled());
    }
}

void MainWindowTest::hiddenDebugItemShortcutDoesNothing() {
    GameWindow game;
    // Shortcuts are matched only in the active window. Without this, the count of 0 below would
    // prove nothing about the hidden item.
    QVERIFY(game.activate());
    QAction& item = game.action("debugWindow");
    QSignalSpy triggered(&item, &QAction::triggered);
    QTest::keyClick(game.window.get(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 0);
    QVERIFY(!item.isChecked());
    // A shown item's shortcut works in the same place.
    QSignalSpy newGame(&game.action("newGame"), &QAction::triggered);
    // The counterpart that must fire: it shows that key events do reach the shortcuts of this
    // window.
    QTest::keyClick(game.window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(newGame.count(), 1);
}

void MainWindowTest::resetKeepsTicksAndRestartsClock() {
    GameWindow game;
    // Each of these moves a setting away from its start value, so a reset that restored the
    // defaults would be noticed. Professional rules start ticked, so triggering them switches them
    // off.
    game.action("humanVsHuman").trigger();
    game.action("aggressive").trigger();
    game.action("autoAlgorithm").trigger();
    game.action("professionalRules").trigger();
    game.tick();
    game.tick();
    QCOMPARE(game.label("标签计时"), QStringLiteral("2秒"));
    game.play({{8, 8}, {9, 9}});
    // Stopped by hand, so that the clock can only be active afterwards if the new game started it.
    game.clock().stop();

    game.action("newGame").trigger();
    QCOMPARE(game.label("标签计时"), QStringLiteral("0秒"));
    QVERIFY(game.clock().isActive());
    QCOMPARE(game.game().elapsedSeconds(), 0);
    QCOMPARE(game.game().moves().size(), size_t(0));
    // The index of the aggressive style chosen above, not the 3.0 of a new window.
    QCOMPARE(game.game().attackIndex(), 5.0);
    QVERIFY(game.action("humanVsHuman").isChecked() && !game.action("humanVsComputer").isChecked());
    QVERIFY(game.action("aggressive").isChecked() && game.action("autoAlgorithm").isChecked());
    QVERIFY(!game.action("professionalRules").isChecked());
    // Counting starts again from zero: one tick gives 1, where a kept count of 2 would give 3.
    game.tick();
    QCOMPARE(game.label("标签计时"), QStringLiteral("1秒"));
}

// Either item flips the mode, whichever of the two is ticked. From the start against the computer,
// the three triggers lead to human, computer and human again.
void MainWindowTest::modeItemsAlwaysSwitchMode() {
    GameWindow game;
    QAction& hvc = game.action("humanVsComputer");
    QAction& hvh = game.action("humanVsHuman");
    hvc.trigger();  // selecting the ticked item switches too
    QVERIFY(!hvc.isChecked() && hvh.isChecked());
    hvh.trigger();
    QVERIFY(hvc.isChecked() && !hvh.isChecked());
    hvh.trigger();
    QVERIFY(!hvc.isChecked() && hvh.isChecked());
}

void MainWindowTest::styleAndAlgorithmKeepExactlyOneTick() {
    GameWindow game;
    const char* styles[] = {"defensive", "offensive", "aggressive"};
    const double values[] = {1.0, 3.0, 5.0};
    // Style 0 comes twice in a row to show that choosing the ticked item does not untick it. The
    // list ends on 1, which leaves the index at 3.0 for the last check of this case.
    for (int i : {2, 0, 0, 1}) {
        game.action(styles[i]).trigger();
        QCOMPARE(game.game().attackIndex(), values[i]);
        // Looking at all the items after each choice shows that the old tick goes as the new one
        // comes.
        for (int j = 0; j < 3; ++j) QCOMPARE(game.action(styles[j]).isChecked(), i == j);
    }
    const char* algorithms[] = {"fastAlgorithm", "deepAlgorithm", "autoAlgorithm", "masterAlgorithm"};
    const Algorithm chosen[] = {Algorithm::Fast, Algorithm::Deep, Algorithm::Auto, Algorithm::Master};
    // Fast is ticked at start; choosing a ticked item keeps it ticked.
    for (int i : {0, 3, 3, 1, 2, 0}) {
        game.action(algorithms[i]).trigger();
        QCOMPARE(game.game().settings().algorithm, chosen[i]);
        for (int j = 0; j < 4; ++j) QCOMPARE(game.action(algorithms[j]).isChecked(), i == j);
    }
    QCOMPARE(game.game().attackIndex(), 3.0);  // algorithm items leave the index alone
}

void MainWindowTest::helpItemsOpenTheirOwnWindows() {
    GameWindow game;
    // The open windows by object name.
    const auto open = [] {
        QStringList names;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->objectName() != QStringLiteral("MainWindow"))
                names << widget->objectName();
        // topLevelWidgets() promises no order, so the names are sorted to be comparable.
        names.sort();
        return names;
    };
    game.action("termsHelp").trigger();
    QCOMPARE(open(), QStringList{QStringLiteral("TermsWindow")});
    game.action("rulesHelp").trigger();
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces. The terms window must still be open beside the new one.
    QCOMPARE(open(), (QStringList{QStringLiteral("RulesWindow"), QStringLiteral("TermsWindow")}));
    game.action("about").trigger();
    QCOMPARE(open(), (QStringList{QStringLiteral("AboutWindow"), QStringLiteral("RulesWindow"),
                                  QStringLiteral("TermsWindow")}));
}

// Each row gives a pointer position in board pixels, the label it must produce and the cell where
// the locator must end up. The label follows the pointer off the grid, to 0 or 16, but the locator
// then stays on (8, 8).
void MainWindowTest::cursorTrackingAndEdges_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QPoint>("cell");
    // The locator sits on (8, 8) after a new game; the pointer comes down beside it.
    QTest::newRow("intersection") << QPoint(224, 288) << "当前位置：7,9" << QPoint(7, 9);
    // 48 / 32 is 1.5 and goes to 2, while 47 / 32 is just under 1.5 and goes to 1.
    QTest::newRow("half rounds up") << QPoint(48, 47) << "当前位置：2,1" << QPoint(2, 1);
    // 15 / 32 rounds to 0, left of the first column, so the locator does not move.
    QTest::newRow("left margin") << QPoint(15, 100) << "当前位置：0,3" << QPoint(8, 8);
    // 500 / 32 is about 15.6 and rounds to 16, one row below the board.
    QTest::newRow("bottom margin") << QPoint(100, 500) << "当前位置：3,16" << QPoint(8, 8);
    // 495 is the last pixel that still rounds to 15; 496 / 32 would be 15.5 and give 16.
    QTest::newRow("far corner") << QPoint(495, 495) << "当前位置：15,15" << QPoint(15, 15);
}

void MainWindowTest::cursorTrackingAndEdges() {
    QFETCH(QPoint, pointer);
    QFETCH(QString, shown);
    QFETCH(QPoint, cell);
    GameWindow game;
    QTest::mouseMove(&game.board(), pointer);
    QCOMPARE(game.label("标签位置"), shown);
    QCOMPARE(game->cursorCell(), cell);
    auto* locator = game->findChild<MarkerBox*>(QStringLiteral("外形框鼠标定位"));
    // For the two margin rows this is still (252, 252), the place it has at the start.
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
    // The picture is ticked at start, so one trigger switches it off.
    if (!picture) game.action("backgroundPicture").trigger();
    const QImage& image = game.board().picture();
    const QRgb black = qRgb(0, 0, 0);
    // Grid lines from 32 to 480, one pixel wide.
    QCOMPARE(image.pixel(100, 64), black);
    QCOMPARE(image.pixel(64, 100), black);
    QCOMPARE(image.pixel(480, 300), black);
    QVERIFY(image.pixel(100, 65) != black);
    // The border covers pixels 23 to 25 and 485 to 487.
    for (int x : {23, 24, 25, 485, 486, 487}) QCOMPARE(image.pixel(x, 200), black);
    // The pixels on both sides of each band must differ, which pins the border to exactly three
    // pixels.
    QVERIFY(image.pixel(22, 200) != black && image.pixel(488, 200) != black);
    QVERIFY(image.pixel(26, 200) != black && image.pixel(484, 200) != black);
    // Star points are filled discs; other intersections are plain crossings.
    for (auto [c, r] : {std::pair{8, 8}, {4, 4}, {4, 12}, {12, 4}, {12, 12}}) {
        // Two pixels away from both lines, which are one pixel wide, so only a disc can blacken
        // these spots.
        QCOMPARE(image.pixel(32 * c + 2, 32 * r + 2), black);
        QCOMPARE(image.pixel(32 * c - 2, 32 * r + 2), black);
    }
    // The same offset at (6, 6), which is no star point, must stay clear.
    QVERIFY(image.pixel(32 * 6 + 2, 32 * 6 + 2) != black);
    // With the picture shown these colours depend on the image, so only the plain board is
    // checked: once in the margin outside the border and once between the grid lines.
    if (!picture) {
        QCOMPARE(image.pixel(5, 5), qRgb(192, 192, 192));
        QCOMPARE(image.pixel(40, 40), qRgb(192, 192, 192));
    }
}

void MainWindowTest::clientAreaLayout() {
    GameWindow game;
    // 16 steps of 32 pixels: the 15 lines run from 32 to 480, with a margin of one step on each
    // side.
    QCOMPARE(game.board().geometry(), QRect(0, 0, 512, 512));
    // The labels form a row just below the board, two pixels apart. The last one starts at 410 and
    // is 102 wide, so it ends level with the board's right edge at 512.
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
    // This hidden canvas must keep the size of the visible board, and the one checked last is one
    // cell, 32 by 32.
    auto* empty = game->findChild<Canvas*>(QStringLiteral("画板空棋盘"));
    QCOMPARE(empty->size(), QSize(512, 512));
    QVERIFY(empty->isHidden());
    QCOMPARE(game->findChild<Canvas*>(QStringLiteral("画板棋子背图"))->size(), QSize(32, 32));
}

// As the Q_OBJECT class lives in this .cpp file, the moc output is included below it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
