#include "protocol/search_budget.h"

#include <algorithm>
#include <bit>

namespace zorvik {

namespace {

int64_t withMargin(int64_t ms) {
    return std::max<int64_t>(1, ms - std::max(MIN_MARGIN_MS, ms / 10));
}

}  // namespace

int64_t moveTimeMs(const ManagerClock& clock, bool fixedWork) {
    std::optional<int64_t> budget;
    if (clock.turnMs) budget = *clock.turnMs <= 0 ? FAST_MOVE_MS : withMargin(*clock.turnMs);
    // time_left counts only while a match limit runs; a manager without one may send anything.
    const bool matchClock = clock.matchMs.value_or(1) > 0 && (clock.leftMs || clock.matchMs);
    if (matchClock) {
        const int64_t left = std::max<int64_t>(0, clock.leftMs.value_or(clock.matchMs.value_or(0)));
        const int64_t share = withMargin(left / MOVES_TO_GO);
        budget = budget ? std::min(*budget, share) : share;
    }
    if (budget) return *budget;
    return fixedWork ? 0 : DEFAULT_MOVE_MS;
}

std::size_t tableBytesFor(int64_t maxMemory, std::size_t defaultBytes, std::size_t cap) {
    std::size_t bytes = defaultBytes;
    if (maxMemory > 0) {
        const auto limit = static_cast<std::size_t>(maxMemory);
        const std::size_t room = std::max(limit > PROCESS_RESERVE_BYTES ? limit - PROCESS_RESERVE_BYTES : 0, limit / 4);
        bytes = std::clamp(std::bit_floor(room), MIN_TABLE_BYTES, MAX_TABLE_BYTES);
    }
    return std::min(bytes, cap);
}

}  // namespace zorvik
