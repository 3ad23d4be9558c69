// Reading and writing a file as a whole, with the reason a player should read when it fails.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorvik {

// The bytes of a regular file, or why it cannot be read.
struct FileBytes {
    QByteArray bytes;
    QString failure;  // empty when the bytes were read
};

// At most limit bytes from the start of the file. The path is opened without waiting and judged
// by what was opened, so a pipe or a device put there at any moment is refused, never waited on.
FileBytes readRegularFile(const QString& path, qint64 limit);

// Writes the whole file or, as far as the disk allows, leaves the old one as it was. The bytes go
// to a temporary file beside the target, which replaces the target only when every byte is on the
// disk. Where the folder takes no new file but the file itself may be written, the bytes are
// written over it; its old bytes are kept in memory and written back when anything fails.
// Nothing when it worked, else why not (and whether the old bytes came back).
std::optional<QString> writeWholeFile(const QString& path, const std::vector<uint8_t>& bytes);

}  // namespace zorvik
