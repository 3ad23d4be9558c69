// Game record files: a headerless run of 12-byte records, one per move, each the column,
// row and colour as 32-bit signed little-endian integers. Plain C++: no Qt here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/board.h"

namespace zorvik {

constexpr std::size_t RECORD_BYTES = 12;
// A game never holds more moves than the board has cells.
constexpr std::size_t MAX_RECORDED_MOVES = BOARD_SIZE * BOARD_SIZE;
constexpr std::size_t MAX_RECORD_FILE_BYTES = MAX_RECORDED_MOVES * RECORD_BYTES;
// What a reader needs of a file to tell a game from a file that is too long: one record more.
constexpr std::size_t RECORD_FILE_READ_LIMIT = MAX_RECORD_FILE_BYTES + RECORD_BYTES;

// The file image of the moves, byte-exact on any host.
std::vector<uint8_t> encodeGameRecord(std::span<const MoveRecord> moves);

enum class RecordFault {
    NONE,
    OFF_THE_BOARD,    // column or row outside 1 to 15
    UNKNOWN_COLOUR,   // neither BLACK nor WHITE
    TOO_MANY_RECORDS  // more records than the board has cells
};

// A file image read all or nothing: every move, or none and the first record that spoils it.
struct DecodedRecord {
    std::vector<MoveRecord> moves;
    RecordFault fault = RecordFault::NONE;
    std::size_t recordNumber = 0;  // the spoiling record, counted from 1
    MoveRecord record{};           // and what it holds
};

// Every whole record of the image in file order, unless one of them lies off the board or has
// a colour other than BLACK or WHITE, or there are more than MAX_RECORDED_MOVES: then no move
// at all and the first such record. An incomplete last record is ignored; it is no move.
DecodedRecord decodeGameRecord(std::span<const uint8_t> bytes);

// Whether a record may stand in a file that loads.
constexpr bool isRecordedMove(const MoveRecord& move) {
    return BoardGrid::onBoard(move.column, move.row) && (move.colour == BLACK || move.colour == WHITE);
}

}  // namespace zorvik
