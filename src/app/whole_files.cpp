#include "app/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace zorvik {

namespace {

// An old file larger than this is not held in memory to be written over in place.
constexpr qint64 MAX_KEPT_BYTES = 64 * 1024 * 1024;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens without waiting: a pipe without a writer, or a device, would otherwise hold the window.
int openWithoutWaiting(const QString& path, int flags) {
    int fd;
    do fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Up to limit bytes from offset 0; false on a read error.
bool readFrom(int fd, qint64 limit, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(limit));
    qint64 done = 0;
    while (done < limit) {
        const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(limit - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += n;
    }
    bytes.resize(static_cast<qsizetype>(done));
    return true;
}

// The whole of bytes from offset 0, then the file cut to their length and put on the disk.
bool writeOver(int fd, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, static_cast<size_t>(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

bool enoughSpace(const QString& folder, qint64 bytes) {
    const QStorageInfo storage(folder);
    return !storage.isValid() || storage.bytesAvailable() >= bytes;
}

// Why a file could not be written, as the player should read it.
QString writeFailure(const QFileInfo& target, qint64 bytes) {
    const QFileInfo folder(target.absolutePath());
    if (!folder.isWritable() && (!target.exists() || !target.isWritable()))
        return QStringLiteral("没有在这个位置写入的权限");
    if (target.exists() && !target.isWritable()) return QStringLiteral("文件是只读的");
    if (!enoughSpace(folder.absoluteFilePath(), bytes)) return QStringLiteral("磁盘空间不足");
    return QStringLiteral("系统拒绝写入这个文件");
}

QString failedWriteReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘空间不足");
        case EFBIG:
            return QStringLiteral("文件超出了系统允许的大小");
        case EIO:
            return QStringLiteral("写入磁盘时出错");
        default:
            return QStringLiteral("系统拒绝写入这个文件");
    }
}

// The folder takes no new file: the bytes go over the file itself, and its old bytes are held
// so that any failure puts them back.
std::optional<QString> writeInPlace(const QString& path, const std::vector<uint8_t>& bytes) {
    const QFileInfo target(path);
    const auto size = static_cast<qint64>(bytes.size());
    const Descriptor file(openWithoutWaiting(path, O_RDWR));
    if (!file.valid()) return writeFailure(target, size);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return writeFailure(target, size);
    if (!S_ISREG(status.st_mode)) return QStringLiteral("这个名称不是普通文件");
    if (status.st_size > MAX_KEPT_BYTES)
        return QStringLiteral("这个文件夹不能新建文件，而原来的文件太大，不能先留下它的副本再写入");
    QByteArray old;
    if (!readFrom(file.get(), status.st_size, old) || old.size() != status.st_size)
        return QStringLiteral("无法读取原来的文件以留下副本");
    if (size > old.size() && !enoughSpace(target.absolutePath(), size - old.size()))
        return QStringLiteral("磁盘空间不足");

    if (writeOver(file.get(), reinterpret_cast<const char*>(bytes.data()), size)) return std::nullopt;
    const QString reason = failedWriteReason(errno);
    if (writeOver(file.get(), old.constData(), old.size())) return reason + QStringLiteral("。文件原来的内容已经写回");
    return reason + QStringLiteral("。文件原来的内容也没能写回，这个文件现在不完整");
}

}  // namespace

FileBytes readRegularFile(const QString& path, qint64 limit) {
    const Descriptor file(openWithoutWaiting(path, O_RDONLY));
    if (!file.valid()) {
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                return {{}, QStringLiteral("文件不存在")};
            case EACCES:
            case EPERM:
                return {{}, QStringLiteral("没有读取这个文件的权限")};
            default:
                return {{}, QStringLiteral("无法打开文件")};
        }
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return {{}, QStringLiteral("无法打开文件")};
    if (S_ISDIR(status.st_mode)) return {{}, QStringLiteral("这是一个文件夹")};
    if (!S_ISREG(status.st_mode)) return {{}, QStringLiteral("这不是普通文件")};
    FileBytes read;
    if (!readFrom(file.get(), limit, read.bytes)) read.failure = QStringLiteral("读取文件时出错");
    return read;
}

std::optional<QString> writeWholeFile(const QString& path, const std::vector<uint8_t>& bytes) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) return QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(folder.filePath()));
    if (target.isDir()) return QStringLiteral("这个名称已是一个文件夹");
    // Writing into a pipe or a device would wait for a reader, or go nowhere.
    if (target.exists() && !target.isFile()) return QStringLiteral("这个名称不是普通文件");

    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const auto size = static_cast<qint64>(bytes.size());
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself rather than a flush whose
    // failure the commit would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // No temporary file could be made beside it; the file itself may still take the bytes.
        if (target.exists()) return writeInPlace(path, bytes);
        return writeFailure(target, size);
    }
    if (file.write(data, size) != size) {
        const QString failure =
            file.error() == QFileDevice::ResourceError || !enoughSpace(folder.absoluteFilePath(), size)
                ? QStringLiteral("磁盘空间不足")
                : writeFailure(target, size);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit()) return writeFailure(target, size);
    return std::nullopt;
}

}  // namespace zorvik
