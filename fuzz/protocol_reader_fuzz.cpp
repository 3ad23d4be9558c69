// Fuzz target for the protocol engine's command reader alone: the same input and checks as
// protocol_fuzz, but every move is the next empty cell, so no time goes into a search and far
// more inputs are tried.
#include "protocol_checks.h"

using namespace zorvik;

namespace {

// The first empty cell after the last stone, in column order and round the board, so the walk
// seldom crosses the filled part of the board again.
MoveRecord nextEmptyCell(const MoveRequest& request) {
    constexpr int CELLS = BOARD_SIZE * BOARD_SIZE;
    int start = 0;
    if (!request.moves.empty()) {
        const MoveRecord& last = request.moves.back();
        start = (last.column - 1) * BOARD_SIZE + last.row;
    }
    for (int i = 0; i < CELLS; ++i) {
        const int cell = (start + i) % CELLS;
        const int32_t column = cell / BOARD_SIZE + 1;
        const int32_t row = cell % BOARD_SIZE + 1;
        if (request.board.at(column, row) == EMPTY) return {column, row, request.side};
    }
    return {};
}

constexpr EngineOptions OPTIONS{.picker = nextEmptyCell};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runProtocolInput(data, size, OPTIONS);
    return 0;
}
