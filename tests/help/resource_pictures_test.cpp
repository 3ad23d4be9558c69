#include <QImage>
#include <QImageReader>
#include <QTest>

#include "resources/resources.h"

class ResourcePicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initResources(); }

    void picturesHaveTheirSizesAndFormats_data();
    void picturesHaveTheirSizesAndFormats();
    void stonesAreRoundWithTransparentCorners_data();
    void stonesAreRoundWithTransparentCorners();
    void boardIsLightGreyWithTheMagentaMottoAtTheBottom();
    void chartTileDrawsAGreenGridLine();
};

void ResourcePicturesTest::picturesHaveTheirSizesAndFormats_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("board") << ":/board.jpg" << QByteArray("jpeg") << QSize(512, 512) << false;
    QTest::newRow("black stone") << ":/black_stone.png" << QByteArray("png") << QSize(32, 32) << true;
    QTest::newRow("white stone") << ":/white_stone.png" << QByteArray("png") << QSize(32, 32) << true;
    QTest::newRow("chart tile") << ":/chart_tile.png" << QByteArray("png") << QSize(10, 10) << false;
}

void ResourcePicturesTest::picturesHaveTheirSizesAndFormats() {
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);

    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.hasAlphaChannel(), alpha);
}

void ResourcePicturesTest::stonesAreRoundWithTransparentCorners_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("gold");
    QTest::newRow("black") << ":/black_stone.png" << true;
    QTest::newRow("white") << ":/white_stone.png" << false;
}

void ResourcePicturesTest::stonesAreRoundWithTransparentCorners() {
    QFETCH(QString, path);
    QFETCH(bool, gold);
    const QImage stone = QImage(path).convertToFormat(QImage::Format_ARGB32);

    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31), QPoint(3, 3)})
        QCOMPARE(qAlpha(stone.pixel(corner)), 0);
    // The ball fills the square: opaque across its middle, out to the edges.
    for (QPoint inside : {QPoint(16, 16), QPoint(8, 16), QPoint(24, 16), QPoint(16, 1), QPoint(1, 16)})
        QVERIFY2(qAlpha(stone.pixel(inside)) > 200,
                 qPrintable(QStringLiteral("%1, %2").arg(inside.x()).arg(inside.y())));
    // Antialiased: a ring of partly transparent pixels all around the ball.
    int rim = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) rim += qAlpha(stone.pixel(x, y)) > 0 && qAlpha(stone.pixel(x, y)) < 255;
    QVERIFY2(rim > 40, QByteArray::number(rim));

    // Shaded: lit upper left, darker lower right; gold is yellow, silver nearly grey.
    const QColor lit = stone.pixelColor(11, 10);
    const QColor shaded = stone.pixelColor(23, 24);
    QVERIFY(lit.lightness() > shaded.lightness() + 40);
    const QColor body = stone.pixelColor(16, 16);
    if (gold) {
        QVERIFY(body.red() > body.blue() + 80);
    } else {
        QVERIFY(qAbs(body.red() - body.blue()) < 30);
    }
}

void ResourcePicturesTest::boardIsLightGreyWithTheMagentaMottoAtTheBottom() {
    const QImage board = QImage(QStringLiteral(":/board.jpg")).convertToFormat(QImage::Format_RGB32);
    qint64 total = 0;
    int magenta = 0;
    int magentaAbove = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const QColor c = board.pixelColor(x, y);
            const bool isMagenta = c.red() > 150 && c.blue() > 150 && c.green() < 110;
            if (y < 488) {
                total += c.lightness();
                QVERIFY2(c.saturation() < 60 || isMagenta, "the metal is grey");
                magentaAbove += isMagenta;
            } else {
                magenta += isMagenta;
            }
        }
    }
    const double meanLightness = double(total) / (512.0 * 488.0);
    QVERIFY2(meanLightness > 170 && meanLightness < 235, QByteArray::number(meanLightness));
    QCOMPARE(magentaAbove, 0);
    // 33 characters of text, a good number of strokes each.
    QVERIFY2(magenta > 1000, QByteArray::number(magenta));
}

void ResourcePicturesTest::chartTileDrawsAGreenGridLine() {
    const QImage tile = QImage(QStringLiteral(":/chart_tile.png")).convertToFormat(QImage::Format_RGB32);
    const QRgb green = qRgb(11, 153, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const QRgb expected = (x == 9 || y == 9) ? green : qRgb(0, 0, 0);
            QCOMPARE(tile.pixel(x, y), expected);
        }
    }
}

QTEST_GUILESS_MAIN(ResourcePicturesTest)
#include "resource_pictures_test.moc"
