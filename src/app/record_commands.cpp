// Game records, the board picture and printing, as seen from the main window.
// A save that fails says why and leaves the old file as it was; a load reads and checks the
// whole file before it replaces the game on the board, and refuses it whole for any bad record.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>

#include "app/main_window.h"
#include "app/modal_ui.h"
#include "app/whole_files.h"
#include "game/bitmap_file.h"
#include "game/game_record.h"
#include "view/canvas.h"

namespace zorvik {

namespace {
const QString RECORD_FILTER = QStringLiteral("Zorvik五子棋棋局文件(*.gfv)");
const QString PICTURE_FILTER = QStringLiteral("Windows位图(*.bmp)");
const QString PRINT_JOB_NAME = QStringLiteral("未命名打印作业");
constexpr QRect PRINT_PLACE{150, 150, 512, 512};
// The board is meant for the pixels of an ordinary printer; Qt's PDF engine would otherwise
// place it at 1200 dots per inch, a tenth of its intended size.
constexpr int PDF_RESOLUTION = 300;

std::vector<uint8_t> bitmapOf(const QImage& canvasPicture) {
    const QImage picture = canvasPicture.convertToFormat(QImage::Format_RGB32);
    const auto* pixels = reinterpret_cast<const uint32_t*>(picture.constBits());
    const std::size_t stride = static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(uint32_t);
    const std::size_t count = stride * static_cast<std::size_t>(picture.height());
    return encodeBitmapFile({pixels, count}, picture.width(), picture.height(), stride);
}

// The moves of a record file, or why it cannot be loaded.
struct LoadedRecord {
    std::vector<MoveRecord> moves;
    QString failure;
};

QString recordFault(const DecodedRecord& decoded) {
    const MoveRecord& record = decoded.record;
    const auto number = static_cast<qulonglong>(decoded.recordNumber);
    switch (decoded.fault) {
        case RecordFault::OFF_THE_BOARD:
            return QStringLiteral("第%1条记录不在棋盘上：列%2，行%3，列和行都应在1到15之间")
                .arg(number)
                .arg(record.column)
                .arg(record.row);
        case RecordFault::UNKNOWN_COLOUR:
            return QStringLiteral("第%1条记录的棋子颜色是%2，应为-1（黑棋）或1（白棋）").arg(number).arg(record.colour);
        case RecordFault::TOO_MANY_RECORDS:
            return QStringLiteral("第%1条记录多余：一局棋最多%2步").arg(number).arg(MAX_RECORDED_MOVES);
        case RecordFault::NONE:
            break;
    }
    return {};
}

LoadedRecord readRecordFile(const QString& path) {
    // A real game fits in the first bytes; what lies beyond them only tells that there is more.
    const FileBytes file = readRegularFile(path, static_cast<qint64>(RECORD_FILE_READ_LIMIT));
    if (!file.failure.isEmpty()) return {{}, file.failure};
    // An empty record is what saving an empty game writes.
    if (file.bytes.isEmpty()) {
        if (QFileInfo(path).suffix().compare(QStringLiteral("gfv"), Qt::CaseInsensitive) == 0) return {};
        return {{}, QStringLiteral("文件是空的")};
    }
    const auto* data = reinterpret_cast<const uint8_t*>(file.bytes.constData());
    DecodedRecord decoded = decodeGameRecord({data, static_cast<std::size_t>(file.bytes.size())});
    if (decoded.fault != RecordFault::NONE) return {{}, recordFault(decoded)};
    if (decoded.moves.empty()) return {{}, QStringLiteral("文件中没有可以下的棋步，它不是棋局文件")};
    return {std::move(decoded.moves), {}};
}

QString withPath(const QString& text, const QString& path) {
    return text + QStringLiteral("。\r\n\r\n") + QDir::toNativeSeparators(path);
}
}  // namespace

QString MainWindow::firstDialogFolder() const {
    // An installed copy lives in a folder the player cannot write.
    if (QFileInfo(runDirectory_).isWritable()) return runDirectory_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void MainWindow::saveGameRecord() {
    const auto path = modal([&] {
        return modalUi_.saveFileName(this, {QStringLiteral("保存棋局对话框"), RECORD_FILTER, QStringLiteral("gfv"),
                                            firstDialogFolder(), lastSavedRecord_});
    });
    if (!path) return;
    lastSavedRecord_ = *path;
    if (const auto failure = writeWholeFile(*path, encodeGameRecord(game_.moves())))
        showMessage(withPath(QStringLiteral("棋局没有保存：") + *failure, *path));
}

std::optional<std::vector<MoveRecord>> MainWindow::chooseRecord() {
    const auto path = modal([&] {
        return modalUi_.openFileName(this, {QStringLiteral("载入棋局对话框"), RECORD_FILTER, QStringLiteral("gfv"),
                                            firstDialogFolder(), lastLoadedRecord_});
    });
    if (!path) return std::nullopt;
    lastLoadedRecord_ = *path;
    LoadedRecord loaded = readRecordFile(*path);
    if (!loaded.failure.isEmpty()) {
        showMessage(withPath(QStringLiteral("棋局没有载入：") + loaded.failure, *path));
        return std::nullopt;
    }
    return std::move(loaded.moves);
}

void MainWindow::saveBoardPicture() {
    const auto path = modal([&] {
        return modalUi_.saveFileName(this, {QStringLiteral("保存棋局图片对话框"), PICTURE_FILTER, QStringLiteral("bmp"),
                                            firstDialogFolder(), lastSavedPicture_});
    });
    if (!path) return;
    lastSavedPicture_ = *path;
    if (const auto failure = writeWholeFile(*path, bitmapOf(board_->picture())))
        showMessage(withPath(QStringLiteral("图片没有保存：") + *failure, *path));
}

void MainWindow::printBoard() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PRINT_JOB_NAME);
    if (!modal([&] { return modalUi_.choosePrinter(this, printer); })) return;
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setResolution(PDF_RESOLUTION);
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(QStringLiteral("棋局没有打印：无法开始打印作业。"));
        return;
    }
    // The board's pixels go to the page unchanged, never as a lossy copy.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const std::vector<uint8_t> bitmap = bitmapOf(board_->picture());
    const QImage picture = QImage::fromData(bitmap.data(), static_cast<int>(bitmap.size()), "BMP");
    painter.drawImage(PRINT_PLACE, picture);
    painter.end();
}

}  // namespace zorvik
