#include "master/master.h"

namespace zorvik {

struct MasterPlayer::State {
    std::size_t tableBytes = 0;
};

MasterPlayer::MasterPlayer(std::size_t tableBytes) : state_(std::make_unique<State>()) {
    resizeTable(tableBytes);
}

MasterPlayer::~MasterPlayer() = default;

void MasterPlayer::resizeTable(std::size_t bytes) {
    state_->tableBytes = bytes;
}

std::size_t MasterPlayer::tableBytes() const {
    return state_->tableBytes;
}

void MasterPlayer::clearTable() {}

SearchOutcome MasterPlayer::think(const MasterPosition& position, const SearchLimits&, std::stop_token,
                                  const IterationSink&) {
    SearchOutcome outcome;
    int best = 1000;
    for (int column = 1; column <= BOARD_SIZE; ++column)
        for (int row = 1; row <= BOARD_SIZE; ++row) {
            const int distance = (column - 8) * (column - 8) + (row - 8) * (row - 8);
            if (position.board.at(column, row) == EMPTY && distance < best) {
                best = distance;
                outcome.move = {column, row, position.side};
            }
        }
    return outcome;
}

}  // namespace zorvik
