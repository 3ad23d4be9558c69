// Playing against the computer: the reply, the algorithm switch, auto play, the guards while
// the computer works, the game without a free cell, and quitting in the middle of a reply.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "debug/debug_window.h"
#include "support/game_window.h"

using namespace zorvik;

namespace {
const std::vector<MoveRecord> SCATTERED = {{1, 1, BLACK}, {15, 15, WHITE}, {1, 15, BLACK}, {15, 1, WHITE},
                                           {3, 8, BLACK}, {13, 8, WHITE},  {8, 3, BLACK},  {8, 13, WHITE},
                                           {5, 5, BLACK}, {11, 11, WHITE}, {5, 11, BLACK}, {11, 5, WHITE}};

// Runs the function once the computer has started working (from inside its event processing).
void duringComputation(std::function<void()> f) {
    QTimer::singleShot(0, std::move(f));
}

// Lets events run until the master has answered (or a few seconds have passed).
void waitForTheMaster(const GameWindow& game) {
    QTRY_VERIFY_WITH_TIMEOUT(game.game().runState() != RunState::Thinking, 5000);
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Every cell but the given ones, without a five anywhere.
std::vector<MoveRecord> boardFilledExcept(std::initializer_list<std::pair<int, int>> free) {
    std::vector<MoveRecord> moves;
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c)
            if (std::find(free.begin(), free.end(), std::pair{c, r}) == free.end())
                moves.push_back({c, r, ((c / 2) + r) % 2 ? WHITE : BLACK});
    return moves;
}

// White has four in a column, black four lone corner stones: black to move.
const std::vector<MoveRecord> WHITE_FOUR = {{5, 5, WHITE}, {5, 6, WHITE},  {5, 7, WHITE},  {5, 8, WHITE},
                                            {1, 1, BLACK}, {15, 1, BLACK}, {1, 15, BLACK}, {15, 15, BLACK}};

int deepLines(const DebugWindow& debug) {
    return int(debug.logText().count(QStringLiteral("棋步：")));
}
}  // namespace

class ComputerPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QCOMPARE(leftOverWindows(), QStringList()); }

    void replyFollowsAHumanMove();
    void workingStateAndGuards();
    void autoSwitchTakesTheDeepAlgorithmAfterThirteenMoves();
    void autoPlayAsksAndPlays_data();
    void autoPlayAsksAndPlays();
    void autoPlayNeedsAStoneAndStopsAtAWin();
    void autoPlayEndsForNewGameLoadAndEscape_data();
    void autoPlayEndsForNewGameLoadAndEscape();
    void resultMessagesShowTheArrowCursor();
    void noFreeCellEndsInADraw();
    void quittingInTheMiddleOfAReply();
    void masterThinksWhileTheWindowLives();
    void newGameAndQuitStopTheMaster();
    void masterAnswerWaitsForAnOpenDialog();
};

void ComputerPlayTest::replyFollowsAHumanMove() {
    GameWindow game;
    game.clickCell(8, 8);
    const std::vector<MoveRecord> moves = game.moves();
    QCOMPARE(moves.size(), size_t(2));
    QCOMPARE(moves[1].colour, WHITE);
    QCOMPARE(game.game().sideToMove(), BLACK);
    QVERIFY(!(game.game().runState() == RunState::Replying));
    QCOMPARE(game.label("标签提示"), QStringLiteral("现在轮到您下棋了。"));
    QCOMPARE(game.dialogs.busyCalls(), 2);
    QCOMPARE(game.dialogs.busyDepth(), 0);
    // The same seed gives the same game.
    GameWindow again;
    again.clickCell(8, 8);
    QCOMPARE(again.moves(), moves);
}

void ComputerPlayTest::workingStateAndGuards() {
    GameWindow game;
    game.play({{8, 8}});
    game.pressAt(7, 7);
    const std::vector<MoveRecord> before = game.moves();
    QString status;
    bool thinking = false;
    duringComputation([&] {
        const std::vector<MoveRecord> during = game.moves();
        status = game.label("标签提示");
        thinking = (game.game().runState() == RunState::Replying);
        QCOMPARE(game.dialogs.busyDepth(), 1);
        // None of these may touch the board the computer is reading.
        game.clickCell(3, 3);
        for (const char* name : {"undo", "newGame", "load", "backgroundPicture", "moveNumbers", "autoPlay"})
            game.action(name).trigger();
        QCOMPARE(game.moves(), during);
    });
    game.release();
    QCOMPARE(status, QStringLiteral("计算机正在思考中……"));
    QVERIFY(thinking);
    QCOMPARE(game.moves().size(), before.size() + 2);
    QVERIFY(game.action("backgroundPicture").isChecked());
    QVERIFY(!game.action("moveNumbers").isChecked());
    QVERIFY(game.dialogs.shown().size() == 0);
}

void ComputerPlayTest::autoSwitchTakesTheDeepAlgorithmAfterThirteenMoves() {
    GameWindow game;
    game.action("autoAlgorithm").trigger();
    game.action("debugWindow").trigger();  // show the log to see which algorithm answered
    DebugWindow* debug = game->debugWindow();
    QVERIFY(debug && debug->isVisible());
    game.load(SCATTERED);
    game.clickCell(8, 8);  // 13 moves: the fast algorithm
    QCOMPARE(game.game().moves().size(), size_t(14));
    QCOMPARE(deepLines(*debug), 0);
    game.clickCell(3, 12);  // 15 moves: the deep algorithm logs every candidate
    QCOMPARE(game.game().moves().size(), size_t(16));
    QVERIFY(deepLines(*debug) > 0);
}

void ComputerPlayTest::autoPlayAsksAndPlays_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<int>("played");
    QTest::newRow("cancel") << std::optional<QString>() << -1;
    QTest::newRow("zero") << std::optional<QString>("0") << 0;
    QTest::newRow("no number") << std::optional<QString>("abc") << 0;
    QTest::newRow("three") << std::optional<QString>("3") << 3;
    QTest::newRow("leading part") << std::optional<QString>("2.9x") << 2;
}

void ComputerPlayTest::autoPlayAsksAndPlays() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, played);
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.clickCell(8, 8);
    game.dialogs.answerText(answer);
    game.action("autoPlay").trigger();
    const ScriptedModalUi::Shown& asked = game.dialogs.shown().back();
    QCOMPARE(asked.kind, QStringLiteral("text"));
    QCOMPARE(asked.text, QStringLiteral("请指定要自动下棋的步数："));
    QCOMPARE(asked.initial, QStringLiteral("10"));
    QCOMPARE(asked.title, QStringLiteral("Zorvik五子棋人机对战"));
    QCOMPARE(int(game.game().moves().size()), 1 + std::max(played, 0));
    QVERIFY(!(game.game().runState() == RunState::AutoPlaying));
    QCOMPARE(game.label("标签提示"),
             played < 0 ? QStringLiteral("现在轮到您下棋了。") : QStringLiteral("自动下棋结束。"));
    QCOMPARE(game.dialogs.busyDepth(), 0);
    if (played > 0) QCOMPARE(game.game().moves().back().colour, played % 2 ? WHITE : BLACK);
}

void ComputerPlayTest::autoPlayNeedsAStoneAndStopsAtAWin() {
    GameWindow game;
    game.dialogs.expectMessage();
    game.action("autoPlay").trigger();
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("请先至少下一步棋子。")});
    QCOMPARE(game.dialogs.shown().size(), size_t(1));

    // White to move with an open four on the board: the first auto move wins and the run stops.
    game.action("humanVsHuman").trigger();
    game.load(WHITE_FOUR);
    game.clickCell(13, 3);  // black; now white to move
    game.dialogs.clearShown();
    game.dialogs.answerText(QStringLiteral("10"));
    game.dialogs.expectMessage();
    game.action("autoPlay").trigger();
    QCOMPARE(game.game().moves().size(), size_t(10));
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("白棋胜！！")});
    QCOMPARE(game.dialogs.shown().back().busyDepth, 0);  // the arrow over the message, not the hourglass
    QCOMPARE(game.label("标签提示"), QStringLiteral("自动下棋结束。"));
    QVERIFY(game.game().over());
}

void ComputerPlayTest::autoPlayEndsForNewGameLoadAndEscape_data() {
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("movesAfter");
    QTest::addColumn<QString>("status");
    QTest::newRow("new game") << QStringLiteral("newGame") << 0 << QStringLiteral("现在轮到您下棋了。");
    QTest::newRow("load") << QStringLiteral("load") << 2 << QStringLiteral("现在轮到您下棋了。");
    QTest::newRow("Escape") << QStringLiteral("escape") << 1 << QStringLiteral("自动下棋结束。");
}

void ComputerPlayTest::autoPlayEndsForNewGameLoadAndEscape() {
    QFETCH(QString, stop);
    QFETCH(int, movesAfter);
    QFETCH(QString, status);
    GameWindow game;
    game.action("humanVsHuman").trigger();
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("two.gfv"));
    {
        QFile file(record);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("0300000003000000ffffffff040000000400000001000000"));
    }
    game.clickCell(8, 8);
    game.dialogs.answerText(QStringLiteral("200"));
    if (stop == QLatin1String("load")) game.dialogs.answerOpen(record);
    // Chosen while the run lets window events run, before its first move.
    duringComputation([&] {
        QVERIFY((game.game().runState() == RunState::AutoPlaying));
        if (stop == QLatin1String("escape"))
            QTest::keyClick(game.window.get(), Qt::Key_Escape);
        else
            game.action(stop.toLatin1().constData()).trigger();
    });
    game.action("autoPlay").trigger();
    QVERIFY(!(game.game().runState() == RunState::AutoPlaying));
    QCOMPARE(int(game.game().moves().size()), movesAfter);
    QCOMPARE(game.label("标签提示"), status);
    QCOMPARE(game.dialogs.busyDepth(), 0);
    QCOMPARE(game.dialogs.unusedAnswers(), 0);
}

void ComputerPlayTest::resultMessagesShowTheArrowCursor() {
    GameWindow game;
    // Black's click lets the computer complete its four.
    game.load(WHITE_FOUR);
    game.dialogs.expectMessage();
    game.clickCell(13, 3);
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("计算机赢了，你还要努力呀！！")});
    QCOMPARE(game.dialogs.shown().back().busyDepth, 0);
    QCOMPARE(game.dialogs.busyDepth(), 0);
}

void ComputerPlayTest::noFreeCellEndsInADraw() {
    GameWindow game;
    game.action("professionalRules").trigger();
    game.action("humanVsHuman").trigger();
    game.load(boardFilledExcept({{15, 15}}));
    QVERIFY(!game.game().over());
    game.dialogs.expectMessage();
    game.clickCell(15, 15);  // the last free cell, no five
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("棋局结束，和棋。")});
    QCOMPARE(game.label("标签提示"), QStringLiteral("棋局结束，和棋。"));
    QVERIFY(!game.clock().isActive());

    // The computer's reply takes the last free cell: the board is full and the game a draw.
    GameWindow full;
    full.action("professionalRules").trigger();
    full.load(boardFilledExcept({{13, 15}, {15, 15}}));
    QCOMPARE(full.game().sideToMove(), WHITE);
    full.dialogs.expectMessage();
    full.clickCell(13, 15);
    QCOMPARE(full.game().moves().size(), size_t(225));
    QCOMPARE(full.game().board().at(15, 15), BLACK);
    QVERIFY(full.game().over());
    QCOMPARE(full.dialogs.messageTexts(), QStringList{QStringLiteral("棋局结束，和棋。")});
    QCOMPARE(full.label("标签提示"), QStringLiteral("棋局结束，和棋。"));
    QVERIFY(!(full.game().runState() == RunState::Replying));
    QVERIFY(!full.clock().isActive());

    // Auto play on a board without a free cell places nothing and declares the draw.
    full.load(boardFilledExcept({}));
    QVERIFY(!full.game().over());
    full.dialogs.clearShown();
    full.dialogs.answerText(QStringLiteral("1"));
    full.dialogs.expectMessage();
    full.action("autoPlay").trigger();
    QCOMPARE(full.game().moves().size(), size_t(225));
    QVERIFY(full.game().over());
    QCOMPARE(full.dialogs.messageTexts(), QStringList{QStringLiteral("棋局结束，和棋。")});
    QVERIFY(!(full.game().runState() == RunState::AutoPlaying));
    QVERIFY(!full.clock().isActive());
}

void ComputerPlayTest::quittingInTheMiddleOfAReply() {
    GameWindow game;
    game.action("deepAlgorithm").trigger();
    game.play({{8, 8}});
    game.pressAt(9, 9);
    duringComputation([&] { game.action("quit").trigger(); });
    game.release();
    // The search unwound without placing its stone, and the window closed after it.
    QCOMPARE(game.game().moves().size(), size_t(3));
    QVERIFY(!(game.game().runState() == RunState::Replying));
    QVERIFY(!game->isVisible());
    QCOMPARE(game.dialogs.busyDepth(), 0);
}

void ComputerPlayTest::masterThinksWhileTheWindowLives() {
    GameWindow game;
    game.action("masterAlgorithm").trigger();
    game.clickCell(8, 8);
    QCOMPARE(game.game().runState(), RunState::Thinking);
    QCOMPARE(game.label("标签提示"), QStringLiteral("计算机正在思考中……"));
    QCOMPARE(game.dialogs.busyDepth(), 1);

    // The board repaints, the locator follows the pointer, and clicks and undo do nothing.
    PaintCounter counter;
    game.board().installEventFilter(&counter);
    for (int i = 0; i < 5 && game.game().runState() == RunState::Thinking; ++i) {
        game.board().update();
        QTest::qWait(20);
    }
    if (game.game().runState() == RunState::Thinking) QVERIFY(counter.paints >= 3);
    game.pointAt(4, 12);
    QCOMPARE(game->cursorCell(), QPoint(4, 12));
    game.clickCell(4, 12);
    game.action("undo").trigger();
    QCOMPARE(game.moves().size(), size_t(1));

    waitForTheMaster(game);
    QCOMPARE(game.moves().size(), size_t(2));
    QCOMPARE(game.moves()[1].colour, WHITE);
    QCOMPARE(game.label("标签提示"), QStringLiteral("现在轮到您下棋了。"));
    QCOMPARE(game.dialogs.busyDepth(), 0);
}

void ComputerPlayTest::newGameAndQuitStopTheMaster() {
    GameWindow game;
    game.action("masterAlgorithm").trigger();
    game.clickCell(8, 8);
    QCOMPARE(game.game().runState(), RunState::Thinking);
    game.action("newGame").trigger();
    QCOMPARE(game.game().runState(), RunState::Idle);
    QVERIFY(game.moves().empty());
    QCOMPARE(game.dialogs.busyDepth(), 0);
    // Longer than the master thinks: no stone of the stopped search comes.
    QTest::qWait(int(MASTER_THINK_MS) + 300);
    QVERIFY(game.moves().empty());

    game.clickCell(8, 8);
    QCOMPARE(game.game().runState(), RunState::Thinking);
    game.action("quit").trigger();
    QVERIFY(!game->isVisible());
    QCOMPARE(game.game().runState(), RunState::Closed);
    QTest::qWait(int(MASTER_THINK_MS) + 300);
    QCOMPARE(game.moves().size(), size_t(1));
}

void ComputerPlayTest::masterAnswerWaitsForAnOpenDialog() {
    GameWindow game;
    game.action("masterAlgorithm").trigger();
    game.clickCell(8, 8);
    // The load dialog stays open past the master's think; it is cancelled, and the search goes on.
    bool heldWhileOpen = false;
    game.dialogs.answerOpen(std::nullopt, [&] {
        QTest::qWait(int(MASTER_THINK_MS) + 500);
        heldWhileOpen = game.moves().size() == 1;
    });
    game.action("load").trigger();
    QVERIFY(heldWhileOpen);
    waitForTheMaster(game);
    QCOMPARE(game.moves().size(), size_t(2));
}

QTEST_MAIN(ComputerPlayTest)
#include "computer_play_test.moc"
