// Saving and loading game records, the board picture and printing, through the menu.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include "game/game_record.h"
#include "support/game_window.h"

using namespace zorvik;

namespace {
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray record(int32_t column, int32_t row, int32_t colour) {
    QByteArray bytes;
    for (int32_t v : {column, row, colour})
        for (int i = 0; i < 4; ++i) bytes.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
    return bytes;
}

// The side of the drawn board in millimetres: the page's scale times the 512 units of the image.
double placedBoardMillimetres(const QByteArray& pdf) {
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        // qUncompress wants the expected size in front of the zlib data.
        QByteArray packed("\x00\x10\x00\x00", 4);
        packed += pdf.mid(begin, end - begin);
        const QByteArray content = qUncompress(packed);
        if (!content.contains(" Do")) continue;
        const QRegularExpression scale(QStringLiteral("([0-9.]+) 0 0 -[0-9.]+ [0-9.]+ [0-9.]+ cm"));
        const QRegularExpressionMatch pageScale = scale.match(QString::fromLatin1(content));
        if (!pageScale.hasMatch() || !content.contains("512 0 0 -512 0 512 cm")) return 0;
        return 512 * pageScale.captured(1).toDouble() * 25.4 / 72;
    }
    return 0;
}

quint32 le32(const QByteArray& bytes, int offset) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(bytes[offset + i]);
    return v;
}
}  // namespace

class RecordCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QCOMPARE(leftOverWindows(), QStringList()); }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void savesTheExactBytesWithTheDialogSettings();
    void roundTripOfAWonGameShowsItsMessageAgain();
    void savingAfterUndoAndAnEmptyGame();
    void badFilesLeaveTheGameAsItWas_data();
    void badFilesLeaveTheGameAsItWas();
    void drawAtTheHundredthRecordAndTheRecordsAfterIt();
    void tornLastRecordIsIgnored();
    void pipeSwappedInAfterTheChoiceIsRefusedWithoutWaiting();
    void failedSavesSayWhyAndKeepTheOldFile_data();
    void failedSavesSayWhyAndKeepTheOldFile();
    void inPlaceSaveWritesBackTheOldBytesOnFailure_data();
    void inPlaceSaveWritesBackTheOldBytesOnFailure();
    void firstDialogsOpenInTheDocumentsOfAnInstalledCopy();
    void pictureIsTheCanvasAsA24BitBitmap();
    void printingToPdfAndCancelling();

private:
    QString path(const char* name) const { return dir->filePath(QString::fromUtf8(name)); }
    QString folder() const { return dir->path(); }
    std::unique_ptr<QTemporaryDir> dir;
};

void RecordCommandsTest::savesTheExactBytesWithTheDialogSettings() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{8, 8}, {9, 7}});
    game.dialogs.answerSave(path("two.gfv"));
    game.action("save").trigger();
    const QByteArray expected = QByteArray::fromHex("0800000008000000ffffffff090000000700000001000000");
    QCOMPARE(readAll(path("two.gfv")), expected);
    const FileDialogOptions& first = game.dialogs.shown().back().file;
    QCOMPARE(first.name, QStringLiteral("保存棋局对话框"));
    QCOMPARE(first.filter, QStringLiteral("Zorvik五子棋棋局文件(*.gfv)"));
    QCOMPARE(first.defaultSuffix, QStringLiteral("gfv"));
    QCOMPARE(first.initialDirectory, game->runDirectory());
    QVERIFY(!first.initialDirectory.isEmpty());
    QCOMPARE(first.preselectedFile, QString());
    // The save dialog remembers its own last file; the load dialog its own.
    game.dialogs.answerSave(std::nullopt);
    game.action("save").trigger();
    QCOMPARE(game.dialogs.shown().back().file.preselectedFile, path("two.gfv"));
    game.dialogs.answerOpen(std::nullopt);
    game.action("load").trigger();
    QCOMPARE(game.dialogs.shown().back().file.name, QStringLiteral("载入棋局对话框"));
    QCOMPARE(game.dialogs.shown().back().file.preselectedFile, QString());
    QCOMPARE(game.game().moves().size(), size_t(2));  // cancelled: the game goes on
}

void RecordCommandsTest::roundTripOfAWonGameShowsItsMessageAgain() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.dialogs.expectMessage();
    game.play({{1, 1}, {9, 1}, {1, 2}, {9, 2}, {1, 3}, {9, 3}, {1, 4}, {9, 4}, {1, 5}});
    QVERIFY(game.game().over());
    const std::vector<MoveRecord> wonMoves = game.moves();
    const BoardGrid wonBoard = game.game().board();
    const int32_t wonSide = game.game().sideToMove();
    game.dialogs.answerSave(path("won.gfv"));
    game.action("save").trigger();
    QCOMPARE(readAll(path("won.gfv")).size(), 9 * 12);

    game.action("newGame").trigger();
    game.dialogs.clearShown();
    game.dialogs.answerOpen(path("won.gfv"));
    game.dialogs.expectMessage();
    game.action("load").trigger();
    QCOMPARE(game.moves(), wonMoves);
    QCOMPARE(game.game().board(), wonBoard);
    QCOMPARE(game.game().sideToMove(), wonSide);
    QVERIFY(game.game().over());
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("黑棋胜！！")});
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：9"));
}

void RecordCommandsTest::savingAfterUndoAndAnEmptyGame() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.dialogs.answerSave(path("empty.gfv"));
    game.action("save").trigger();
    QVERIFY(QFile::exists(path("empty.gfv")));
    QCOMPARE(readAll(path("empty.gfv")).size(), 0);

    game.play({{8, 8}, {9, 9}, {10, 10}});
    game.action("undo").trigger();
    game.dialogs.answerSave(path("undone.gfv"));
    game.action("save").trigger();
    QCOMPARE(readAll(path("undone.gfv")), record(8, 8, BLACK) + record(9, 9, WHITE));

    game.dialogs.answerOpen(path("empty.gfv"));
    game.action("load").trigger();
    QCOMPARE(game.game().moves().size(), size_t(0));
    QCOMPARE(game.label("标签棋步数"), QStringLiteral("总步数：0"));
}

void RecordCommandsTest::drawAtTheHundredthRecordAndTheRecordsAfterIt() {
    QByteArray bytes;
    int n = 0;
    for (int r = 1; r <= 15 && n < 102; ++r)
        for (int c = 1; c <= 15 && n < 102; ++c, ++n) bytes += record(c, r, ((c / 2) + r) % 2 ? WHITE : BLACK);
    writeAll(path("long.gfv"), bytes);
    GameWindow game;
    game.dialogs.answerOpen(path("long.gfv"));
    game.dialogs.expectMessage();
    game.action("load").trigger();
    QCOMPARE(game.dialogs.messageTexts(), QStringList{QStringLiteral("棋局结束，和棋。")});
    QCOMPARE(game.game().moves().size(), size_t(102));
    QVERIFY(game.game().over());
    QCOMPARE(game.label("标签提示"), QStringLiteral("棋局结束，和棋。"));
}

void RecordCommandsTest::tornLastRecordIsIgnored() {
    writeAll(path("torn.gfv"), record(8, 8, BLACK) + record(9, 9, WHITE) + record(3, 3, BLACK).left(7));
    GameWindow game;
    game.dialogs.answerOpen(path("torn.gfv"));
    game.action("load").trigger();
    QCOMPARE(game.moves(), (std::vector<MoveRecord>{{8, 8, BLACK}, {9, 9, WHITE}}));
    QCOMPARE(game.dialogs.messageTexts(), QStringList());
}

void RecordCommandsTest::pipeSwappedInAfterTheChoiceIsRefusedWithoutWaiting() {
    const QString target = path("swapped.gfv");
    const QByteArray fifoName = QFile::encodeName(target);
    writeAll(target, record(8, 8, BLACK));
    // Should the load wait on the pipe after all, a writer comes after a while and hands it a
    // record, so the test fails instead of hanging.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 100 && !done; ++i) QThread::msleep(50);
        if (done) return;
        const int fd = ::open(fifoName.constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) return;
        const QByteArray bytes = record(1, 1, WHITE);
        if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) qWarning("pipe write failed");
        ::close(fd);
    });

    GameWindow game;
    game.play({{8, 8}});
    const QImage picture = game.board().picture();
    game.dialogs.answerOpen(target, [&] {
        QVERIFY(QFile::remove(target));
        QCOMPARE(::mkfifo(fifoName.constData(), 0600), 0);
    });
    game.dialogs.expectMessage();
    game.action("load").trigger();
    done = true;
    writer.join();
    QCOMPARE(
        game.dialogs.messageTexts(),
        QStringList{QStringLiteral("棋局没有载入：这不是普通文件。\r\n\r\n%1").arg(QDir::toNativeSeparators(target))});
    QCOMPARE(game.moves().size(), size_t(2));
    QCOMPARE(game.board().picture(), picture);
}

void RecordCommandsTest::badFilesLeaveTheGameAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray none;
    QTest::newRow("missing") << "missing" << none << "文件不存在";
    QTest::newRow("folder") << "folder" << none << "这是一个文件夹";
    QTest::newRow("pipe") << "pipe" << none << "这不是普通文件";
    QTest::newRow("empty") << "empty" << none << "文件是空的";
    QTest::newRow("unreadable") << "unreadable" << none << "没有读取这个文件的权限";
    // Any bad record refuses the whole file, wherever it stands.
    const QByteArray two = record(8, 8, BLACK) + record(9, 9, WHITE);
    const QString offBoard = QStringLiteral("第%1条记录不在棋盘上：列%2，行%3，列和行都应在1到15之间");
    QTest::newRow("shorter than a record") << "bytes" << QByteArray(11, 1) << "文件中没有可以下的棋步，它不是棋局文件";
    QTest::newRow("bad first record") << "bytes" << record(3, 0, BLACK) + two << offBoard.arg(1).arg(3).arg(0);
    QTest::newRow("bad record in the middle")
        << "bytes" << two + record(16, 3, BLACK) + record(4, 4, WHITE) << offBoard.arg(3).arg(16).arg(3);
    QTest::newRow("bad record last") << "bytes" << two + record(4, 4, BLACK) + record(5, -7, WHITE)
                                     << offBoard.arg(4).arg(5).arg(-7);
    QTest::newRow("bad record before a torn tail")
        << "bytes" << two + record(0, 9, BLACK) + record(1, 1, WHITE).left(5) << offBoard.arg(3).arg(0).arg(9);
    QTest::newRow("colour 7") << "bytes" << two + record(5, 5, 7)
                              << "第3条记录的棋子颜色是7，应为-1（黑棋）或1（白棋）";
    QTest::newRow("10 MB of stones") << "bytes" << two.repeated(10 * 1024 * 1024 / 24)
                                     << "第226条记录多余：一局棋最多225步";
}

void RecordCommandsTest::badFilesLeaveTheGameAsItWas() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString target = path("bad.gfv");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("bad.gfv")));
    } else if (kind == QLatin1String("pipe")) {
        // Nothing ever writes into it: opening it for reading would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == QLatin1String("empty")) {
        target = path("empty.txt");
        writeAll(target, {});
    } else if (kind == QLatin1String("bytes")) {
        writeAll(target, bytes);
    } else if (kind == QLatin1String("unreadable")) {
        if (::geteuid() == 0) QSKIP("root reads every file");
        writeAll(target, record(8, 8, BLACK));
        QVERIFY(QFile::setPermissions(target, QFileDevice::WriteOwner));
    }

    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{8, 8}, {9, 9}});
    game.tick();
    const std::vector<MoveRecord> moves = game.moves();
    const QImage picture = game.board().picture();
    const QStringList labels{game.label("标签提示"), game.label("标签棋步数"), game.label("标签计时")};
    game.dialogs.answerOpen(target);
    game.dialogs.expectMessage();
    game.action("load").trigger();
    QCOMPARE(game.dialogs.messageTexts(),
             QStringList{QStringLiteral("棋局没有载入：%1。\r\n\r\n%2").arg(reason, QDir::toNativeSeparators(target))});
    QCOMPARE(game.moves(), moves);
    QCOMPARE(game.game().elapsedSeconds(), 1);
    QVERIFY(game.clock().isActive());
    QCOMPARE(game.board().picture(), picture);
    QCOMPARE((QStringList{game.label("标签提示"), game.label("标签棋步数"), game.label("标签计时")}), labels);
}

namespace {
// A small file system of the test's own, mounted over a folder: a full disk, or a read-only one.
// Mounting needs root; without it the test that needs one is skipped.
class ScratchFileSystem {
public:
    explicit ScratchFileSystem(QString folder, const QString& options = QStringLiteral("size=64k"))
        : folder_(std::move(folder)) {
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), options,
                                      QStringLiteral("tmpfs"), folder_}) == 0;
    }
    ~ScratchFileSystem() {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {folder_});
    }
    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_}) == 0;
    }
    // Writes a file until the disk takes no more.
    void fill() {
        QFile filler(folder_ + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QString folder_;
    bool mounted_ = false;
};
}  // namespace

void RecordCommandsTest::failedSavesSayWhyAndKeepTheOldFile_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in the way") << "folder in the way"
                                         << "taken.gfv"
                                         << "这个名称已是一个文件夹";
    QTest::newRow("no such folder") << "missing folder"
                                    << "no/such/x.gfv"
                                    << "文件夹“%1”不存在";
    QTest::newRow("no such folder, picture") << "missing folder"
                                             << "no/such/x.bmp"
                                             << "文件夹“%1”不存在";
    QTest::newRow("read-only disk") << "read-only"
                                    << "disk/old.gfv"
                                    << "没有在这个位置写入的权限";
    QTest::newRow("full disk") << "full"
                               << "disk/old.gfv"
                               << "磁盘空间不足";
    QTest::newRow("full disk, picture") << "full"
                                        << "disk/old.bmp"
                                        << "磁盘空间不足";
}

void RecordCommandsTest::failedSavesSayWhyAndKeepTheOldFile() {
    QFETCH(QString, place);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const QString target = dir->filePath(file);
    const QString targetFolder = QFileInfo(target).absolutePath();
    std::optional<ScratchFileSystem> disk;
    const QByteArray old("the old file");
    if (place == QLatin1String("folder in the way")) {
        QVERIFY(QDir(folder()).mkdir(file));
    } else if (place == QLatin1String("missing folder")) {
        reason = reason.arg(QDir::toNativeSeparators(targetFolder));
    } else {
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("disk")));
        disk.emplace(targetFolder);
        if (!disk->mounted()) QSKIP("mounting a small file system needs root");
        writeAll(target, old);
        if (place == QLatin1String("full"))
            disk->fill();
        else
            QVERIFY(disk->makeReadOnly());
    }
    const QStringList before = QDir(targetFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{8, 8}, {9, 9}});
    game.dialogs.answerSave(target);
    game.dialogs.expectMessage();
    game.action(file.endsWith(QLatin1String(".bmp")) ? "savePicture" : "save").trigger();
    const QString what =
        file.endsWith(QLatin1String(".bmp")) ? QStringLiteral("图片没有保存：") : QStringLiteral("棋局没有保存：");
    QCOMPARE(game.dialogs.messageTexts(),
             QStringList{what + reason + QStringLiteral("。\r\n\r\n") + QDir::toNativeSeparators(target)});
    QCOMPARE(game.moves().size(), size_t(2));
    if (disk) QCOMPARE(readAll(target), old);
    // No temporary file is left behind.
    QCOMPARE(QDir(targetFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

namespace {
// Lowers the largest file this process may write, for as long as it lives: a write past it fails
// with EFBIG, as on a disk that takes no more. The signal the kernel also sends is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return set_; }

private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
    bool set_ = false;
};
}  // namespace

void RecordCommandsTest::inPlaceSaveWritesBackTheOldBytesOnFailure_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fails");
    QTest::newRow("record") << "old.gfv" << false;
    QTest::newRow("picture") << "old.bmp" << false;
    QTest::newRow("record, file too large") << "old.gfv" << true;
    QTest::newRow("picture, file too large") << "old.bmp" << true;
}

void RecordCommandsTest::inPlaceSaveWritesBackTheOldBytesOnFailure() {
    QFETCH(QString, file);
    QFETCH(bool, fails);
    // A folder that takes no new file, holding a file that may be written: for root a small disk
    // with no free entry, for others a folder without write permission.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("full")));
    const QString target = path("full/") + file;
    const QByteArray old("the old file");
    std::optional<ScratchFileSystem> disk;
    if (::geteuid() == 0) {
        disk.emplace(path("full"), QStringLiteral("size=4m,nr_inodes=2"));
        if (!disk->mounted()) QSKIP("mounting a small file system needs root");
        writeAll(target, old);
    } else {
        writeAll(target, old);
        QVERIFY(QFile::setPermissions(path("full"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QVERIFY(!QFile(path("full/probe")).open(QIODevice::WriteOnly));

    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.play({{8, 8}, {9, 9}, {8, 9}, {9, 8}, {7, 7}, {10, 10}, {1, 1}, {15, 15}, {1, 15}});
    const bool picture = file.endsWith(QLatin1String(".bmp"));
    const std::vector<uint8_t> moves = encodeGameRecord(game.moves());
    const QByteArray expected(reinterpret_cast<const char*>(moves.data()), qsizetype(moves.size()));
    game.dialogs.answerSave(target);
    if (fails) game.dialogs.expectMessage();
    {
        // 100 bytes: more than the old file, less than nine moves or a picture.
        std::optional<FileSizeLimit> limit;
        if (fails) QVERIFY(limit.emplace(100).set());
        game.action(picture ? "savePicture" : "save").trigger();
    }
    if (fails) {
        const QString what = picture ? QStringLiteral("图片没有保存：") : QStringLiteral("棋局没有保存：");
        QCOMPARE(game.dialogs.messageTexts(),
                 QStringList{what + QStringLiteral("文件超出了系统允许的大小。文件原来的内容已经写回。\r\n\r\n") +
                             QDir::toNativeSeparators(target)});
        QCOMPARE(readAll(target), old);
    } else if (picture) {
        QCOMPARE(readAll(target).size(), 786486);
        QVERIFY(readAll(target).startsWith("BM"));
    } else {
        QCOMPARE(readAll(target), expected);
    }
    QCOMPARE(QDir(path("full")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{file});
    QFile::setPermissions(path("full"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void RecordCommandsTest::firstDialogsOpenInTheDocumentsOfAnInstalledCopy() {
    // An installed copy lives in a folder its player cannot write: a read-only disk stands in for it.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("installed")));
    ScratchFileSystem disk(path("installed"));
    if (!disk.mounted()) QSKIP("mounting a small file system needs root");
    QVERIFY(disk.makeReadOnly());
    GameWindow game;
    game->setRunDirectory(path("installed"));
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    game.dialogs.answerSave(std::nullopt);
    game.action("save").trigger();
    game.dialogs.answerOpen(std::nullopt);
    game.action("load").trigger();
    game.dialogs.answerSave(std::nullopt);
    game.action("savePicture").trigger();
    for (const ScriptedModalUi::Shown& dialog : game.dialogs.shown()) QCOMPARE(dialog.file.initialDirectory, documents);
    // A folder the player can write keeps the dialogs where the program is.
    game->setRunDirectory(folder());
    game.dialogs.answerOpen(std::nullopt);
    game.action("load").trigger();
    QCOMPARE(game.dialogs.shown().back().file.initialDirectory, folder());
}

void RecordCommandsTest::pictureIsTheCanvasAsA24BitBitmap() {
    GameWindow game;
    game.action("humanVsHuman").trigger();
    game.dialogs.expectMessage();
    game.play({{1, 1}, {9, 1}, {1, 2}, {9, 2}, {1, 3}, {9, 3}, {1, 4}, {9, 4}, {1, 5}});  // ends with numbers
    game.dialogs.answerSave(path("board.bmp"));
    game.action("savePicture").trigger();
    const FileDialogOptions& options = game.dialogs.shown().back().file;
    QCOMPARE(options.name, QStringLiteral("保存棋局图片对话框"));
    QCOMPARE(options.filter, QStringLiteral("Windows位图(*.bmp)"));
    QCOMPARE(options.defaultSuffix, QStringLiteral("bmp"));

    const QByteArray bytes = readAll(path("board.bmp"));
    QCOMPARE(bytes.size(), 786486);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    const std::pair<int, quint32> fields[] = {{2, 786486},  {10, 54}, {14, 40}, {18, 512}, {22, 512}, {30, 0},
                                              {34, 786432}, {38, 0},  {42, 0},  {46, 0},   {50, 0}};
    for (auto [offset, value] : fields) QCOMPARE(le32(bytes, offset), value);
    QCOMPARE(le32(bytes, 26), quint32(1 | (24 << 16)));  // planes 1, 24 bits per pixel

    const QImage canvas = game.board().picture();
    // The first stored row is the bottom row of the board, blue first.
    const QRgb bottomLeft = canvas.pixel(0, 511);
    QCOMPARE(quint8(bytes[54]), quint8(qBlue(bottomLeft)));
    QCOMPARE(quint8(bytes[56]), quint8(qRed(bottomLeft)));
    const QImage decoded = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded, canvas.convertToFormat(QImage::Format_RGB32));
}

void RecordCommandsTest::printingToPdfAndCancelling() {
    GameWindow game;
    game.play({{8, 8}});
    game.dialogs.answerPrint(std::nullopt);
    game.action("print").trigger();
    game.dialogs.answerPrint(path("board.pdf"));
    game.action("print").trigger();
    const QByteArray pdf = readAll(path("board.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("/Title (\xfe\xff"));  // the document carries the job name
    // The board's pixels are stored lossless and placed at 512 printer pixels of 300 dpi.
    QVERIFY(pdf.contains("/Subtype /Image\n/Width 512\n/Height 512"));
    QVERIFY(!pdf.contains("/DCTDecode"));
    QCOMPARE(qRound(placedBoardMillimetres(pdf) * 10), 433);
    QCOMPARE(game.dialogs.unusedAnswers(), 0);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"board.pdf"});
}

QTEST_MAIN(RecordCommandsTest)
#include "record_commands_test.moc"
