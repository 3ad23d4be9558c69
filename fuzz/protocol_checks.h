// The checks both protocol fuzz targets run on every input: the bytes a manager could send, cut
// into lines as pbrain-zorvik cuts them and answered by a ProtocolEngine.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/command_lines.h"
#include "protocol/protocol_engine.h"

namespace zorvik {

namespace {

// The checks must hold in release builds too, where assert is compiled out.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "protocol engine invariant broken: %s\n", what);
    std::abort();
}

// Long enough for any reason the engine gives; garbage echoed back must not make it longer.
constexpr size_t MAX_REPLY_LENGTH = 200;
// A search line with its principal variation.
constexpr size_t MAX_MESSAGE_LENGTH = 400;
// A search's lines, one per iteration, the notes and the answers around them.
constexpr size_t MAX_REPLIES = MAX_DEPTH + 8;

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
        out = digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0');
        return out < BOARD_SIZE;
    };
    return number(reply.substr(0, comma), x) && number(reply.substr(comma + 1), y);
}

// What kind of line the replies answer.
enum class Asked {
    INFO,
    // START, RECTSTART, RESTART, ABOUT, TAKEBACK: the manager waits for one known line.
    FIRST_LINE,
    OTHER,
    IDLE,
};

// word in any case equals keyword in capitals.
bool isKeyword(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if ((word[i] >= 'a' && word[i] <= 'z' ? word[i] - 'a' + 'A' : word[i]) != keyword[i]) return false;
    return true;
}

Asked askedOf(std::string_view word) {
    switch (word.size()) {
        case 4:
            return isKeyword(word, "INFO") ? Asked::INFO : Asked::OTHER;
        case 5:
            return isKeyword(word, "START") || isKeyword(word, "ABOUT") ? Asked::FIRST_LINE : Asked::OTHER;
        case 7:
            return isKeyword(word, "RESTART") ? Asked::FIRST_LINE : Asked::OTHER;
        case 8:
            return isKeyword(word, "TAKEBACK") ? Asked::FIRST_LINE : Asked::OTHER;
        case 9:
            return isKeyword(word, "RECTSTART") ? Asked::FIRST_LINE : Asked::OTHER;
        default:
            return Asked::OTHER;
    }
}

// What a reply is, told by its first byte and one comparison.
enum class Kind { MOVE, OK, ABOUT, ERROR, FULL_BOARD, UNKNOWN, MESSAGE, OTHER };

Kind kindOf(std::string_view reply, int& x, int& y) {
    switch (reply.front()) {
        case 'M':
            return startsWith(reply, "MESSAGE ") ? Kind::MESSAGE : Kind::OTHER;
        case 'E':
            return startsWith(reply, "ERROR ") ? Kind::ERROR : Kind::OTHER;
        case 'U':
            return startsWith(reply, "UNKNOWN ") ? Kind::UNKNOWN : Kind::OTHER;
        case 'O':
            return reply == "OK" ? Kind::OK : Kind::OTHER;
        case 'n':
            return startsWith(reply, "name=\"") ? Kind::ABOUT : Kind::OTHER;
        default:
            return parseMove(reply, x, y) ? Kind::MOVE : Kind::OTHER;
    }
}

static_assert(std::has_unique_object_representations_v<MoveRecord>, "moves are compared as bytes");

// Drives one engine over one input and checks every reply. It keeps its own copy of the moves and
// the board, brought up to date from the moves that changed, so a stone costs the same whether
// the board holds 2 or 200.
class ProtocolChecker {
public:
    explicit ProtocolChecker(const EngineOptions& options) : engine_(options) {}

    // An empty line stands for a pause of the manager: the engine is told that no input waits, as
    // pbrain-zorvik tells it when the pipe is empty, and again at the end of the input.
    void run(const uint8_t* data, size_t size) {
        LineSplitter splitter;
        auto answer = [&](std::string_view line) { answerLine(line); };
        splitter.push(std::string_view(reinterpret_cast<const char*>(data), size), answer);
        splitter.finish(answer);
        idle();
        syncPosition();
        require(engine_.board() == board_, "a stone that no move placed");
    }

private:
    void idle() {
        const size_t movesBefore = engine_.moves().size();
        checkReplies(engine_.inputIdle(), movesBefore, Asked::IDLE);
        require(engine_.moves().size() == movesBefore, "stones changed at idle");
    }

    void answerLine(std::string_view line) {
        if (engine_.finished()) return;
        require(line.size() <= LineSplitter::MAX_LINE_LENGTH, "a line over the length bound");
        const size_t movesBefore = engine_.moves().size();
        const bool blockBefore = inBlock();
        const size_t first = line.find_first_not_of(" \t");
        // Only a short word can be a command: the rest of a long one is not looked at.
        const std::string_view head = first == std::string_view::npos ? std::string_view() : line.substr(first, 16);
        size_t wordLength = 0;
        while (wordLength < head.size() && head[wordLength] != ' ' && head[wordLength] != '\t') ++wordLength;
        const std::string_view word = head.substr(0, wordLength);
        const std::vector<std::string>& replies = engine_.handleLine(line);
        const Kind answered = checkReplies(replies, movesBefore, askedOf(word));
        // A stone line inside a block is answered at DONE; a command there (BOARD again, say)
        // ends the block and is answered at once.
        const bool stoneLine =
            first != std::string_view::npos && !std::isalpha(static_cast<unsigned char>(line[first]));
        if (blockBefore && stoneLine) {
            require(replies.empty(), "a reply to a line inside a block");
            require(inBlock(), "a line inside a block that ended it");
        }
        // Stones change only with a move, an OK or a full board (a BOARD block can replace them
        // with as many others); any other answer must have left their count.
        if (engine_.moves().size() != movesBefore || answered == Kind::MOVE || answered == Kind::OK ||
            answered == Kind::FULL_BOARD)
            syncPosition();
        if (first == std::string_view::npos) idle();
    }

    // Inside a BOARD block, or after a command word the engine does not know.
    bool inBlock() const { return engine_.inBoardBlock() || engine_.inUnknownBlock(); }

    // The move list and the board say the same, no cell holds two moves, and black has as many
    // stones as white or one more. Only the moves past the part both lists share are walked.
    void syncPosition() {
        const auto moves = engine_.moves();
        require(moves.size() <= moves_.size(), "more moves than cells");
        const size_t shared = std::min(moves.size(), moveCount_);
        size_t same = 0;
        if (shared > 0 && std::memcmp(moves.data(), moves_.data(), shared * sizeof(MoveRecord)) == 0)
            same = shared;
        else
            while (same < shared && moves[same] == moves_[same]) ++same;
        for (; moveCount_ > same; --moveCount_) {
            const MoveRecord& m = moves_[moveCount_ - 1];
            board_.set(m.column, m.row, EMPTY);
            black_ -= m.colour == BLACK;
        }
        for (; moveCount_ < moves.size(); ++moveCount_) {
            const MoveRecord& m = moves[moveCount_];
            require(BoardGrid::onBoard(m.column, m.row), "a move off the board");
            require(m.colour == BLACK || m.colour == WHITE, "a move without a colour");
            require(board_.at(m.column, m.row) == EMPTY, "two moves on one cell");
            board_.set(m.column, m.row, m.colour);
            black_ += m.colour == BLACK;
            moves_[moveCount_] = m;
        }
        // One comparison of the whole board: a move the board does not hold, or a stone no move
        // placed, shows here.
        require(engine_.board() == board_, "the board and the moves disagree");
        const int white = static_cast<int>(moveCount_) - black_;
        require(black_ == white || black_ == white + 1, "no side is to move");
    }

    // The kind of the answer; OTHER for no replies.
    Kind checkReplies(const std::vector<std::string>& replies, size_t movesBefore, Asked asked) {
        if (replies.empty()) return Kind::OTHER;
        // A reply of every kind but MESSAGE is a reply to be read; the search's lines and notes
        // are MESSAGE lines and come in front of a move.
        Kind kinds[MAX_REPLIES];
        require(replies.size() <= MAX_REPLIES, "more replies to one line than a search has iterations");
        int x = 0;
        int y = 0;
        size_t answers = 0;
        for (size_t i = 0; i < replies.size(); ++i) {
            const std::string& reply = replies[i];
            require(!reply.empty(), "an empty reply");
            kinds[i] = kindOf(reply, x, y);
            require(kinds[i] != Kind::OTHER, "a reply of no known kind");
            const bool message = kinds[i] == Kind::MESSAGE;
            require(reply.size() <= (message ? MAX_MESSAGE_LENGTH : MAX_REPLY_LENGTH), "an overlong reply");
            // One comparison a byte: ' ' to '~' are the 95 bytes from 32 up.
            require(std::all_of(reply.begin(), reply.end(),
                                [](char c) { return static_cast<unsigned char>(c - ' ') < 95; }),
                    "a reply with a control byte");
            answers += !message;
            if (message) require(!startsWith(reply, "MESSAGE the chosen move"), "a move that was no empty cell");
        }
        // A refused INFO held for the next answer, an UNKNOWN held for a command that opened no
        // block or the end of a BOARD block without DONE, and the answer itself.
        require(answers >= 1 && answers <= 3, "no answer, or more than three, to one line");
        size_t last = replies.size() - 1;
        while (kinds[last] == Kind::MESSAGE) --last;
        const std::string& answer = replies[last];
        for (size_t i = 0; i < last; ++i) {
            if (kinds[i] == Kind::MESSAGE) {
                require(startsWith(replies[i], "MESSAGE depth ") || startsWith(replies[i], "MESSAGE exact five"),
                        "a MESSAGE in front of the answer that is no search line or rule note");
                require(kinds[i + 1] == Kind::MESSAGE || i + 1 == last, "a held reply after a search line");
                require(kinds[last] == Kind::MOVE, "search lines without a move");
            } else {
                require(kinds[i] == Kind::ERROR || kinds[i] == Kind::UNKNOWN,
                        "a reply before the answer that is no ERROR or UNKNOWN");
                // The manager takes an ERROR before START's OK for a failed start.
                require(asked != Asked::FIRST_LINE || !startsWith(replies[i], "ERROR INFO"),
                        "a refused INFO in front of an answer that must come first");
            }
        }
        // After the answer only a held INFO refusal, and only where the answer must come first.
        require(replies.size() - last <= 2, "more than one line after the answer");
        if (last + 1 < replies.size()) {
            require(asked == Asked::FIRST_LINE, "a line after an answer that may have it in front");
            require(startsWith(replies.back(), "MESSAGE ERROR INFO"), "a line after the answer that is no refusal");
        }
        // The manager reads nothing while it sends INFO: a refused INFO waits for an answer.
        if (kinds[last] == Kind::ERROR)
            require(!startsWith(answer, "ERROR INFO"), "a refused INFO reported on its own");
        if (asked == Asked::INFO)
            require(kinds[last] == Kind::ERROR || kinds[last] == Kind::UNKNOWN, "an answer to INFO");
        if (asked == Asked::IDLE) require(kinds[last] == Kind::UNKNOWN, "a reply given out at idle that is no UNKNOWN");
        if (kinds[last] == Kind::MOVE) {
            parseMove(answer, x, y);
            require(!engine_.moves().empty(), "a move reply with no stone placed");
            const MoveRecord& placed = engine_.moves().back();
            require(placed.column == x + 1 && placed.row == y + 1, "a move reply that is not the last stone placed");
        } else if (kinds[last] == Kind::ERROR) {
            // While a cell is empty the engine always moves; only BOARD replaces the position, and
            // any other faulty line leaves it.
            if (startsWith(answer, "ERROR the board is full")) {
                require(engine_.moves().size() == static_cast<size_t>(BOARD_SIZE * BOARD_SIZE),
                        "no move while a cell is empty");
                return Kind::FULL_BOARD;
            }
            require(engine_.moves().size() == movesBefore, "an ERROR that changed the stones");
        }
        return kinds[last];
    }

    ProtocolEngine engine_;
    std::array<MoveRecord, BOARD_SIZE * BOARD_SIZE> moves_;
    size_t moveCount_ = 0;
    BoardGrid board_;
    int black_ = 0;
};

}  // namespace

inline void runProtocolInput(const uint8_t* data, size_t size, const EngineOptions& options) {
    ProtocolChecker(options).run(data, size);
}

}  // namespace zorvik
