// Draws the game's pictures and writes them into a folder (normally src/resources):
//   board.jpg        512 x 512 brushed-metal board with the motto along the bottom edge
//   black_stone.png  32 x 32 gold ball with alpha
//   white_stone.png  32 x 32 silver ball with alpha
//   chart_tile.png   10 x 10 grid tile of the debug chart
//   icon_N.png       the application icon, N x N for N = 16, 24, 32, 48, 64, 128, 256, with alpha
//
// Build and run from the repository root:
//   cmake -S tools -B build-tools && cmake --build build-tools -j2 --target make_resources
//   QT_QPA_PLATFORM=offscreen build-tools/make_resources src/resources
//
// The output is deterministic (fixed seed), so running it again changes nothing unless this file changed.
// The motto needs the WenQuanYi Micro Hei font (Debian package fonts-wqy-microhei).

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "view/stone_picture.h"

namespace {

constexpr int BOARD_SIZE = 512;
constexpr int STONE_SIZE = 32;
constexpr int TILE_SIZE = 10;
constexpr unsigned RANDOM_SEED = 20240608;
// The sizes of the hicolor icon theme that desktops ask for.
constexpr std::array ICON_SIZES{16, 24, 32, 48, 64, 128, 256};

const char* const MOTTO = "五子棋，国际赛事，起源中国，简单易学，增强思维，提高智力，有助修养";

// Horizontal running mean with wrap-around, the "brush" that drags noise into long streaks.
std::vector<float> blurRow(const std::vector<float>& row, int radius) {
    const int n = static_cast<int>(row.size());
    std::vector<float> out(n);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += row[(i + n) % n];
    for (int x = 0; x < n; ++x) {
        out[x] = sum / float(2 * radius + 1);
        sum += row[(x + radius + 1) % n] - row[(x - radius + n) % n];
    }
    return out;
}

QImage makeBoard() {
    std::mt19937 random(RANDOM_SEED);
    std::normal_distribution<float> noise(0.0f, 1.0f);

    QImage board(BOARD_SIZE, BOARD_SIZE, QImage::Format_RGB32);
    std::vector<float> previous(BOARD_SIZE, 0.0f);
    for (int y = 0; y < BOARD_SIZE; ++y) {
        // Fine streaks plus a few coarse ones, each row partly inheriting the row above so that the grain is
        // not a bar code but the soft, slightly wavy texture of a brushed sheet.
        std::vector<float> fine(BOARD_SIZE), coarse(BOARD_SIZE);
        for (int x = 0; x < BOARD_SIZE; ++x) {
            fine[x] = noise(random);
            coarse[x] = noise(random);
        }
        fine = blurRow(fine, 24);
        coarse = blurRow(blurRow(coarse, 90), 90);
        const float rowTone = noise(random) * 2.2f;
        for (int x = 0; x < BOARD_SIZE; ++x) {
            float grain = fine[x] * 22.0f + coarse[x] * 40.0f + rowTone;
            grain = 0.55f * grain + 0.45f * previous[x];
            previous[x] = grain;

            // Light falls from the upper left: a broad diagonal sheen and a gentle fall-off to the far corner.
            const float u = float(x) / BOARD_SIZE;
            const float v = float(y) / BOARD_SIZE;
            const float sheen = 14.0f * std::exp(-std::pow((u + v - 0.75f) / 0.35f, 2.0f));
            const float falloff = -10.0f * (u + v) / 2.0f;
            const float speck = noise(random) * 1.6f;

            const float tone = 206.0f + grain + sheen + falloff + speck;
            // A hint of blue in the shadows keeps the grey cool, like steel rather than concrete.
            const int r = std::clamp(int(std::lround(tone - 2.0f)), 0, 255);
            const int g = std::clamp(int(std::lround(tone)), 0, 255);
            const int b = std::clamp(int(std::lround(tone + 4.0f)), 0, 255);
            board.setPixel(x, y, qRgb(r, g, b));
        }
    }

    QPainter painter(&board);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(15);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    // The grid's border ends at pixel 487; the motto sits in the strip below it.
    const QRect strip(0, 489, BOARD_SIZE, 22);
    const QString motto = QString::fromUtf8(MOTTO);
    // A one-pixel light offset below the letters reads as engraving in the metal.
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawText(strip.translated(1, 1), Qt::AlignCenter, motto);
    painter.setPen(QColor(214, 0, 214));
    painter.drawText(strip, Qt::AlignCenter, motto);
    painter.end();
    return board;
}

QImage makeStone(const zorvik::MetalColours& c, int diameter = STONE_SIZE) {
    return zorvik::stonePicture(c, diameter, std::max(zorvik::STONE_RING_WIDTH, diameter / 64.0));
}

// The application icon: a gold stone on the middle intersection of a small steel board. Each size is laid
// out on its own pixel grid rather than scaled from a large picture: the grid lines and the board's edge fall
// on whole pixels, and the stone's diameter has the parity of the line width, so its centre is exactly on the
// middle line. That keeps the 16 and 24 pixel icons sharp.
QImage makeIcon(int size, const zorvik::MetalColours& gold) {
    const int margin = size / 32;
    const int line = size < 128 ? 1 : size / 64;
    // The board is shifted by its shadow's depth; the depth is chosen so that the board's width has the
    // parity of the lines, which keeps the middle line in the middle.
    int shadow = std::max(1, size / 64);
    if ((size - 2 * margin - shadow - line) % 2 != 0) ++shadow;
    const int side = size - 2 * margin - shadow;
    const int middle = margin + (side - line) / 2;  // first pixel of the middle line
    const int pitch = side * 36 / 100;
    int diameter = int(std::lround(side * 0.52));
    if ((diameter - line) % 2 != 0) --diameter;

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const qreal radius = std::max(1.5, side * 0.1);
    const QRectF board(margin, margin, side, side);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(board.translated(shadow, shadow), radius, radius);

    // Cool steel lit from the upper left, like the game's board.
    QLinearGradient steel(board.topLeft(), board.bottomRight());
    steel.setColorAt(0.0, QColor(238, 240, 246));
    steel.setColorAt(0.45, QColor(206, 208, 214));
    steel.setColorAt(1.0, QColor(160, 164, 174));
    painter.setBrush(steel);
    painter.drawRoundedRect(board, radius, radius);

    // Lines as whole-pixel rectangles without antialiasing: three each way, the outer ones half way between
    // the stone and the edge.
    QPainterPath inside;
    inside.addRoundedRect(board, radius, radius);
    painter.save();
    painter.setClipPath(inside);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(34, 36, 42);
    for (int k = -1; k <= 1; ++k) {
        const int at = middle + k * pitch;
        painter.fillRect(QRect(at, margin, line, side), ink);
        painter.fillRect(QRect(margin, at, side, line), ink);
    }
    painter.restore();

    // The edge: a stroke centred on the outermost pixels, so its straight parts are solid pixels.
    QPen edge(QColor(70, 74, 86), line);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    const qreal half = line / 2.0;
    painter.drawRoundedRect(board.adjusted(half, half, -half, -half), radius - half, radius - half);
    painter.setPen(Qt::NoPen);

    const qreal centre = middle + line / 2.0;
    const qreal stoneRadius = diameter / 2.0;
    if (size >= 32) {
        // A soft shadow to the lower right lifts the stone off the board.
        const QPointF fall(centre + diameter * 0.07, centre + diameter * 0.09);
        QRadialGradient shade(fall, stoneRadius * 1.08);
        shade.setColorAt(0.8, QColor(0, 0, 0, 90));
        shade.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.setBrush(shade);
        painter.drawEllipse(fall, stoneRadius * 1.08, stoneRadius * 1.08);
    }
    const int corner = int(centre - stoneRadius);
    painter.drawImage(QPoint(corner, corner), makeStone(gold, diameter));
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QImage makeChartTile() {
    QImage tile(TILE_SIZE, TILE_SIZE, QImage::Format_RGB32);
    tile.fill(Qt::black);
    const QRgb green = qRgb(11, 153, 0);
    for (int i = 0; i < TILE_SIZE; ++i) {
        tile.setPixel(TILE_SIZE - 1, i, green);
        tile.setPixel(i, TILE_SIZE - 1, green);
    }
    return tile;
}

bool save(const QImage& image, const QDir& folder, const char* name, const char* format, int quality = -1) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei"))) {
        std::fprintf(stderr, "the font WenQuanYi Micro Hei is missing (install fonts-wqy-microhei)\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    const zorvik::MetalColours gold = zorvik::goldMetal();
    const zorvik::MetalColours silver = zorvik::silverMetal();

    bool ok = save(makeBoard(), folder, "board.jpg", "JPEG", 92) &&
              save(makeStone(gold), folder, "black_stone.png", "PNG") &&
              save(makeStone(silver), folder, "white_stone.png", "PNG") &&
              save(makeChartTile(), folder, "chart_tile.png", "PNG");
    for (int size : ICON_SIZES) {
        const QByteArray name = "icon_" + QByteArray::number(size) + ".png";
        ok = ok && save(makeIcon(size, gold), folder, name.constData(), "PNG");
    }
    return ok ? 0 : 1;
}
