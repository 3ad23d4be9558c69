#include "game/game_record.h"

#include <algorithm>

namespace zorvik {

namespace {

void appendInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

int32_t readInt32(std::span<const uint8_t, 4> bytes) {
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
    // Two's complement conversion is defined since C++20.
    return static_cast<int32_t>(bits);
}

}  // namespace

std::vector<uint8_t> encodeGameRecord(std::span<const MoveRecord> moves) {
    std::vector<uint8_t> out;
    out.reserve(moves.size() * RECORD_BYTES);
    for (const MoveRecord& move : moves) {
        appendInt32(out, move.column);
        appendInt32(out, move.row);
        appendInt32(out, move.colour);
    }
    return out;
}

DecodedRecord decodeGameRecord(std::span<const uint8_t> bytes) {
    // Whole records only: a partial tail never lends bytes to a move.
    const std::size_t count = bytes.size() / RECORD_BYTES;
    DecodedRecord decoded;
    decoded.moves.reserve(std::min(count, MAX_RECORDED_MOVES));
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = bytes.subspan(i * RECORD_BYTES).first<RECORD_BYTES>();
        const MoveRecord move{readInt32(record.subspan<0, 4>()), readInt32(record.subspan<4, 4>()),
                              readInt32(record.subspan<8, 4>())};
        RecordFault fault = RecordFault::NONE;
        if (i == MAX_RECORDED_MOVES)
            fault = RecordFault::TOO_MANY_RECORDS;
        else if (!BoardGrid::onBoard(move.column, move.row))
            fault = RecordFault::OFF_THE_BOARD;
        else if (!isRecordedMove(move))
            fault = RecordFault::UNKNOWN_COLOUR;
        if (fault != RecordFault::NONE) return {{}, fault, i + 1, move};
        decoded.moves.push_back(move);
    }
    return decoded;
}

}  // namespace zorvik
