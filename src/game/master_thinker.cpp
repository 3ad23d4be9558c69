#include "game/master_thinker.h"

#include <utility>

namespace zorvik {

void MasterThinker::start(const Request& request, IterationReport onIteration, Answer onAnswer) {
    stop();
    request_ = request;
    thread_ = std::jthread(
        [this, onIteration = std::move(onIteration), onAnswer = std::move(onAnswer)](std::stop_token stop) {
            // The pattern tables are built once, before the first search's clock starts.
            if (!player_) {
                prepareMasterTables();
                player_ = std::make_unique<MasterPlayer>(TABLE_BYTES);
            }
            const MasterPosition position{request_.board, request_.side, request_.rule, request_.drawAtStones};
            const SearchOutcome outcome = player_->think(position, request_.limits, stop, onIteration);
            if (!stop.stop_requested()) onAnswer(outcome);
        });
}

void MasterThinker::stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

}  // namespace zorvik
