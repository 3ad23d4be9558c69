#include "protocol/protocol_engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <new>
#include <utility>

#include "computer/fast_move.h"
#include "computer/reply.h"
#include "rules/forbidden.h"

#ifndef ZORVIK_VERSION
#define ZORVIK_VERSION "0"
#endif

namespace zorvik {

namespace {

// The game never opens (the human plays black first), so the opening stone is ours: the centre.
constexpr MoveRecord OPENING{8, 8, BLACK};

constexpr const char* ABOUT_LINE =
    "name=\"Zorvik\", version=\"" ZORVIK_VERSION "\", author=\"Zorvik developers\", country=\"CN\"";

// The bits of the manager's rule mask. Exact five and renju are played alone; the others ask
// for rules the game has no test for (a game that goes on after a five, a five that must not be
// blocked at both ends), so a mask with any of them, or with both playable bits, is refused.
constexpr int64_t EXACT_FIVE_RULE_BIT = 1;
constexpr int64_t CONTINUOUS_RULE_BIT = 2;
constexpr int64_t RENJU_RULE_BIT = 4;
constexpr int64_t CARO_RULE_BIT = 8;

// Echoed command words are cut short, so garbage cannot make a reply long.
constexpr size_t MAX_ECHOED_WORD = 32;

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// No command word, INFO key or value the engine compares is longer ("ZORVIK_MESSAGES"), and a
// string this short is kept without allocating.
constexpr size_t MAX_KEYWORD = 15;

// A word in capitals for comparing with the keywords; empty when too long to be one.
std::string keyword(std::string_view text) {
    if (text.size() > MAX_KEYWORD) return {};
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The parts in one string, made with one allocation: garbage input gets many error lines.
std::string join(std::initializer_list<std::string_view> parts) {
    size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string out;
    out.reserve(size);
    for (std::string_view part : parts) out += part;
    return out;
}

// The first word and the trimmed rest.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
    text = trim(text);
    // Two searches for a byte rather than a test of every byte: a garbage line can be long.
    const size_t space = std::min(text.size(), text.find(' '));
    const size_t end = std::min(space, text.substr(0, space).find('\t'));
    return {text.substr(0, end), trim(text.substr(end))};
}

std::optional<int64_t> parseInteger(std::string_view text) {
    text = trim(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Exactly N comma-separated integers, as in "7,7" and "7,7,1".
template <size_t N>
std::optional<std::array<int64_t, N>> parseIntegers(std::string_view text) {
    std::array<int64_t, N> values{};
    for (size_t i = 0; i < N; ++i) {
        const size_t comma = i + 1 < N ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const auto value = parseInteger(text.substr(0, comma));
        if (!value) return std::nullopt;
        values[i] = *value;
        text.remove_prefix(std::min(text.size(), comma + 1));
    }
    return values;
}

bool onWireBoard(int64_t x, int64_t y) {
    return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE;
}

std::string wireCell(int64_t x, int64_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}
std::string wireCell(const MoveRecord& move) {
    return wireCell(move.column - 1, move.row - 1);
}

// An empty cell X,Y of the board, or the reason why not.
std::optional<MoveRecord> emptyCell(std::string_view text, const BoardGrid& board, std::string& error) {
    const auto xy = parseIntegers<2>(text);
    if (!xy) {
        error = "expected X,Y";
        return std::nullopt;
    }
    const auto [x, y] = *xy;
    if (!onWireBoard(x, y)) {
        error = join({"cell ", wireCell(x, y), " is off the board"});
        return std::nullopt;
    }
    const MoveRecord move{static_cast<int32_t>(x + 1), static_cast<int32_t>(y + 1), EMPTY};
    if (board.at(move.column, move.row) != EMPTY) {
        error = join({"cell ", wireCell(x, y), " is occupied"});
        return std::nullopt;
    }
    return move;
}

std::string colourName(int32_t colour) {
    return colour == BLACK ? "black" : "white";
}

// The refused part of a rule mask, as in "continuous game (2), caro (8)".
std::string unsupportedRules(int64_t mask) {
    std::string names;
    const auto add = [&](const char* name) { names += (names.empty() ? "" : ", ") + std::string(name); };
    if (mask & CONTINUOUS_RULE_BIT) add("continuous game (2)");
    if (mask & CARO_RULE_BIT) add("caro (8)");
    if (mask & ~(EXACT_FIVE_RULE_BIT | CONTINUOUS_RULE_BIT | RENJU_RULE_BIT | CARO_RULE_BIT)) add("bits above 8");
    if (names.empty()) add("exact five (1) together with renju (4)");
    return names;
}

const char* ruleName(WinRule rule) {
    switch (rule) {
        case WinRule::Freestyle:
            return "freestyle";
        case WinRule::ExactFive:
            return "exact five";
        case WinRule::Renju:
            return "renju";
    }
    return "freestyle";
}

constexpr const char* EXACT_FIVE_NOTE =
    "MESSAGE exact five (rule 1) is played by the master, whatever INFO algorithm says";
constexpr const char* NO_EMPTY_CELL_NOTE =
    "MESSAGE the chosen move was no empty cell; playing the best remaining cell instead";

// The commands a manager waits on for one known line (OK or the ABOUT line): nothing of ours may
// come before it.
bool answersFirst(std::string_view word) {
    return word == "START" || word == "RECTSTART" || word == "RESTART" || word == "ABOUT" || word == "TAKEBACK";
}

// A count or a limit from INFO: a whole number from 0 up.
std::optional<int64_t> parseLimit(std::string_view text) {
    const auto value = parseInteger(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

bool isEmptyCell(const BoardGrid& board, const MoveRecord& move) {
    return BoardGrid::onBoard(move.column, move.row) && board.at(move.column, move.row) == EMPTY;
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool printableWord(std::string_view word) {
    return word.size() <= MAX_ECHOED_WORD &&
           std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

ProtocolEngine::ProtocolEngine(const EngineOptions& options)
    : options_(options), iterationSink_([this](const SearchIteration& iteration) { noteIteration(iteration); }) {
    moves_.reserve(BOARD_SIZE * BOARD_SIZE);
}

ProtocolEngine::~ProtocolEngine() = default;

std::size_t ProtocolEngine::masterTableBytes() const {
    return master_ ? master_->tableBytes() : 0;
}

const std::vector<std::string>& ProtocolEngine::handleLine(std::string_view line) {
    replies_.clear();
    if (!finished_) handleLineInto(line, replies_);
    return replies_;
}

void ProtocolEngine::handleLineInto(std::string_view line, std::vector<std::string>& out) {
    line = trim(line);
    if (line.empty()) return;
    // Block lines (stones, cells) start with a digit or a sign; commands with a letter.
    const bool commandWord = isLetter(line.front());
    if (block_ && !commandWord) {
        readBlockLine(line);
        return;
    }
    // The lines of a block the engine does not know are skipped.
    if (unknown_ && !commandWord) return;
    const auto [rawWord, rest] = splitWord(line);
    const std::string upperWord = commandWord ? keyword(rawWord) : std::string();
    // Compared as a view: a length test first, then the bytes.
    const std::string_view word = upperWord;

    if (block_) {
        if (word == "DONE") {
            answer(out, finishBlock());
            tellInfoError(out, false);
            return;
        }
        // A manager that lost its place must not find the engine deaf until a DONE: the block is
        // dropped and the command runs.
        closeBlock();
        if (word != "END") answer(out, "ERROR BOARD ended without DONE; the position is unchanged");
    }
    if (unknown_) {
        // The block's one UNKNOWN goes out at its DONE, or at the next command when the word was
        // a command line of its own.
        const UnknownBlock unknown = std::move(*unknown_);
        unknown_.reset();
        if (!unknown.answered) answer(out, unknown.reply);
        if (word == "DONE") {
            tellInfoError(out, false);
            return;
        }
    }
    handleCommand(rawWord, word, rest, out);
    tellInfoError(out, answersFirst(word));
}

const std::vector<std::string>& ProtocolEngine::inputIdle() {
    replies_.clear();
    if (finished_ || !holdsReply()) return replies_;
    // The block lines that may still come stay skipped, so the command gets one answer whatever
    // the timing.
    unknown_->answered = true;
    answer(replies_, unknown_->reply);
    tellInfoError(replies_, false);
    return replies_;
}

void ProtocolEngine::answer(std::vector<std::string>& out, std::string reply) {
    for (std::string& message : messages_) out.push_back(std::move(message));
    messages_.clear();
    out.push_back(std::move(reply));
}

void ProtocolEngine::holdInfoError(std::string error) {
    if (infoError_.empty())
        infoError_ = std::move(error);
    else
        moreInfoErrors_ = std::min(moreInfoErrors_ + 1, std::numeric_limits<int>::max() - 1);
}

void ProtocolEngine::tellInfoError(std::vector<std::string>& out, bool afterAnswer) {
    // Nothing answered yet: the manager is still not reading.
    if (infoError_.empty() || out.empty()) return;
    if (moreInfoErrors_ > 0)
        infoError_ +=
            " (and " + std::to_string(moreInfoErrors_) + " more refused INFO line" + (moreInfoErrors_ > 1 ? "s)" : ")");
    if (afterAnswer)
        out.push_back("MESSAGE " + infoError_);
    else
        out.insert(out.begin(), std::move(infoError_));
    infoError_.clear();
    moreInfoErrors_ = 0;
}

void ProtocolEngine::handleCommand(std::string_view rawWord, std::string_view word, std::string_view rest,
                                   std::vector<std::string>& out) {
    static constexpr const char* NOT_STARTED = "ERROR no game started; send START first";

    if (word == "END") {
        finished_ = true;
    } else if (word == "INFO") {
        if (auto error = info(rest)) holdInfoError(std::move(*error));
    } else if (word == "ABOUT") {
        answer(out, ABOUT_LINE);
    } else if (word == "START") {
        answer(out, start(rest));
    } else if (word == "RECTSTART") {
        answer(out, rectStart(rest));
    } else if (word == "RESTART" || word == "BEGIN" || word == "TURN" || word == "BOARD" || word == "TAKEBACK" ||
               word == "DONE") {
        if (!started_) {
            answer(out, NOT_STARTED);
        } else if (word == "RESTART") {
            newGame();
            answer(out, "OK");
        } else if (word == "BEGIN") {
            if (moves_.empty()) engineColour_ = BLACK;
            answer(out, moves_.empty() ? reply() : "ERROR BEGIN needs an empty board");
        } else if (word == "TURN") {
            answer(out, turn(rest));
        } else if (word == "BOARD") {
            openBlock();
        } else if (word == "TAKEBACK") {
            answer(out, takeBack(rest));
        } else {
            answer(out, "ERROR DONE without BOARD");
        }
    } else {
        std::string unknown = printableWord(rawWord) ? join({"UNKNOWN command ", rawWord, " is not supported"})
                                                     : "UNKNOWN command is not supported";
        // A command word may open a block (SWAP2BOARD, say): wait for the next line.
        if (isLetter(rawWord.front()))
            unknown_ = UnknownBlock{std::move(unknown)};
        else
            answer(out, std::move(unknown));
    }
}

std::string ProtocolEngine::start(std::string_view size) {
    const auto n = parseInteger(size);
    if (!n) return "ERROR START expects a board size";
    if (*n != BOARD_SIZE) return "ERROR unsupported board size " + std::to_string(*n) + "; only 15 is supported";
    started_ = true;
    newGame();
    return "OK";
}

std::string ProtocolEngine::rectStart(std::string_view size) {
    const auto wh = parseIntegers<2>(size);
    if (!wh) return "ERROR RECTSTART expects a width and a height, as in 15,15";
    if ((*wh)[0] != BOARD_SIZE || (*wh)[1] != BOARD_SIZE)
        return "ERROR unsupported board size " + wireCell((*wh)[0], (*wh)[1]) + "; only 15,15 is supported";
    started_ = true;
    newGame();
    return "OK";
}

std::string ProtocolEngine::turn(std::string_view cell) {
    std::string error;
    const auto move = emptyCell(cell, board_, error);
    if (!move) return join({"ERROR TURN: ", error});
    // After the engine's own stone was taken back it is still the engine's move; letting the
    // opponent move would give the opponent the engine's colour.
    if (sideToMove() == engineColour_)
        return "ERROR TURN out of order: " + colourName(engineColour_) + " (the engine) is to move";
    engineColour_ = -sideToMove();
    place({move->column, move->row, sideToMove()});
    return reply();
}

std::string ProtocolEngine::takeBack(std::string_view cell) {
    const auto xy = parseIntegers<2>(cell);
    if (!xy) return "ERROR TAKEBACK: expected X,Y";
    const int64_t x = (*xy)[0];
    const int64_t y = (*xy)[1];
    if (!onWireBoard(x, y)) return "ERROR TAKEBACK: cell " + wireCell(x, y) + " is off the board";
    const auto it = std::find_if(moves_.begin(), moves_.end(),
                                 [&](const MoveRecord& m) { return m.column == x + 1 && m.row == y + 1; });
    if (it == moves_.end()) return "ERROR TAKEBACK: cell " + wireCell(x, y) + " is empty";
    // Black has as many stones as white or one more, else no side is to move.
    if (it->colour == sideToMove())
        return "ERROR TAKEBACK: only a stone of " + colourName(-sideToMove()) + ", who moved last, can be taken back";
    board_.set(it->column, it->row, EMPTY);
    moves_.erase(it);
    return "OK";
}

std::optional<std::string> ProtocolEngine::info(std::string_view text) {
    const auto [rawKey, value] = splitWord(text);
    if (rawKey.empty()) return "ERROR INFO expects a key and a value";
    const std::string upperKey = keyword(rawKey);
    const std::string upperValue = keyword(value);
    const std::string_view key = upperKey;
    const std::string_view word = upperValue;

    if (key == "RULE") return rule(value);
    if (key == "STYLE") {
        if (word == "DEFENSIVE")
            host_.attack = attackIndexOf(Style::Defensive);
        else if (word == "OFFENSIVE")
            host_.attack = attackIndexOf(Style::Offensive);
        else if (word == "AGGRESSIVE")
            host_.attack = attackIndexOf(Style::Aggressive);
        else
            return "ERROR INFO style expects defensive, offensive or aggressive";
    } else if (key == "ALGORITHM") {
        if (word == "MASTER")
            algorithm_ = EngineAlgorithm::Master;
        else if (word == "FAST")
            algorithm_ = EngineAlgorithm::Fast;
        else if (word == "DEEP")
            algorithm_ = EngineAlgorithm::Deep;
        else if (word == "AUTO")
            algorithm_ = EngineAlgorithm::Auto;
        else
            return "ERROR INFO algorithm expects master, fast, deep or auto";
    } else if (key == "SEED") {
        const auto seed = parseInteger(value);
        if (!seed || *seed < 0 || *seed > std::numeric_limits<uint32_t>::max())
            return "ERROR INFO seed expects a number from 0 to 4294967295";
        seed_ = static_cast<uint32_t>(*seed);
        host_.reseed(seed_);
    } else if (key == "TIME_LEFT") {
        // A manager may let the match clock run below zero; nothing is left then.
        const auto ms = parseInteger(value);
        if (!ms) return "ERROR INFO time_left expects a number of milliseconds";
        clock_.leftMs = *ms;
    } else if (key == "TIMEOUT_TURN" || key == "TIMEOUT_MATCH" || key == "MAX_MEMORY" || key == "MAX_NODE" ||
               key == "MAX_DEPTH") {
        const auto limit = parseLimit(value);
        if (!limit) return join({"ERROR INFO ", rawKey, " expects a number from 0 up"});
        if (key == "TIMEOUT_TURN")
            clock_.turnMs = *limit;
        else if (key == "TIMEOUT_MATCH")
            clock_.matchMs = *limit;
        else if (key == "MAX_MEMORY")
            maxMemory_ = *limit;
        else if (key == "MAX_NODE")
            maxNodes_ = static_cast<uint64_t>(*limit);
        else
            maxDepth_ = static_cast<int32_t>(std::min<int64_t>(*limit, MAX_DEPTH));
    } else if (key == "ZORVIK_MESSAGES") {
        if (word != "0" && word != "1") return "ERROR INFO zorvik_messages expects 0 or 1";
        searchMessages_ = word == "1";
    }
    // Game type, folder, evaluate, thread count (one search thread) and unknown keys need
    // nothing.
    return std::nullopt;
}

std::optional<std::string> ProtocolEngine::rule(std::string_view value) {
    const auto mask = parseInteger(value);
    if (!mask || *mask < 0) return "ERROR INFO rule expects a non-negative number";
    WinRule chosen = WinRule::Freestyle;
    if (*mask == EXACT_FIVE_RULE_BIT)
        chosen = WinRule::ExactFive;
    else if (*mask == RENJU_RULE_BIT)
        chosen = WinRule::Renju;
    else if (*mask != 0)
        return "ERROR INFO rule " + std::to_string(*mask) + ": " + unsupportedRules(*mask) +
               " not supported; the rules stay " + ruleName(rule_);
    if (chosen == WinRule::ExactFive && rule_ != WinRule::ExactFive) exactFiveTold_ = false;
    rule_ = chosen;
    host_.rules = chosen == WinRule::Renju;
    return std::nullopt;
}

void ProtocolEngine::readBlockLine(std::string_view line) {
    BoardBlock& block = *block_;
    if (!block.error.empty()) return;
    const auto xyf = parseIntegers<3>(line);
    if (!xyf) {
        block.error = "BOARD expects lines X,Y,F";
        return;
    }
    const int64_t x = (*xyf)[0];
    const int64_t y = (*xyf)[1];
    const int64_t f = (*xyf)[2];
    if (!onWireBoard(x, y)) {
        block.error = join({"BOARD: cell ", wireCell(x, y), " is off the board"});
    } else if (f != 1 && f != 2) {
        block.error = "BOARD: F must be 1 (own stone) or 2 (opponent's stone)";
    } else if (block.taken.test(static_cast<size_t>(x * BOARD_SIZE + y))) {
        block.error = join({"BOARD: cell ", wireCell(x, y), " is occupied"});
    } else {
        block.taken.set(static_cast<size_t>(x * BOARD_SIZE + y));
        block.stones.push_back({{static_cast<int32_t>(x + 1), static_cast<int32_t>(y + 1), EMPTY}, f == 1});
    }
}

std::string ProtocolEngine::finishBlock() {
    const std::string answer = placeBlock(*block_);
    closeBlock();
    return answer.empty() ? reply() : answer;
}

std::string ProtocolEngine::placeBlock(const BoardBlock& block) {
    if (!block.error.empty()) return join({"ERROR ", block.error, "; the position is unchanged"});

    const auto own = std::count_if(block.stones.begin(), block.stones.end(), [](const BlockStone& s) { return s.own; });
    const auto opponent = static_cast<std::ptrdiff_t>(block.stones.size()) - own;
    int32_t ownColour = 0;
    if (own == opponent)
        ownColour = BLACK;
    else if (opponent == own + 1)
        ownColour = WHITE;
    else
        return "ERROR BOARD: the opponent must have as many stones as the engine or one more; the position is "
               "unchanged";

    board_.clear();
    moves_.clear();
    engineColour_ = ownColour;
    for (const BlockStone& s : block.stones) place({s.cell.column, s.cell.row, s.own ? ownColour : -ownColour});
    return {};
}

// A block's stones go into the last block's list, so a match of BOARD commands allocates once.
void ProtocolEngine::openBlock() {
    block_.emplace();
    block_->stones.swap(spareStones_);
    block_->stones.clear();
}

void ProtocolEngine::closeBlock() {
    if (!block_) return;
    spareStones_.swap(block_->stones);
    block_.reset();
}

void ProtocolEngine::newGame() {
    board_.clear();
    moves_.clear();
    engineColour_ = EMPTY;
    closeBlock();
    // Every game starts from the seed, so a match replays game by game, as the game re-seeds
    // at every new game.
    host_.reseed(seed_);
    newGameSinceSearch_ = true;
    // The master's pattern tables are built here, once per process, and not on a move's clock.
    prepareMasterTables();
}

void ProtocolEngine::place(const MoveRecord& move) {
    board_.set(move.column, move.row, move.colour);
    moves_.push_back(move);
}

// Black moves first and the colours alternate; TAKEBACK and BOARD keep black's count equal to
// white's or one above, so the count alone says who is to move.
int32_t ProtocolEngine::sideToMove() const {
    return moves_.size() % 2 == 0 ? BLACK : WHITE;
}

bool ProtocolEngine::playsMaster() const {
    return algorithm_ == EngineAlgorithm::Master || rule_ == WinRule::ExactFive;
}

std::string ProtocolEngine::reply() {
    const auto asked = std::chrono::steady_clock::now();
    if (moves_.size() == static_cast<size_t>(BOARD_SIZE * BOARD_SIZE)) return "ERROR the board is full";
    const int32_t side = sideToMove();
    if (rule_ == WinRule::ExactFive && !exactFiveTold_) {
        messages_.emplace_back(EXACT_FIVE_NOTE);
        exactFiveTold_ = true;
    }
    iterations_.clear();

    const Algorithm gameAlgorithm = algorithm_ == EngineAlgorithm::Deep   ? Algorithm::Deep
                                    : algorithm_ == EngineAlgorithm::Auto ? Algorithm::Auto
                                                                          : Algorithm::Fast;
    const MoveRequest request{board_, moves_, side, gameAlgorithm, host_, iterationSink_};
    MoveRecord move;
    if (options_.picker != nullptr)
        move = options_.picker(request);
    else if (playsMaster())
        move = masterMove(side, asked);
    else
        move = computerMove(request);

    if (searchMessages_) {
        for (const IterationNote& note : iterations_) {
            const uint64_t speed = note.nodes * 1000 / static_cast<uint64_t>(std::max<int64_t>(1, note.elapsedMs));
            std::string line = "MESSAGE depth " + std::to_string(note.depth) + "-" +
                               std::to_string(note.selectiveDepth) + " ev " + std::to_string(note.score) + " n " +
                               std::to_string(note.nodes) + " n/s " + std::to_string(speed) + " tm " +
                               std::to_string(note.elapsedMs);
            if (note.pvLength > 0) line += " pv";
            for (size_t i = 0; i < note.pvLength; ++i) {
                line += ' ';
                line += wireCell(note.pv[i]);
            }
            messages_.push_back(std::move(line));
        }
    }
    // A move onto a stone or off the board loses the game at once; anything else is better.
    if (!isEmptyCell(board_, move)) {
        messages_.emplace_back(NO_EMPTY_CELL_NOTE);
        move = bestRemainingCell(board_, side, host_).value_or(MoveRecord{});
    }
    move.colour = side;
    place(move);
    return wireCell(move);
}

MoveRecord ProtocolEngine::masterMove(int32_t side, std::chrono::steady_clock::time_point asked) {
    const std::size_t tableBytes = tableBytesFor(maxMemory_, MasterPlayer::DEFAULT_TABLE_BYTES, options_.maxTableBytes);
    if (!master_ || tableBytes != tableRequest_) {
        makeTable(tableBytes);
        tableHoldsSearches_ = false;
    } else if (tableHoldsSearches_ && newGameSinceSearch_) {
        master_->clearTable();
        tableHoldsSearches_ = false;
    }
    tableRequest_ = tableBytes;
    newGameSinceSearch_ = false;
    // Room for every iteration before the search, which must not allocate.
    iterations_.reserve(MAX_DEPTH);

    SearchLimits limits;
    limits.nodes = maxNodes_ == 0 || options_.maxNodes == 0 ? std::max(maxNodes_, options_.maxNodes)
                                                            : std::min(maxNodes_, options_.maxNodes);
    limits.depth = maxDepth_;
    // The clock runs from the command, so the table's upkeep above is paid from the move's time.
    const int64_t budget = moveTimeMs(clock_, limits.nodes > 0 || limits.depth > 0);
    if (budget > 0) {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
        limits.timeMs = std::max<int64_t>(1, budget - spent);
    }
    const SearchOutcome outcome = master_->think(MasterPosition{board_, side, rule_, 0}, limits, {}, iterationSink_);
    tableHoldsSearches_ = true;
    return outcome.move;
}

// The machine may have less memory than the manager allows: the table halves until it fits.
void ProtocolEngine::makeTable(std::size_t bytes) {
    for (std::size_t tried = bytes;; tried /= 2) {
        try {
            if (master_)
                master_->resizeTable(tried);
            else
                master_ = std::make_unique<MasterPlayer>(tried);
            return;
        } catch (const std::bad_alloc&) {
            if (tried <= MIN_TABLE_BYTES) throw;
        }
    }
}

void ProtocolEngine::noteIteration(const SearchIteration& iteration) {
    // The master's room is made before its search; a test's picker gets it here.
    if (iterations_.capacity() == 0) iterations_.reserve(MAX_DEPTH);
    if (iterations_.size() == iterations_.capacity()) iterations_.pop_back();
    IterationNote& note = iterations_.emplace_back();
    note.depth = iteration.depth;
    note.selectiveDepth = iteration.selectiveDepth;
    note.score = iteration.score;
    note.nodes = iteration.nodes;
    note.elapsedMs = iteration.elapsedMs;
    note.pvLength = std::min(iteration.principalVariation.size(), IterationNote::MAX_PV);
    std::copy_n(iteration.principalVariation.begin(), note.pvLength, note.pv.begin());
}

MoveRecord computerMove(const MoveRequest& request) {
    if (request.moves.empty()) return OPENING;
    // Rebuilt from the stones rather than kept across TAKEBACK (where the game never narrows
    // them): a position gets the same answer whether it came by TAKEBACK or by BOARD.
    OccupiedBounds bounds = EMPTY_BOUNDS;
    for (const MoveRecord& m : request.moves) extendBounds(bounds, m.column, m.row);

    std::optional<MoveRecord> move =
        chooseReply(request.board, bounds, request.side, request.algorithm, request.moves.size(), request.host);
    if (!move) move = bestRemainingCell(request.board, request.side, request.host);
    // The engine calls this only while a cell is empty, so the fallback always finds one.
    return move.value_or(MoveRecord{});
}

std::optional<MoveRecord> bestRemainingCell(const BoardGrid& board, int32_t side, GameHost& host) {
    std::vector<ScoredMove> allowed, anyEmpty, opponent;
    for (int32_t column = 1; column <= BOARD_SIZE; ++column) {
        for (int32_t row = 1; row <= BOARD_SIZE; ++row) {
            if (board.at(column, row) != EMPTY) continue;
            const MoveRecord own{column, row, side};
            const ScoredMove scored{own, classifyShape(board, own, host).value};
            anyEmpty.push_back(scored);
            if (renjuForbidden(board, own, host) == ForbiddenKind::NOT_FORBIDDEN) allowed.push_back(scored);
            const MoveRecord theirs{column, row, -side};
            if (renjuForbidden(board, theirs, host) == ForbiddenKind::NOT_FORBIDDEN)
                opponent.push_back({theirs, classifyShape(board, theirs, host).value});
        }
    }
    const auto chosen = chooseAmongCandidates(allowed.empty() ? anyEmpty : allowed, opponent, side, host);
    if (!chosen) return std::nullopt;
    return chosen->move;
}

}  // namespace zorvik
