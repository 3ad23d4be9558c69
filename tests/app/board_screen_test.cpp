// The board on screens of every device pixel ratio. The offscreen platform gets five screens
// side by side, of ratio 1, 1.25, 1.5, 2 and 3, and the window is moved between them as a player
// drags it from one monitor to another.
#include <QCryptographicHash>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "support/game_window.h"
#include "view/board_view.h"

using namespace zorvik;

namespace {
constexpr qreal RATIOS[] = {1, 1.25, 1.5, 2, 3};

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

// Moves the window onto the screen of that ratio and waits until it is there.
bool moveToRatio(QWidget& window, qreal ratio) {
    QScreen* screen = screenOfRatio(ratio);
    if (screen == nullptr) return false;
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    return QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; });
}

// What the board shows, at the pixels of its screen.
QImage screenOf(Canvas& board) {
    return board.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray sha256Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// The mean colour of a rectangle of the board, in board pixels, read from a picture of any ratio.
std::array<double, 3> meanColour(const QImage& image, const QRect& square, qreal ratio) {
    const QRect pixels(QPoint(qRound(square.left() * ratio), qRound(square.top() * ratio)),
                       QPoint(qRound((square.right() + 1) * ratio) - 1, qRound((square.bottom() + 1) * ratio) - 1));
    std::array<double, 3> sum{};
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    const double n = double(pixels.width()) * pixels.height();
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

// A game touching every kind of drawing: border and star cells, move numbers written and then
// covered, stones after the numbers, a stone taken back. Between moves the window may move.
void playTheFixedGame(GameWindow& game, const std::function<void(int)>& betweenMoves) {
    game.action("humanVsHuman").trigger();
    int step = 0;
    auto play = [&](int column, int row) {
        game.clickCell(column, row);
        betweenMoves(step++);
    };
    play(8, 8);
    play(1, 1);
    play(9, 8);
    game.action("moveNumbers").trigger();
    play(4, 4);
    play(15, 15);
    play(12, 12);
    game.action("undo").trigger();
    betweenMoves(step++);
    play(15, 1);
}
}  // namespace

class BoardScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), qsizetype(std::size(RATIOS))); }
    void cleanup() { QCOMPARE(leftOverWindows(), QStringList()); }

    void filesHoldTheSamePictureOnEveryScreen();
    void screenShowsThePictureAtItsOwnPixels_data();
    void screenShowsThePictureAtItsOwnPixels();
    void clickPlaysTheCellUnderThePointer_data();
    void clickPlaysTheCellUnderThePointer();
    void movingToAnotherScreenDrawsTheBoardAgain();
};

void BoardScreenTest::filesHoldTheSamePictureOnEveryScreen() {
    QTemporaryDir folder;
    // Without the board picture and numbers the bytes depend on nothing but the drawing: they are
    // the bytes this game has always saved.
    {
        GameWindow game;
        game.action("humanVsHuman").trigger();
        game.action("backgroundPicture").trigger();
        int step = 0;
        const auto nextScreen = [&] { QVERIFY(moveToRatio(*game, RATIOS[step++ % std::size(RATIOS)])); };
        for (auto [c, r] : {std::pair{8, 8}, {1, 1}, {15, 15}, {4, 4}, {9, 8}}) {
            game.clickCell(c, r);
            nextScreen();
        }
        game.action("undo").trigger();
        nextScreen();
        game.clickCell(15, 1);
        game.dialogs.answerSave(folder.filePath(QStringLiteral("plain.bmp")));
        game.action("savePicture").trigger();
    }
    QCOMPARE(sha256Of(folder.filePath(QStringLiteral("plain.bmp"))),
             QByteArray("876d616f49bfa8d654d9b0b97fba472a0f7eb1997b1653700bb7d49eeff89896"));

    // With both, the picture saved from a window that went from screen to screen is the one
    // saved from a window that stayed on the plain screen.
    for (const bool moving : {false, true}) {
        GameWindow game;
        playTheFixedGame(
            game, [&](int step) { QVERIFY(moveToRatio(*game, moving ? RATIOS[(step + 3) % std::size(RATIOS)] : 1)); });
        game.dialogs.answerSave(folder.filePath(moving ? QStringLiteral("moved.bmp") : QStringLiteral("stayed.bmp")));
        game.action("savePicture").trigger();
    }
    QCOMPARE(sha256Of(folder.filePath(QStringLiteral("moved.bmp"))),
             sha256Of(folder.filePath(QStringLiteral("stayed.bmp"))));
}

void BoardScreenTest::screenShowsThePictureAtItsOwnPixels_data() {
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : RATIOS)
        if (ratio != 1) QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
}

void BoardScreenTest::screenShowsThePictureAtItsOwnPixels() {
    QFETCH(qreal, ratio);
    GameWindow game;
    QVERIFY(moveToRatio(*game, ratio));
    playTheFixedGame(game, [](int) {});
    const QImage picture = game.board().picture().convertToFormat(QImage::Format_RGB32);
    const QImage screen = screenOf(game.board());
    const int side = int(std::ceil(BOARD_PIXELS * ratio));
    QCOMPARE(screen.size(), QSize(side, side));

    // The same board: every cell square holds on the screen the colours it holds in the picture.
    for (int c = 1; c <= BOARD_SIZE; ++c)
        for (int r = 1; r <= BOARD_SIZE; ++r) {
            const QRect square(cellSquareOrigin(c, r), QSize(CELL_PIXELS, CELL_PIXELS));
            const auto onScreen = meanColour(screen, square, ratio);
            const auto inPicture = meanColour(picture, square, 1);
            for (int k = 0; k < 3; ++k)
                QVERIFY2(std::abs(onScreen[k] - inPicture[k]) < 8,
                         qPrintable(QStringLiteral("cell %1,%2 channel %3: %4 against %5")
                                        .arg(c)
                                        .arg(r)
                                        .arg(k)
                                        .arg(onScreen[k])
                                        .arg(inPicture[k])));
        }

    // The stone taken back left the empty board's square, at the screen's pixels too.
    Canvas& emptyBoard = *game->findChild<Canvas*>(QStringLiteral("画板空棋盘"));
    const QRect undone(QPoint(qRound((32 * 12 - 16) * ratio), qRound((32 * 12 - 16) * ratio)),
                       QSize(qRound(32 * ratio), qRound(32 * ratio)));
    QCOMPARE(screen.copy(undone), emptyBoard.pictureAt(ratio).convertToFormat(QImage::Format_RGB32).copy(undone));

    // But not the picture with its pixels enlarged: the stones' rims are drawn for the screen's
    // pixels. Without the board picture and the numbers nothing else tells them apart.
    game.action("backgroundPicture").trigger();
    const QImage plainScreen = screenOf(game.board());
    const QImage enlarged =
        game.board().picture().scaled(plainScreen.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (auto [c, r] : {std::pair{1, 1}, {8, 8}, {15, 1}}) {
        const QRect square(QPoint(qRound((32 * c - 16) * ratio), qRound((32 * r - 16) * ratio)),
                           QSize(qRound(32 * ratio), qRound(32 * ratio)));
        int differing = 0;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                differing += plainScreen.pixel(x, y) != enlarged.pixel(x, y);
        QVERIFY2(differing > square.width() * square.height() / 4,
                 qPrintable(QStringLiteral("cell %1,%2: %3 pixels differ").arg(c).arg(r).arg(differing)));
    }

    // Drawn afresh for the screen, step by step since the board was cleared, it is the same again.
    QCOMPARE(game.board().pictureAt(ratio == 3 ? 2 : 3).isNull(), false);
    QCOMPARE(screenOf(game.board()), plainScreen);
}

void BoardScreenTest::clickPlaysTheCellUnderThePointer_data() {
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : RATIOS) QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
}

void BoardScreenTest::clickPlaysTheCellUnderThePointer() {
    QFETCH(qreal, ratio);
    GameWindow game;
    game.action("humanVsHuman").trigger();
    QVERIFY(moveToRatio(*game, ratio));
    const QImage empty = screenOf(game.board());
    // Anywhere within half a cell of an intersection plays it.
    const struct {
        QPoint pointer;
        int column;
        int row;
    } clicks[] = {{{32 * 8, 32 * 8}, 8, 8}, {{32 * 3 + 15, 32 * 12 - 16}, 3, 12}, {{32 * 15 - 16, 32 * 1 + 15}, 15, 1}};
    for (const auto& click : clicks) {
        QTest::mouseMove(&game.board(), click.pointer);
        QTest::mouseClick(&game.board(), Qt::LeftButton, Qt::NoModifier, click.pointer);
        QCOMPARE(game.moves().back(), (MoveRecord{click.column, click.row, game.moves().size() % 2 ? BLACK : WHITE}));
        // The stone is on the screen where its intersection is.
        const QPoint centre(qRound(32 * click.column * ratio), qRound(32 * click.row * ratio));
        const QPoint beside = centre + QPoint(qRound(6 * ratio), qRound(6 * ratio));
        QVERIFY(screenOf(game.board()).pixel(beside) != empty.pixel(beside));
    }
    QCOMPARE(game.moves().size(), std::size(clicks));
}

void BoardScreenTest::movingToAnotherScreenDrawsTheBoardAgain() {
    GameWindow game;
    QVERIFY(moveToRatio(*game, 1));
    playTheFixedGame(game, [](int) {});
    QCOMPARE(screenOf(game.board()), game.board().picture().convertToFormat(QImage::Format_RGB32));
    QVERIFY(moveToRatio(*game, 2));
    const QImage sharp = screenOf(game.board());
    QCOMPARE(sharp.size(), QSize(1024, 1024));
    QCOMPARE(sharp, game.board().pictureAt(2).convertToFormat(QImage::Format_RGB32));
    QVERIFY(moveToRatio(*game, 1));
    QCOMPARE(screenOf(game.board()), game.board().picture().convertToFormat(QImage::Format_RGB32));
}

int main(int argc, char** argv) {
    // Five screens side by side, described to the offscreen platform before the application starts.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    {
        QFile file(config);
        QByteArray screens;
        int x = 0;
        for (qreal ratio : RATIOS) {
            if (!screens.isEmpty()) screens += ',';
            screens += QStringLiteral(R"({"name":"%1","x":%2,"y":0,"width":2000,"height":1400,"dpr":%1})")
                           .arg(ratio)
                           .arg(x)
                           .toUtf8();
            x += 2000;
        }
        if (!file.open(QIODevice::WriteOnly) || file.write("{\"screens\":[" + screens + "]}") < 0) return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    BoardScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "board_screen_test.moc"
