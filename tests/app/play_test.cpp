// Whole games through the window's own events, with the dialogs scripted.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "game/game_record.h"
#include "support/game_window.h"
#include "view/marker_box.h"
#include "view/win_marks.h"

using namespace zorvik;

namespace {
// A colour pattern that never puts three stones of one colour in a row, column or diagonal run
// longer than two, for filling a board without a five.
int32_t patternColour(int column, int row) {
    return ((column / 2) + row) % 2 == 0 ? BLACK : WHITE;
}

// 99 stones without a five, four white ones on row 15 (columns 1-4) among them. Loaded, they
// leave white to move.
std::vector<MoveRecord> ninetyNineMoves() {
    std::vector<MoveRecord> moves;
    for (int c = 1; c <= 4; ++c) moves.push_back({c, 15, WHITE});
    for (int r = 1; r <= 13 && moves.size() < 99; ++r)
        for (int c = 1; c <= 15 && moves.size() < 99; ++c) moves.push_back({c, r, patternColour(c, r)});
    return moves;
}

// Black's four on column 1 against white's four on column 9; black to move.
const std::vector<MoveRecord> BLACK_FOUR = {{1, 1, BLACK}, {9, 1, WHITE}, {1, 2, BLACK}, {9, 2, WHITE},
                                            {1, 3, BLACK}, {9, 3, WHITE}, {1, 4, BLACK}, {9, 4, WHITE}};
}  // namespace

class PlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QCOMPARE(leftOverWindows(), QStringList()); }

    void humanVsHumanGameToFive_data();
    void humanVsHumanGameToFive();
    void forbiddenMoveIsRefusedAndChangesNothing();
    void occupiedCellAndEndedGameIgnoreClicks();
    void aClickPlaysTheLocatorCellWhereverThePointerIs();
    void drawAtTheHundredthStoneComesBeforeAWin();
    void drawOnlyUnderProfessionalRules();
    void undoPaintsBackStarPointsAndBorder();
    void undoCountsByMode_data();
    void undoCountsByMode();
    void undoReopensAnEndedGameWithTheClockStopped();
    void moveNumbersOnAndOff();
    void backgroundSwitchMidGameAndAfterTheEnd();
    void colourZeroRecordIsRefused();
    void winningRunsAreLaidOverTheBoard();
    void keyboardMovesTheLocatorAndPlays();
};

void PlayTest::humanVsHumanGameToFive_data() {
    QTest::addColumn<bool>("blackWins");
    QTest::addColumn<QString>("text");
    QTest::newRow("black, diagonal") << true << QStringLiteral("黑棋胜！！");
    QTest::newRow("white, vertical") << false << QStringLiteral("白棋胜！！");
}

void PlayTest::humanVsHumanGameToFive() {
    QFETCH(bool, blackWins);
    QFETCH(QString, text);
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.dialogs.expectMessage();
    if (blackWins)
        game.play({{3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}});
    else
        game.play({{1, 1}, {9, 2}, {1, 3}, {9, 3}, {1, 5}, {9, 4}, {1, 7}, {9, 5}, {1, 9}, {9, 6}});
    QCOMPARE(game.dialogs.messageTexts(), QStringList{text});
    QCOMPARE(game.dialogs.shown().front().title, QStringLiteral("Zorvik五子棋人机对战"));
    QCOMPARE(game.label("标签提示"), text);
    QVERIFY(game.game().over());
    QCOMPARE(game.game().sideToMove(), blackWins ? BLACK : WHITE);
    QVERIFY(!game.clock().isActive());
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：%1").arg(blackWins ? 9 : 10));
}

void PlayTest::forbiddenMoveIsRefusedAndChangesNothing() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    // Black (6, 8) would make two open threes: column 6 and the diagonal through (4, 6).
    game.play({{6, 9}, {1, 1}, {6, 10}, {1, 3}, {5, 7}, {15, 15}, {4, 6}, {15, 13}});
    const std::vector<MoveRecord> moves = game.moves();
    const BoardGrid board = game.game().board();
    const QImage picture = game.board().picture();
    game.dialogs.expectMessage();
    game.clickCell(6, 8);
    QCOMPARE(game.label("标签提示"), QStringLiteral("五子棋规则：黑方双活三禁手。"));
    QCOMPARE(game.dialogs.messageTexts(),
             QStringList{QStringLiteral("五子棋规则：黑方双活三禁手。\r\n\r\n要了解五子棋规则，请点击菜单 "
                                        "[帮助>五子棋及其规则简介] 。")});
    QCOMPARE(game.moves(), moves);
    QCOMPARE(game.game().board(), board);
    QCOMPARE(game.game().sideToMove(), BLACK);
    QCOMPARE(game.board().picture(), picture);
    QVERIFY(game.clock().isActive());

    // Without the professional rules the same move is played.
    game.action("professionalRules").trigger();
    game.clickCell(6, 8);
    QCOMPARE(game.game().moves().size(), size_t(9));
}

void PlayTest::occupiedCellAndEndedGameIgnoreClicks() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{8, 8}, {8, 8}});
    QCOMPARE(game.game().moves().size(), size_t(1));
    game.load(
        {{1, 1, BLACK}, {9, 1, WHITE}, {1, 2, BLACK}, {9, 2, WHITE}, {1, 3, BLACK}, {9, 3, WHITE}, {1, 4, BLACK}});
    game.clickCell(10, 1);  // white
    game.dialogs.expectMessage();
    game.clickCell(1, 5);  // black: five
    QVERIFY(game.game().over());
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("黑棋胜！！")});
    game.dialogs.clearShown();
    game.clickCell(10, 10);
    QCOMPARE(game.game().moves().size(), size_t(9));
    QVERIFY(game.dialogs.shown().empty());
}

void PlayTest::aClickPlaysTheLocatorCellWhereverThePointerIs() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    // In the margin the pointer leaves the locator on (8, 8); the board takes the click.
    const QPoint margin(8, 300);
    QTest::mouseMove(&game.board(), margin);
    QCOMPARE(game.label("标签位置"), QStringLiteral("当前位置：0,9"));
    QTest::mousePress(&game.board(), Qt::LeftButton, Qt::NoModifier, margin);
    QTest::mouseRelease(&game.board(), Qt::LeftButton, Qt::NoModifier, margin);
    QCOMPARE(game.moves(), (std::vector<MoveRecord>{{8, 8, BLACK}}));
    // Released over the locator itself, the click plays its cell too.
    game.clickCell(3, 4);
    QCOMPARE(game.moves(), (std::vector<MoveRecord>{{8, 8, BLACK}, {3, 4, WHITE}}));
}

void PlayTest::drawAtTheHundredthStoneComesBeforeAWin() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.load(ninetyNineMoves());
    QVERIFY(!game.game().over());
    QCOMPARE(game.dialogs.messageTexts(), QStringList());
    game.dialogs.expectMessage();
    game.dialogs.expectMessage();
    game.clickCell(5, 15);  // white's fifth on row 15 is the hundredth stone
    QCOMPARE(game.dialogs.messageTexts(),
             QStringList({QStringLiteral("棋局结束，和棋。"), QStringLiteral("白棋胜！！")}));
    QCOMPARE(game.label("标签提示"), QStringLiteral("白棋胜！！"));
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：100"));
    QVERIFY(!game.clock().isActive());
}

void PlayTest::drawOnlyUnderProfessionalRules() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.action("professionalRules").trigger();
    std::vector<MoveRecord> moves = ninetyNineMoves();
    moves.push_back({15, 14, patternColour(15, 14)});
    game.load(moves);
    QCOMPARE(game.game().moves().size(), size_t(100));
    QVERIFY(!game.game().over());
    QCOMPARE(game.dialogs.messageTexts(), QStringList());

    // Turning the rules on afterwards does not end the game; a replay that passes move 100 does.
    game.action("professionalRules").trigger();
    QVERIFY(!game.game().over());
    game.dialogs.expectMessage();
    game.action("backgroundPicture").trigger();
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("棋局结束，和棋。")});
    QVERIFY(game.game().over());
}

void PlayTest::undoPaintsBackStarPointsAndBorder() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    const QImage empty = game.board().picture();
    // A star point, both corners (border and outer background), another star point.
    game.play({{2, 2}, {8, 8}, {1, 1}, {15, 15}, {4, 12}});
    for (int i = 0; i < 4; ++i) game.action("undo").trigger();
    QCOMPARE(game.game().moves().size(), size_t(1));
    game.action("undo").trigger();  // the last move always stays
    QCOMPARE(game.game().moves().size(), size_t(1));
    QCOMPARE(game.game().sideToMove(), WHITE);
    // Everything but the square of the remaining stone is exactly as on the empty board.
    const QImage now = game.board().picture();
    const QRect kept(2 * 32 - 16, 2 * 32 - 16, 32, 32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (!kept.contains(x, y) && now.pixel(x, y) != empty.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
}

void PlayTest::undoCountsByMode_data() {
    QTest::addColumn<bool>("againstComputer");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("left");
    QTest::newRow("computer, even") << true << 8 << 6;
    QTest::newRow("computer, odd") << true << 7 << 6;
    QTest::newRow("computer, two moves") << true << 2 << 2;
    QTest::newRow("two people") << false << 8 << 7;
    QTest::newRow("two people, one move") << false << 1 << 1;
}

void PlayTest::undoCountsByMode() {
    QFETCH(bool, againstComputer);
    QFETCH(int, moves);
    QFETCH(int, left);
    GameWindow game;
    if (!againstComputer) game.action("humanVsHuman").trigger();
    const std::pair<int, int> cells[] = {{8, 8}, {9, 9}, {3, 8}, {10, 2}, {12, 12}, {2, 14}, {5, 1}, {14, 6}};
    std::vector<MoveRecord> played;
    for (int i = 0; i < moves; ++i) played.push_back({cells[i].first, cells[i].second, i % 2 ? WHITE : BLACK});
    // The board as it looks with only the moves that stay.
    game.load(std::span(played).first(size_t(left)));
    const QImage expected = game.board().picture();
    game.load(played);
    const OccupiedBounds bounds = game.game().bounds();

    game.action("undo").trigger();
    const std::vector<MoveRecord> now = game.moves();
    QCOMPARE(int(now.size()), left);
    QCOMPARE(game.game().board().stoneCount(), left);
    QCOMPARE(game.board().picture(), expected);
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：%1").arg(left));
    QCOMPARE(game.game().sideToMove(), -now.back().colour);
    auto* marker = game->findChild<MarkerBox*>(QStringLiteral("外形框上次棋子"));
    QCOMPARE(marker->pos(), QPoint(32 * now.back().column - 7, 32 * now.back().row - 7));
    QCOMPARE(game.game().bounds(), bounds);  // never narrowed
}

void PlayTest::undoReopensAnEndedGameWithTheClockStopped() {
    GameWindow game;
    game.load(BLACK_FOUR);
    game.dialogs.expectMessage();
    game.clickCell(1, 5);
    QCOMPARE(game.label("标签提示"), QStringLiteral("你赢了，不错啊！！"));
    QCOMPARE(game.game().moves().size(), size_t(9));  // no reply after the end
    game.action("undo").trigger();                    // odd count against the computer: one move
    QCOMPARE(game.game().moves().size(), size_t(8));
    QVERIFY(!game.game().over());
    QCOMPARE(game.game().sideToMove(), BLACK);
    QVERIFY(!game.clock().isActive());
    QCOMPARE(game.label("标签提示"), QStringLiteral("你赢了，不错啊！！"));  // undo leaves the text
}

void PlayTest::moveNumbersOnAndOff() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {2, 6}, {4, 6}, {6, 6}, {8, 6}, {10, 6}});
    const QImage beforeLast = game.board().picture();
    game.clickCell(12, 6);
    const QImage plain = game.board().picture();
    const std::vector<MoveRecord> moves = game.moves();
    const BoardGrid board = game.game().board();
    QAction& numbers = game.action("moveNumbers");
    numbers.trigger();
    QVERIFY(numbers.isChecked());
    const QImage numbered = game.board().picture();
    // Ink is written on every stone: one digit from x = 32c - 6, two digits from x = 32c - 12.
    auto inkLeftOf = [&](int column, int row, int fromX) {
        for (int y = 32 * row - 13; y < 32 * row + 13; ++y)
            for (int x = 32 * column - 16; x < fromX; ++x)
                if (numbered.pixel(x, y) != plain.pixel(x, y)) return true;
        return false;
    };
    auto inked = [&](int column, int row) {
        for (int y = 32 * row - 16; y < 32 * row + 16; ++y)
            for (int x = 32 * column - 16; x < 32 * column + 16; ++x)
                if (numbered.pixel(x, y) != plain.pixel(x, y)) return true;
        return false;
    };
    for (const MoveRecord& m : moves) QVERIFY(inked(m.column, m.row));
    QVERIFY(!inkLeftOf(2, 2, 32 * 2 - 6));     // move 1
    QVERIFY(!inkLeftOf(12, 6, 32 * 12 - 12));  // move 12
    QVERIFY(inkLeftOf(12, 6, 32 * 12 - 6));    // move 12 starts further left than a single digit

    numbers.trigger();
    QVERIFY(!numbers.isChecked());
    QCOMPARE(game.moves(), moves);
    QCOMPARE(game.game().board(), board);
    QCOMPARE(game.game().sideToMove(), BLACK);
    // The stones drawn again over the numbers are taken back as before: undo paints the empty
    // board back where move 12 was.
    auto square = [](const QImage& picture, int column, int row) {
        return picture.copy(QRect(32 * column - 16, 32 * row - 16, 32, 32));
    };
    QVERIFY(square(game.board().picture(), 12, 6) != square(beforeLast, 12, 6));
    game.action("undo").trigger();
    QCOMPARE(square(game.board().picture(), 12, 6), square(beforeLast, 12, 6));
}

void PlayTest::backgroundSwitchMidGameAndAfterTheEnd() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{8, 8}, {9, 8}, {8, 9}});
    const std::vector<MoveRecord> moves = game.moves();
    const BoardGrid board = game.game().board();
    QAction& background = game.action("backgroundPicture");
    background.trigger();
    QVERIFY(!background.isChecked());
    QCOMPARE(game.moves(), moves);
    QCOMPARE(game.game().board(), board);
    QCOMPARE(game.game().sideToMove(), WHITE);
    // Patches are taken anew: undo now paints plain grey.
    game.action("undo").trigger();
    QCOMPARE(game.board().picture().pixel(8 * 32 + 8, 9 * 32 + 8), qRgb(192, 192, 192));
    QVERIFY(game.clock().isActive());

    game.load(BLACK_FOUR);
    game.dialogs.expectMessage();
    game.clickCell(1, 5);
    game.dialogs.expectMessage();
    background.trigger();
    QCOMPARE(game.dialogs.messageTexts(), QStringList({QStringLiteral("黑棋胜！！"), QStringLiteral("黑棋胜！！")}));
    QVERIFY(game.game().over());
    QVERIFY(background.isChecked());
}

void PlayTest::colourZeroRecordIsRefused() {
    // Only the game itself can still make a move of colour 0 (the core's tests); a file never does.
    GameWindow game;
    game.load({{8, 8, BLACK}});
    const QImage picture = game.board().picture();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("colour0.gfv"));
    const std::vector<MoveRecord> moves{{9, 9, WHITE}, {5, 3, EMPTY}};
    const std::vector<uint8_t> bytes = encodeGameRecord(moves);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    file.close();
    game.dialogs.answerOpen(path);
    game.dialogs.expectMessage();
    game.action("load").trigger();
    QCOMPARE(game.dialogs.messageTexts().size(), 1);
    QVERIFY(game.dialogs.messageTexts().front().startsWith(
        QStringLiteral("棋局没有载入：第2条记录的棋子颜色是0，应为-1（黑棋）或1（白棋）。")));
    QCOMPARE(game.moves(), (std::vector<MoveRecord>{{8, 8, BLACK}}));
    QCOMPARE(game.game().bounds(), (OccupiedBounds{8, 8, 8, 8}));
    QCOMPARE(game.board().picture(), picture);
    auto* marker = game->findChild<MarkerBox*>(QStringLiteral("外形框上次棋子"));
    QCOMPARE(marker->pos(), QPoint(8 * 32 - 7, 8 * 32 - 7));
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：1"));
}

namespace {
bool isMarkRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

int markRedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += isMarkRed(image.pixel(x, y));
    return count;
}
}  // namespace

void PlayTest::winningRunsAreLaidOverTheBoard() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    auto* marks = game->findChild<WinMarks*>(QStringLiteral("外形框连五"));
    QVERIFY(marks != nullptr);
    // Black's row 3 and column 7 each lack the cell (7, 3); white is out of the way.
    game.load({{3, 3, BLACK},
               {1, 9, WHITE},
               {4, 3, BLACK},
               {2, 9, WHITE},
               {5, 3, BLACK},
               {3, 9, WHITE},
               {6, 3, BLACK},
               {4, 9, WHITE},
               {7, 4, BLACK},
               {5, 10, WHITE},
               {7, 5, BLACK},
               {6, 10, WHITE},
               {7, 6, BLACK},
               {8, 10, WHITE},
               {7, 7, BLACK},
               {9, 10, WHITE}});
    QVERIFY(marks->isHidden());
    game.dialogs.expectMessage();
    game.clickCell(7, 3);
    const std::vector<CellRun> bothRuns{{3, 3, 7, 3}, {7, 3, 7, 7}};
    QVERIFY(marks->isVisible());
    QCOMPARE(marks->runs(), bothRuns);
    // The rings show round the stones of both runs, on the screen and never in the board's picture.
    const auto ringShown = [&](int column, int row) {
        return isMarkRed(game->centralWidget()->grab().toImage().pixel(32 * column, 32 * row - 15));
    };
    for (auto [c, r] : {std::pair{3, 3}, {5, 3}, {7, 3}, {7, 5}, {7, 7}}) QVERIFY(ringShown(c, r));
    QVERIFY(!ringShown(7, 8));
    QCOMPARE(markRedPixels(game.board().picture()), 0);

    game.action("undo").trigger();
    QVERIFY(marks->isHidden());
    QVERIFY(marks->runs().empty());
    QVERIFY(!ringShown(5, 3));

    // A replay that announces the win again marks it again; a new game takes it away.
    game.dialogs.expectMessage();
    game.clickCell(7, 3);
    game.dialogs.expectMessage();
    game.action("backgroundPicture").trigger();
    QCOMPARE(marks->runs(), bothRuns);
    QVERIFY(ringShown(5, 3));
    const std::vector<MoveRecord> won = game.moves();
    game.action("newGame").trigger();
    QVERIFY(marks->isHidden());
    game.load(won, 1);
    QCOMPARE(marks->runs(), bothRuns);
}

void PlayTest::keyboardMovesTheLocatorAndPlays() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    QVERIFY(game.activate());
    for (int i = 0; i < 9; ++i) QTest::keyClick(game.window.get(), Qt::Key_Left);
    QTest::keyClick(game.window.get(), Qt::Key_Up);
    QCOMPARE(game->cursorCell(), QPoint(1, 7));
    QCOMPARE(game.label("标签位置"), QStringLiteral("当前位置：1,7"));
    QTest::keyClick(game.window.get(), Qt::Key_Return);
    QTest::keyClick(game.window.get(), Qt::Key_Down);
    QTest::keyClick(game.window.get(), Qt::Key_Space);
    QCOMPARE(game.moves(), (std::vector<MoveRecord>{{1, 7, BLACK}, {1, 8, WHITE}}));
}

QTEST_MAIN(PlayTest)
#include "play_test.moc"
