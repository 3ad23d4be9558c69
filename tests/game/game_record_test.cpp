#include "game/game_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace zorvik;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes record(int32_t column, int32_t row, int32_t colour) {
    const MoveRecord move{column, row, colour};
    return encodeGameRecord({&move, 1});
}

}  // namespace

TEST(GameRecord, TwoMoveGameIsTheseExactBytes) {
    const std::vector<MoveRecord> moves{{8, 8, BLACK}, {9, 7, WHITE}};
    const Bytes expected{
        0x08, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // black at 8, 8
        0x09, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // white at 9, 7
    };
    EXPECT_EQ(encodeGameRecord(moves), expected);
    EXPECT_EQ(decodeGameRecord(expected).moves, moves);
}

TEST(GameRecord, WritesEveryByteOfEachFieldLittleEndian) {
    const std::vector<MoveRecord> moves{{0x01020304, -2, INT32_MIN}};
    const Bytes expected{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(encodeGameRecord(moves), expected);
    EXPECT_TRUE(encodeGameRecord({}).empty());
}

TEST(GameRecord, FullBoardSurvivesTheRoundTrip) {
    std::vector<MoveRecord> moves;
    for (int32_t c = 1; c <= BOARD_SIZE; ++c)
        for (int32_t r = 1; r <= BOARD_SIZE; ++r) moves.push_back({c, r, (c + r) % 2 ? BLACK : WHITE});
    const Bytes file = encodeGameRecord(moves);
    ASSERT_EQ(file.size(), MAX_RECORD_FILE_BYTES);
    const DecodedRecord decoded = decodeGameRecord(file);
    EXPECT_EQ(decoded.fault, RecordFault::NONE);
    EXPECT_EQ(decoded.moves, moves);
}

TEST(GameRecord, WholeRecordsLoadAndAnIncompleteTailIsNoMove) {
    const Bytes black88 = record(8, 8, BLACK);
    const Bytes white97 = record(9, 7, WHITE);
    const std::vector<MoveRecord> first{{8, 8, BLACK}};
    const std::vector<MoveRecord> both{{8, 8, BLACK}, {9, 7, WHITE}};
    struct Case {
        std::string name;
        Bytes file;
        std::vector<MoveRecord> expected;
    };
    const Case cases[] = {
        {"empty file", {}, {}},
        {"shorter than one record", Bytes(11, 0x01), {}},
        {"incomplete tail", black88 + white97 + Bytes{7, 0, 0, 0, 7}, both},
        {"tail one byte short", black88 + Bytes(white97.begin(), white97.end() - 1), first},
        // A tail is no record, so whatever it holds spoils nothing.
        {"tail off the board", black88 + Bytes{16, 0, 0, 0, 16, 0, 0, 0, 7}, first},
        {"corners",
         record(1, 1, BLACK) + record(15, 15, WHITE) + record(1, 15, BLACK) + record(15, 1, WHITE),
         {{1, 1, BLACK}, {15, 15, WHITE}, {1, 15, BLACK}, {15, 1, WHITE}}},
    };
    for (const Case& c : cases) {
        const DecodedRecord decoded = decodeGameRecord(c.file);
        EXPECT_EQ(decoded.fault, RecordFault::NONE) << c.name;
        EXPECT_EQ(decoded.moves, c.expected) << c.name;
    }
}

TEST(GameRecord, AnyBadRecordRefusesTheWholeFileAndNamesTheFirst) {
    const Bytes black88 = record(8, 8, BLACK);
    const Bytes white97 = record(9, 7, WHITE);
    const Bytes white11 = record(1, 1, WHITE);
    struct Case {
        std::string name;
        Bytes file;
        RecordFault fault;
        std::size_t number;
        MoveRecord record;
    };
    const Case cases[] = {
        {"first record", record(-1, 8, BLACK) + white97, RecordFault::OFF_THE_BOARD, 1, {-1, 8, BLACK}},
        {"column 16 in the middle",
         black88 + record(16, 7, WHITE) + white11,
         RecordFault::OFF_THE_BOARD,
         2,
         {16, 7, WHITE}},
        {"column 0", black88 + record(0, 7, WHITE) + white11, RecordFault::OFF_THE_BOARD, 2, {0, 7, WHITE}},
        {"row 16", black88 + record(7, 16, WHITE) + white11, RecordFault::OFF_THE_BOARD, 2, {7, 16, WHITE}},
        {"row 0 last", black88 + white97 + record(7, 0, BLACK), RecordFault::OFF_THE_BOARD, 3, {7, 0, BLACK}},
        {"high byte set on a small column",
         black88 + Bytes{8, 0, 0, 1, 8, 0, 0, 0, 1, 0, 0, 0},
         RecordFault::OFF_THE_BOARD,
         2,
         {0x01000008, 8, WHITE}},
        {"colour 7", black88 + record(9, 7, 7) + white11, RecordFault::UNKNOWN_COLOUR, 2, {9, 7, 7}},
        {"colour -2", black88 + record(9, 7, -2), RecordFault::UNKNOWN_COLOUR, 2, {9, 7, -2}},
        {"colour 0", black88 + record(9, 7, EMPTY), RecordFault::UNKNOWN_COLOUR, 2, {9, 7, EMPTY}},
        // The first fault in file order is the one named, whatever kind the later ones are.
        {"two faults", black88 + record(9, 7, 5) + record(0, 0, BLACK), RecordFault::UNKNOWN_COLOUR, 2, {9, 7, 5}},
        {"bad record before an incomplete tail",
         black88 + record(3, 99, WHITE) + Bytes{1, 2, 3},
         RecordFault::OFF_THE_BOARD,
         2,
         {3, 99, WHITE}},
    };
    for (const Case& c : cases) {
        const DecodedRecord decoded = decodeGameRecord(c.file);
        EXPECT_TRUE(decoded.moves.empty()) << c.name;
        EXPECT_EQ(decoded.fault, c.fault) << c.name;
        EXPECT_EQ(decoded.recordNumber, c.number) << c.name;
        EXPECT_EQ(decoded.record, c.record) << c.name;
    }
}

TEST(GameRecord, MoreRecordsThanCellsRefuseTheFileAtThe226th) {
    const Bytes one = record(8, 8, BLACK) + record(9, 7, WHITE);
    Bytes file;
    file.reserve(10 * 1024 * 1024 + one.size());
    while (file.size() < 10 * 1024 * 1024) file.insert(file.end(), one.begin(), one.end());

    const DecodedRecord decoded = decodeGameRecord(file);
    EXPECT_TRUE(decoded.moves.empty());
    EXPECT_EQ(decoded.fault, RecordFault::TOO_MANY_RECORDS);
    EXPECT_EQ(decoded.recordNumber, 226u);
    // A reader that stops at the read limit sees the same; one record less is a game.
    EXPECT_EQ(RECORD_FILE_READ_LIMIT, 2712u);
    EXPECT_EQ(decodeGameRecord(std::span(file).first(RECORD_FILE_READ_LIMIT)).recordNumber, 226u);
    const DecodedRecord full = decodeGameRecord(std::span(file).first(RECORD_FILE_READ_LIMIT - 1));
    EXPECT_EQ(full.fault, RecordFault::NONE);
    EXPECT_EQ(full.moves.size(), 225u);
}
