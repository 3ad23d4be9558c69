// Fuzz target for the protocol engine's command reader: the bytes a manager could send, cut into
// lines and answered. Built for libFuzzer with ZORVIK_FUZZ; a normal build compiles it with
// corpus_replay.cpp into a program that runs the committed corpus through the same checks.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/command_lines.h"
#include "protocol/protocol_engine.h"

namespace {

// The checks must hold in release builds too, where assert is compiled out.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "protocol engine invariant broken: %s\n", what);
    std::abort();
}

// Long enough for any reason the engine gives; garbage echoed back must not make it longer.
constexpr size_t MAX_REPLY_LENGTH = 160;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "X,Y" with both on the board, or nothing.
bool parseMove(std::string_view reply, int& x, int& y) {
    const size_t comma = reply.find(',');
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == reply.size()) return false;
    auto number = [](std::string_view digits, int& out) {
        if (digits.size() > 2 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        out = std::stoi(std::string(digits));
        return out < BOARD_SIZE;
    };
    return number(reply.substr(0, comma), x) && number(reply.substr(comma + 1), y);
}

// The move list and the board say the same, and black has as many stones as white or one more.
void checkPosition(const ProtocolEngine& engine) {
    const auto moves = engine.moves();
    int black = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const MoveRecord& m = moves[i];
        require(BoardGrid::onBoard(m.column, m.row), "a move off the board");
        require(m.colour == BLACK || m.colour == WHITE, "a move without a colour");
        require(engine.board().at(m.column, m.row) == m.colour, "a move that the board does not hold");
        black += m.colour == BLACK;
    }
    require(engine.board().stoneCount() == static_cast<int>(moves.size()), "a stone that no move placed");
    const int white = static_cast<int>(moves.size()) - black;
    require(black == white || black == white + 1, "no side is to move");
}

void checkReplies(const ProtocolEngine& engine, const std::vector<std::string>& replies, size_t movesBefore) {
    // Two lines only when a command ends a BOARD block without DONE.
    require(replies.size() <= 2, "more than two replies to one line");
    for (const std::string& reply : replies) {
        require(!reply.empty() && reply.size() <= MAX_REPLY_LENGTH, "an empty or overlong reply");
        require(std::all_of(reply.begin(), reply.end(), [](char c) { return c >= ' ' && c < 127; }),
                "a reply with a control byte");
    }
    if (replies.empty()) return;
    const std::string& last = replies.back();
    int x = 0;
    int y = 0;
    if (parseMove(last, x, y)) {
        require(!engine.moves().empty(), "a move reply with no stone placed");
        const MoveRecord& placed = engine.moves().back();
        require(placed.column == x + 1 && placed.row == y + 1, "a move reply that is not the last stone placed");
    } else {
        require(startsWith(last, "OK") || startsWith(last, "ERROR ") || startsWith(last, "UNKNOWN ") ||
                    startsWith(last, "name=\""),
                "a reply of no known kind");
        // Only BOARD replaces the position; any other faulty line leaves it.
        if (startsWith(last, "ERROR ") && !startsWith(last, "ERROR no allowed cell"))
            require(engine.moves().size() == movesBefore, "an ERROR that changed the stones");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProtocolEngine engine;
    LineSplitter splitter;
    auto answer = [&](std::string_view line) {
        if (engine.finished()) return;
        require(line.size() <= LineSplitter::MAX_LINE_LENGTH, "a line over the length bound");
        const size_t movesBefore = engine.moves().size();
        const bool inBlock = engine.inBoardBlock();
        const std::vector<std::string> replies = engine.handleLine(line);
        checkReplies(engine, replies, movesBefore);
        // A stone line inside a block is answered at DONE; a command there (BOARD again, say)
        // ends the block and is answered at once.
        const size_t first = line.find_first_not_of(" \t");
        const bool stoneLine =
            first == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(line[first]));
        if (inBlock && engine.inBoardBlock() && stoneLine) require(replies.empty(), "a reply to a stone line");
        checkPosition(engine);
    };
    for (size_t i = 0; i < size && !engine.finished(); ++i) splitter.push(static_cast<char>(data[i]), answer);
    splitter.finish(answer);
    return 0;
}
