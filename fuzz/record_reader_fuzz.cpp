// Fuzz target for the game record reader. Built for libFuzzer with ZORVIK_FUZZ; a normal build
// compiles it with corpus_replay.cpp into a program that runs the committed corpus through
// the same checks as a test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/game_record.h"

using namespace zorvik;

namespace {

// The checks must hold in release builds too, where assert is compiled out.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "record reader invariant broken: %s\n", what);
    std::abort();
}

// Decoded independently of the reader, so a shared mistake cannot hide.
MoveRecord recordAt(const uint8_t* data) {
    int32_t fields[3];
    for (int f = 0; f < 3; ++f) {
        const uint8_t* b = data + 4 * f;
        const uint32_t bits = b[0] | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
        fields[f] = static_cast<int32_t>(bits);
    }
    return {fields[0], fields[1], fields[2]};
}

bool fitsTheGame(const MoveRecord& m) {
    return m.column >= 1 && m.column <= 15 && m.row >= 1 && m.row <= 15 && (m.colour == -1 || m.colour == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const DecodedRecord decoded = decodeGameRecord(input);
    const std::size_t records = size / 12;

    if (decoded.fault == RecordFault::NONE) {
        // All or nothing: every whole record is a move, and there are not too many.
        require(decoded.moves.size() == records, "a loaded file lost or gained a move");
        require(records <= 225, "more moves than the board has cells");
        for (std::size_t i = 0; i < records; ++i) {
            require(fitsTheGame(decoded.moves[i]), "a move off the board or of an unknown colour");
            require(decoded.moves[i] == recordAt(data + 12 * i), "a move that differs from its record");
        }
        const std::vector<uint8_t> written = encodeGameRecord(decoded.moves);
        require(std::equal(written.begin(), written.end(), input.begin(), input.begin() + records * 12),
                "written moves differ from the bytes they were read from");
        return 0;
    }

    // Refused: no move at all, and the named record is the first that spoils the file.
    require(decoded.moves.empty(), "a refused file still gave moves");
    const std::size_t number = decoded.recordNumber;
    require(number >= 1 && number <= records && number <= 226, "the refused record is not in the file");
    for (std::size_t i = 0; i + 1 < number; ++i)
        require(fitsTheGame(recordAt(data + 12 * i)), "a record before the refused one is bad too");
    const MoveRecord named = recordAt(data + 12 * (number - 1));
    require(decoded.record == named, "the refused record differs from its bytes");
    if (decoded.fault == RecordFault::TOO_MANY_RECORDS) {
        require(number == 226, "too many records named before the 226th");
    } else {
        require(number <= 225 && !fitsTheGame(named), "a good record refused");
        const bool onBoard = named.column >= 1 && named.column <= 15 && named.row >= 1 && named.row <= 15;
        require((decoded.fault == RecordFault::OFF_THE_BOARD) == !onBoard, "the wrong reason for the refusal");
    }
    return 0;
}
