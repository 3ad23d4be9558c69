#include "protocol/search_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace zorvik;

namespace {

constexpr std::size_t MIB = std::size_t{1} << 20;

}  // namespace

TEST(SearchBudget, MoveTimeLeavesAMarginOnEveryClock) {
    struct Case {
        const char* name;
        ManagerClock clock;
        bool fixedWork;
        int64_t expected;
    };
    const std::optional<int64_t> none;
    const Case cases[] = {
        {"no time given", {}, false, DEFAULT_MOVE_MS},
        {"no time given, a node or depth limit", {}, true, 0},
        {"turn: a tenth kept back", {5000, none, none}, false, 4500},
        {"turn: at least 20 ms kept back", {100, none, none}, false, 80},
        {"turn shorter than the margin", {15, none, none}, false, 1},
        {"turn 0 is as fast as possible", {0, none, none}, true, FAST_MOVE_MS},
        {"match before time_left: a twentieth of it", {30000, 180000, none}, false, 8100},
        {"match: a twentieth of what is left", {30000, 180000, 20000}, false, 900},
        {"match share above the turn", {1000, 180000, 180000}, false, 900},
        {"time_left alone runs a clock", {none, none, 2000}, false, 80},
        {"time_left without a match limit counts for nothing", {5000, 0, 1000}, false, 4500},
        {"a manager's endless time_left without a match limit",
         {none, 0, std::numeric_limits<int64_t>::max() / 2},
         true,
         0},
        {"no match limit and no turn", {none, 0, none}, false, DEFAULT_MOVE_MS},
        {"match nearly out", {0, 60000, 150}, false, 1},
        {"match overdrawn", {1000, 60000, -200}, false, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(moveTimeMs(c.clock, c.fixedWork), c.expected) << c.name;
}

TEST(SearchBudget, TableIsThePowerOfTwoThatLeavesTheProcessItsRoom) {
    struct Case {
        int64_t maxMemory;
        std::size_t cap;
        std::size_t expected;
    };
    constexpr std::size_t NO_CAP = SIZE_MAX;
    const Case cases[] = {
        {0, NO_CAP, 64 * MIB},             // no limit: the default
        {0, 1 * MIB, 1 * MIB},             // a test's small table
        {350'000'000, NO_CAP, 256 * MIB},  // the usual limit: 334 MiB of room
        {350'000'000, 1 * MIB, 1 * MIB},   // the cap wins
        {80 * MIB, NO_CAP, 64 * MIB},      // exactly 64 MiB of room
        {80 * MIB - 1, NO_CAP, 32 * MIB},  // a byte less
        {20'000'000, NO_CAP, 4 * MIB},     // a small limit: a quarter of it
        {int64_t{1} << 40, NO_CAP, MAX_TABLE_BYTES},
        {1'000'000, NO_CAP, MIN_TABLE_BYTES},
        {1, NO_CAP, MIN_TABLE_BYTES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableBytesFor(c.maxMemory, 64 * MIB, c.cap), c.expected) << c.maxMemory << " bytes";
}
