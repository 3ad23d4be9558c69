// The master's search on a thread of its own, so that the window stays alive while it thinks.
// The search works on a copy of the position taken when it starts: nothing is shared with the
// game's thread while it runs. What it reports reaches the callbacks on its own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "core/board.h"
#include "master/master.h"

namespace zorvik {

class MasterThinker {
public:
    // The desktop game thinks about a second a move: far fewer entries than a match engine needs.
    static constexpr std::size_t TABLE_BYTES = std::size_t{16} << 20;

    struct Request {
        BoardGrid board;
        int32_t side = BLACK;
        WinRule rule = WinRule::Renju;
        int32_t drawAtStones = 0;
        SearchLimits limits;
    };
    // Both run on the search's thread; the answer comes only for a search that was not stopped.
    using IterationReport = std::function<void(const SearchIteration&)>;
    using Answer = std::function<void(const SearchOutcome&)>;

    MasterThinker() = default;
    ~MasterThinker() { stop(); }
    MasterThinker(const MasterThinker&) = delete;
    MasterThinker& operator=(const MasterThinker&) = delete;

    // Starts a search; one still running is stopped first.
    void start(const Request& request, IterationReport onIteration, Answer onAnswer);
    // Asks the search to stop and waits for its thread to end (within a millisecond or so).
    void stop();

private:
    Request request_;
    // Made on the search's thread the first time: its table is not cleared on the window's.
    std::unique_ptr<MasterPlayer> player_;
    std::jthread thread_;
};

}  // namespace zorvik
