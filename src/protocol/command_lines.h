// Cuts the byte stream that a gomoku manager writes into command lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zorvik {

// LF, CR or CR LF ends a line (managers on either system send either). A line longer than
// MAX_LINE_LENGTH keeps only its first MAX_LINE_LENGTH bytes, so no input makes memory grow.
class LineSplitter {
public:
    static constexpr std::size_t MAX_LINE_LENGTH = 4096;

    // Calls onLine(std::string_view) for each line that bytes end, in order. A CR LF pair ends
    // one line, not two, even when a read splits it; the empty line between a lone CR and the
    // next LF is passed on like any empty line. A line that lies whole inside bytes is passed on
    // without being copied.
    template <typename OnLine>
    void push(std::string_view bytes, OnLine&& onLine) {
        // Where the next CR and LF are, each found once by one search of the rest, so a read
        // costs the same however its lines end.
        std::size_t nextCr = bytes.find('\r');
        std::size_t nextLf = bytes.find('\n');
        std::size_t start = 0;
        while (start < bytes.size()) {
            const bool afterCr = afterCr_;
            afterCr_ = false;
            if (afterCr && bytes[start] == '\n') {
                ++start;
                continue;
            }
            if (nextCr < start) nextCr = bytes.find('\r', start);
            if (nextLf < start) nextLf = bytes.find('\n', start);
            const std::size_t end = std::min(nextCr, nextLf);
            if (end == std::string_view::npos) {
                keep(bytes.substr(start));
                return;
            }
            const std::string_view line = bytes.substr(start, end - start);
            if (line_.empty()) {
                onLine(line.substr(0, MAX_LINE_LENGTH));
            } else {
                keep(line);
                onLine(std::string_view(line_));
                line_.clear();
            }
            afterCr_ = bytes[end] == '\r';
            start = end + 1;
        }
    }

    // At end of input: passes on a last line that has no line break.
    template <typename OnLine>
    void finish(OnLine&& onLine) {
        if (!line_.empty()) onLine(std::string_view(line_));
        line_.clear();
        afterCr_ = false;
    }

private:
    // The start of a line that the next bytes go on with.
    void keep(std::string_view part) {
        line_.append(part.substr(0, MAX_LINE_LENGTH - std::min(line_.size(), MAX_LINE_LENGTH)));
    }

    std::string line_;
    bool afterCr_ = false;
};

}  // namespace zorvik
