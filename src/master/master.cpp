#include "master/master.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "master/search_board.h"
#include "master/threat_search.h"

namespace zorvik {

using namespace master;

namespace {

constexpr int MAX_PLY = 128;
constexpr int INFINITE_SCORE = WIN_SCORE + 1;

enum Bound : uint8_t { BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };

struct TableEntry {
    uint64_t key = 0;
    int16_t score = 0;
    int16_t cell = NO_CELL;
    int8_t depth = 0;
    uint8_t bound = BOUND_NONE;
    uint8_t generation = 0;
    uint8_t unused = 0;
};
static_assert(sizeof(TableEntry) == 16);
constexpr size_t BUCKET = 4;

struct ScoredMove {
    int16_t cell;
    int32_t score;
};

// Ordering weights of a cell by what it makes for the side to move and what it takes from the
// opponent, indexed by Threat.
constexpr std::array<int32_t, THREAT_COUNT> ATTACK{0, 0, 4, 2, 12, 12, 12, 18, 32, 40, 60, 200, 1000};
constexpr std::array<int32_t, LINE_PATTERN_COUNT> LINE_ORDER{0, 0, 0, 1, 1, 3, 3, 6, 6, 8, 8, 10};
constexpr std::array<int32_t, THREAT_COUNT> DEFEND{0, 0, 2, 1, 6, 6, 6, 9, 16, 20, 30, 100, 500};

int32_t scoreToTable(int32_t score, int ply) {
    if (score >= WIN_THRESHOLD) return score + ply;
    if (score <= -WIN_THRESHOLD) return score - ply;
    return score;
}
int32_t scoreFromTable(int32_t score, int ply) {
    if (score >= WIN_THRESHOLD) return score - ply;
    if (score <= -WIN_THRESHOLD) return score + ply;
    return score;
}

// Wins by threes are looked for before the main search with a share of the nodes it may use.
constexpr int ROOT_VCT_DEPTH = 8;
uint64_t rootThreeBudget(const SearchLimits& limits) {
    constexpr uint64_t NODES_PER_MS = 250;
    uint64_t budget = 100000;
    if (limits.nodes != 0) budget = std::min(budget, limits.nodes / 10);
    if (limits.timeMs != 0) budget = std::min(budget, static_cast<uint64_t>(limits.timeMs) * NODES_PER_MS / 10);
    return budget;
}

size_t floorPowerOfTwo(size_t n) {
    size_t p = 1;
    while (p * 2 <= n) p *= 2;
    return p;
}

}  // namespace

struct MasterPlayer::State {
    SearchBoard board;
    SearchControl control;
    ThreatSearch threats{board, control};
    std::vector<TableEntry> table;
    size_t bucketMask = 0;
    uint8_t generation = 0;

    // One search.
    std::chrono::steady_clock::time_point start;
    int drawAt = BOARD_CELLS;
    int selectiveDepth = 0;

    std::array<std::array<int16_t, 2>, MAX_PLY> killers{};
    std::array<std::array<int32_t, GRID_CELLS>, 2> history{};
    std::array<std::array<int16_t, MAX_PLY>, MAX_PLY> pv{};
    std::array<int, MAX_PLY> pvLength{};
    std::array<std::array<ScoredMove, BOARD_CELLS>, MAX_PLY> moveLists{};
    std::array<uint32_t, GRID_CELLS> marks{};
    uint32_t markStamp = 0;
    std::array<uint32_t, GRID_CELLS> defenceMarks{};
    uint32_t defenceStamp = 0;
    std::array<MoveRecord, MAX_PLY> pvRecords{};

    int64_t elapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }

    TableEntry* probe(uint64_t key) {
        TableEntry* bucket = &table[(key & bucketMask) * BUCKET];
        for (size_t i = 0; i < BUCKET; ++i)
            if (bucket[i].key == key && bucket[i].generation == generation) return &bucket[i];
        return nullptr;
    }

    void store(uint64_t key, int32_t score, int cell, int depth, Bound bound, int ply) {
        TableEntry* bucket = &table[(key & bucketMask) * BUCKET];
        TableEntry* victim = &bucket[0];
        for (size_t i = 0; i < BUCKET; ++i) {
            TableEntry& e = bucket[i];
            if (e.key == key && e.generation == generation) {
                victim = &e;
                break;
            }
            const bool stale = e.generation != generation;
            const bool victimStale = victim->generation != generation;
            if ((stale && !victimStale) || (stale == victimStale && e.depth < victim->depth)) victim = &e;
        }
        if (victim->key == key && victim->generation == generation && victim->depth > depth && bound != BOUND_EXACT)
            return;
        victim->key = key;
        victim->score = static_cast<int16_t>(scoreToTable(score, ply));
        victim->cell = static_cast<int16_t>(cell);
        victim->depth = static_cast<int8_t>(std::clamp(depth, -1, 127));
        victim->bound = bound;
        victim->generation = generation;
    }

    bool drawn() const { return board.stoneCount() >= drawAt; }

    // The static value for the side to move.
    int32_t evaluate() const {
        const int s = board.sideToMove();
        const int o = s ^ 1;
        int32_t score = board.evaluate();
        // A four-three of the opponent must be met now; one of ours is a likely win.
        if (board.threatCount(o, Threat::BLOCK4_FLEX3) > 0) score -= 30;
        if (board.threatCount(o, Threat::FLEX3_2X) > 0) score -= 15;
        if (board.threatCount(s, Threat::BLOCK4_FLEX3) > 0) score += 60;
        if (board.threatCount(s, Threat::FLEX3_2X) > 0) score += 25;
        return std::clamp(score, -WIN_THRESHOLD + 1, WIN_THRESHOLD - 1);
    }

    // The first empty cell where side has threat t and may play, or NO_CELL.
    int findThreat(int side, Threat t, bool mustBeLegal) const {
        for (int cell : SearchBoard::boardCells())
            if (board.empty(cell) && board.threat(side, cell) == t && (!mustBeLegal || board.legal(side, cell)))
                return cell;
        return NO_CELL;
    }

    // The opponent's five points, up to two.
    int fivePoints(int side, std::array<int, 2>& cells) const {
        int n = 0;
        for (int cell : SearchBoard::boardCells())
            if (board.empty(cell) && board.threat(side, cell) == Threat::FIVE) {
                cells[n++] = cell;
                if (n == 2) break;
            }
        return n;
    }

    bool hasWinningFour(int side) const {
        if (board.threatCount(side, Threat::FLEX4) == 0) return false;
        if (side == WHITE_SIDE || board.rule() != WinRule::Renju) return true;
        return findThreat(side, Threat::FLEX4, true) != NO_CELL;
    }

    // What the lines through the cell make for side, for ordering moves of equal threat.
    int32_t lineScore(int side, int cell) const {
        int32_t score = 0;
        for (int d = 0; d < 4; ++d) score += LINE_ORDER[static_cast<size_t>(board.pattern(side, cell, d))];
        return score;
    }
    // Whether one of side's stones lies within reach along a line through the cell: a lone
    // stone makes no more than a one there.
    bool sharesLine(int side, int cell) const {
        for (int d = 0; d < 4; ++d)
            if (board.pattern(side, cell, d) >= LinePattern::BLOCK2) return true;
        return false;
    }

    void mark(int cell) { marks[cell] = markStamp; }
    bool marked(int cell) const { return marks[cell] == markStamp; }

    // The moves worth trying for the side to move, scored for ordering. When the opponent
    // threatens an open four, only our fours and the cells on the threatening lines.
    int generate(ScoredMove* out, int ttCell, int ply) {
        const int s = board.sideToMove();
        const int o = s ^ 1;
        int n = 0;
        ++markStamp;
        auto add = [&](int cell) {
            if (marked(cell) || !board.empty(cell)) return;
            mark(cell);
            if (!board.legal(s, cell)) return;
            int32_t score = ATTACK[static_cast<size_t>(board.threat(s, cell))] +
                            DEFEND[static_cast<size_t>(board.threat(o, cell))] + lineScore(s, cell) +
                            lineScore(o, cell) / 2 + history[s][cell] / 64;
            if (cell == ttCell)
                score = 1 << 30;
            else if (cell == killers[ply][0])
                score += 40;
            else if (cell == killers[ply][1])
                score += 30;
            out[n++] = {static_cast<int16_t>(cell), score};
        };
        if (board.threatCount(o, Threat::FLEX4) > 0) {
            std::array<int16_t, BOARD_CELLS> cells;
            const int count = defenceCells(board, cells.data(), defenceMarks, defenceStamp);
            for (int i = 0; i < count; ++i) add(cells[i]);
        } else {
            for (int cell : SearchBoard::boardCells())
                if (board.nearStones(cell) && (sharesLine(s, cell) || sharesLine(o, cell))) add(cell);
        }
        return n;
    }

    static void pickBest(ScoredMove* moves, int from, int count) {
        int best = from;
        for (int i = from + 1; i < count; ++i)
            if (moves[i].score > moves[best].score) best = i;
        std::swap(moves[from], moves[best]);
    }

    void updatePv(int ply, int cell) {
        pv[ply][0] = static_cast<int16_t>(cell);
        const int childLength = ply + 1 < MAX_PLY ? pvLength[ply + 1] : 0;
        for (int i = 0; i < childLength && i + 1 < MAX_PLY; ++i) pv[ply][i + 1] = pv[ply + 1][i];
        pvLength[ply] = std::min(childLength + 1, MAX_PLY);
    }

    // The threats of the side to move: its fours, and the moves that make an open three.
    int generateThreats(ScoredMove* out, bool withThrees) {
        const int s = board.sideToMove();
        const int o = s ^ 1;
        int n = 0;
        for (int cell : SearchBoard::boardCells()) {
            if (!board.empty(cell)) continue;
            const Threat t = board.threat(s, cell);
            if (!(makesFour(t) || (withThrees && makesThree(t))) || !board.legal(s, cell)) continue;
            out[n++] = {static_cast<int16_t>(cell), ATTACK[static_cast<size_t>(t)] +
                                                        DEFEND[static_cast<size_t>(board.threat(o, cell))] +
                                                        lineScore(s, cell)};
        }
        return n;
    }

    // What every node does first: count itself, and settle a stop, a draw or a five to play.
    std::optional<int32_t> openNode(int ply) {
        pvLength[ply] = 0;
        if (control.countNode()) return 0;
        selectiveDepth = std::max(selectiveDepth, ply);
        if (drawn() || board.stoneCount() == BOARD_CELLS) return 0;
        if (board.threatCount(board.sideToMove(), Threat::FIVE) > 0) return WIN_SCORE - ply - 1;
        return std::nullopt;
    }

    // Past the nominal depth only threats go on: the side to move may stand on the static value
    // or play a four or an open three; a side facing an open three must answer it.
    int32_t quiesce(int32_t alpha, int32_t beta, int ply, int threatsLeft) {
        if (const auto settled = openNode(ply)) return *settled;
        const int s = board.sideToMove();
        const int o = s ^ 1;
        if (board.threatCount(o, Threat::FIVE) > 0) {
            std::array<int, 2> five{};
            if (fivePoints(o, five) >= 2 || !board.legal(s, five[0])) return -WIN_SCORE + ply + 2;
            if (ply + 1 >= MAX_PLY) return evaluate();
            board.move(five[0]);
            const int32_t score = -quiesce(-beta, -alpha, ply + 1, threatsLeft);
            board.undo();
            return score;
        }
        if (hasWinningFour(s)) return WIN_SCORE - ply - 3;
        if (ply + 1 >= MAX_PLY) return evaluate();

        ScoredMove* moves = moveLists[ply].data();
        int count = 0;
        int32_t best = -INFINITE_SCORE;
        if (board.threatCount(o, Threat::FLEX4) > 0) {
            if (threatsLeft <= 0) return evaluate();
            count = generate(moves, NO_CELL, ply);
            if (count == 0) return -WIN_SCORE + ply + 4;
        } else {
            best = evaluate();
            if (best >= beta || threatsLeft <= 0) return best;
            alpha = std::max(alpha, best);
            count = generateThreats(moves, threatsLeft > QUIESCENCE_THREATS - THREE_PLIES);
        }
        for (int i = 0; i < count; ++i) {
            pickBest(moves, i, count);
            board.move(moves[i].cell);
            const int32_t score = -quiesce(-beta, -alpha, ply + 1, threatsLeft - 1);
            board.undo();
            if (control.stopped) return 0;
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    if (alpha >= beta) break;
                }
            }
        }
        return best;
    }

    static constexpr int FUTILITY_DEPTH = 3;
    static constexpr int32_t FUTILITY_MARGIN = 80;
    static constexpr int QUIESCENCE_THREATS = 4;
    // Open threes only so many plies into the quiescence; fours all the way.
    static constexpr int THREE_PLIES = 0;

    int32_t search(int depth, int32_t alpha, int32_t beta, int ply, bool pvNode) {
        if (const auto settled = openNode(ply)) return *settled;
        const int s = board.sideToMove();
        const int o = s ^ 1;

        // Mate distance: nothing better than the quickest win is possible here.
        alpha = std::max(alpha, -WIN_SCORE + ply);
        beta = std::min(beta, WIN_SCORE - ply - 1);
        if (alpha >= beta) return alpha;

        if (board.threatCount(o, Threat::FIVE) > 0) {
            std::array<int, 2> five{};
            if (fivePoints(o, five) >= 2 || !board.legal(s, five[0]) || ply + 1 >= MAX_PLY) return -WIN_SCORE + ply + 2;
            board.move(five[0]);
            const int32_t score = -search(depth, -beta, -alpha, ply + 1, pvNode);
            board.undo();
            if (!control.stopped) updatePv(ply, five[0]);
            return score;
        }
        if (hasWinningFour(s)) return WIN_SCORE - ply - 3;
        if (depth <= 0 || ply + 1 >= MAX_PLY) return quiesce(alpha, beta, ply, QUIESCENCE_THREATS);

        const uint64_t key = board.key();
        int ttCell = NO_CELL;
        if (const TableEntry* e = probe(key)) {
            ttCell = e->cell;
            const int32_t score = scoreFromTable(e->score, ply);
            if (!pvNode && e->depth >= depth &&
                ((e->bound == BOUND_EXACT) || (e->bound == BOUND_LOWER && score >= beta) ||
                 (e->bound == BOUND_UPPER && score <= alpha)))
                return score;
        }

        const bool defending = board.threatCount(o, Threat::FLEX4) > 0;
        // Near the leaves, a quiet position far above beta stays above it.
        if (!pvNode && !defending && depth <= FUTILITY_DEPTH && !isWinScore(beta)) {
            const int32_t standing = evaluate();
            if (standing - FUTILITY_MARGIN * depth >= beta) return standing;
        }

        ScoredMove* moves = moveLists[ply].data();
        const int count = generate(moves, ttCell, ply);
        if (count == 0) return defending ? -WIN_SCORE + ply + 4 : evaluate();

        const int32_t alphaAtStart = alpha;
        int32_t best = -INFINITE_SCORE;
        int bestCell = moves[0].cell;
        for (int i = 0; i < count; ++i) {
            pickBest(moves, i, count);
            const int cell = moves[i].cell;
            const bool quiet = !makesFour(board.threat(s, cell)) && board.threat(s, cell) < Threat::FLEX3 &&
                               board.threat(o, cell) < Threat::FLEX3;
            // Late quiet moves of a node that is not on the principal line: not worth a look.
            if (!pvNode && !defending && quiet && i >= 4 + depth * depth && best > -WIN_THRESHOLD) break;

            board.move(cell);
            int32_t score;
            if (i == 0) {
                score = -search(depth - 1, -beta, -alpha, ply + 1, pvNode);
            } else {
                int reduction = 0;
                if (depth >= 2 && quiet && !defending) reduction = 1 + (i >= 6) + (i >= 12) + (depth >= 6 && i >= 20);
                score = -search(depth - 1 - reduction, -alpha - 1, -alpha, ply + 1, false);
                if (score > alpha && reduction > 0) score = -search(depth - 1, -alpha - 1, -alpha, ply + 1, false);
                if (score > alpha && score < beta) score = -search(depth - 1, -beta, -alpha, ply + 1, true);
            }
            board.undo();
            if (control.stopped) return 0;
            if (score > best) {
                best = score;
                bestCell = cell;
                if (score > alpha) {
                    alpha = score;
                    updatePv(ply, cell);
                    if (alpha >= beta) {
                        if (quiet && killers[ply][0] != cell) {
                            killers[ply][1] = killers[ply][0];
                            killers[ply][0] = static_cast<int16_t>(cell);
                        }
                        history[s][cell] += depth * depth;
                        break;
                    }
                }
            }
        }
        const Bound bound = best >= beta ? BOUND_LOWER : best > alphaAtStart ? BOUND_EXACT : BOUND_UPPER;
        store(key, best, bestCell, depth, bound, ply);
        return best;
    }

    // The best legal cell by ordering alone: the move when there is no time for anything else.
    int fallbackCell() {
        ScoredMove* moves = moveLists[0].data();
        const int count = generate(moves, NO_CELL, 0);
        int best = NO_CELL;
        int32_t bestScore = -INFINITE_SCORE;
        for (int i = 0; i < count; ++i)
            if (moves[i].score > bestScore) {
                bestScore = moves[i].score;
                best = moves[i].cell;
            }
        if (best != NO_CELL) return best;
        // No answer to the opponent's threat: the most valuable cell near the stones, else any
        // legal cell, else any empty one.
        const int s = board.sideToMove();
        for (int cell : SearchBoard::boardCells()) {
            if (!board.empty(cell) || !board.nearStones(cell) || !board.legal(s, cell)) continue;
            const int32_t score = lineScore(s, cell) + lineScore(s ^ 1, cell);
            if (score > bestScore) {
                bestScore = score;
                best = cell;
            }
        }
        if (best != NO_CELL) return best;
        for (int cell : SearchBoard::boardCells())
            if (board.empty(cell) && board.legal(s, cell)) return cell;
        for (int cell : SearchBoard::boardCells())
            if (board.empty(cell)) return cell;
        return NO_CELL;
    }

    // A move that needs no search, or NO_CELL.
    int decidedCell() {
        const int s = board.sideToMove();
        const int o = s ^ 1;
        if (int cell = findThreat(s, Threat::FIVE, false); cell != NO_CELL) return cell;
        if (board.threatCount(o, Threat::FIVE) > 0) {
            std::array<int, 2> five{};
            const int n = fivePoints(o, five);
            for (int i = 0; i < n; ++i)
                if (board.legal(s, five[i])) return five[i];
            return NO_CELL;
        }
        if (int cell = findThreat(s, Threat::FLEX4, true); cell != NO_CELL) return cell;
        return NO_CELL;
    }
};

void prepareMasterTables() {
    // Renju reads both ways of winning, and every board reads the combination table.
    SearchBoard board;
    board.setPosition(BoardGrid{}, BLACK, WinRule::Renju);
}

MasterPlayer::MasterPlayer(std::size_t tableBytes) : state_(std::make_unique<State>()) {
    resizeTable(tableBytes);
}

MasterPlayer::~MasterPlayer() = default;

void MasterPlayer::resizeTable(std::size_t bytes) {
    const size_t vcfBytes = std::max<size_t>(bytes / 8, 1024);
    state_->threats.resizeTable(vcfBytes);
    const size_t buckets =
        floorPowerOfTwo(std::max<size_t>((bytes - std::min(bytes, vcfBytes)) / (sizeof(TableEntry) * BUCKET), 1));
    state_->table.assign(buckets * BUCKET, TableEntry{});
    state_->table.shrink_to_fit();
    state_->bucketMask = buckets - 1;
    state_->generation = 0;
}

std::size_t MasterPlayer::tableBytes() const {
    return state_->table.size() * sizeof(TableEntry) + state_->threats.tableBytes();
}

void MasterPlayer::clearTable() {
    std::fill(state_->table.begin(), state_->table.end(), TableEntry{});
    state_->threats.clearTable();
    state_->generation = 0;
}

SearchOutcome MasterPlayer::think(const MasterPosition& position, const SearchLimits& limits, std::stop_token stop,
                                  const IterationSink& onIteration) {
    State& st = *state_;
    st.start = std::chrono::steady_clock::now();
    SearchControl& control = st.control;
    control.nodes = 0;
    control.nodeLimit = limits.nodes;
    control.hasDeadline = limits.timeMs > 0;
    control.deadline = st.start + std::chrono::milliseconds(limits.timeMs);
    control.stop = std::move(stop);
    control.stopped = control.stop.stop_requested();
    st.selectiveDepth = 0;
    st.drawAt = position.drawAtStones > 0 ? position.drawAtStones : BOARD_CELLS;
    // Each search starts from an empty table, so its answer depends only on the position and
    // the limits; bumping the generation forgets the old entries without clearing them.
    if (++st.generation == 0) {
        std::fill(st.table.begin(), st.table.end(), TableEntry{});
        st.generation = 1;
    }
    st.threats.newSearch();
    for (auto& k : st.killers) k.fill(NO_CELL);
    for (auto& h : st.history) h.fill(0);
    st.board.setPosition(position.board, position.side, position.rule);
    SearchBoard& board = st.board;

    SearchOutcome outcome;
    auto finish = [&](int cell, bool decided) {
        if (cell != NO_CELL) outcome.move = {columnOf(cell), rowOf(cell), position.side};
        outcome.decided = decided;
        outcome.nodes = control.nodes;
        outcome.elapsedMs = st.elapsedMs();
        return outcome;
    };

    if (board.stoneCount() == BOARD_CELLS) return finish(NO_CELL, true);
    if (board.stoneCount() == 0) return finish(cellAt(8, 8), true);
    if (const int cell = st.decidedCell(); cell != NO_CELL) {
        outcome.score = WIN_SCORE;
        return finish(cell, true);
    }
    int bestCell = st.fallbackCell();
    if (bestCell == NO_CELL) return finish(NO_CELL, true);
    if (board.threatCount(board.sideToMove() ^ 1, Threat::FIVE) == 0) {
        const int plies = st.threats.findFourWin(ThreatSearch::ROOT_VCF_NODES);
        if (plies > 0) {
            outcome.score = WIN_SCORE - plies;
            return finish(st.threats.winningCell(), true);
        }
        if (st.threats.findThreeWin(ROOT_VCT_DEPTH, rootThreeBudget(limits))) {
            outcome.score = WIN_THRESHOLD;
            return finish(st.threats.winningCell(), true);
        }
    }

    int32_t previous = 0;
    const int maxDepth = limits.depth > 0 ? std::min(limits.depth, MAX_DEPTH) : MAX_DEPTH;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        int32_t window = depth >= 4 && !isWinScore(previous) ? 25 : INFINITE_SCORE;
        int32_t alpha = std::max(previous - window, -INFINITE_SCORE);
        int32_t beta = std::min(previous + window, INFINITE_SCORE);
        int32_t score = 0;
        while (true) {
            score = st.search(depth, alpha, beta, 0, true);
            if (control.stopped) break;
            if (score <= alpha && alpha > -INFINITE_SCORE) {
                window *= 4;
                alpha = std::max(score - window, -INFINITE_SCORE);
                if (window > 2000) alpha = -INFINITE_SCORE;
            } else if (score >= beta && beta < INFINITE_SCORE) {
                window *= 4;
                beta = std::min(score + window, INFINITE_SCORE);
                if (window > 2000) beta = INFINITE_SCORE;
            } else {
                break;
            }
        }
        // A move that beat the others before the stop was searched deeper than the last best.
        if (control.stopped) {
            if (depth > 1 && st.pvLength[0] > 0) bestCell = st.pv[0][0];
            break;
        }
        if (st.pvLength[0] > 0) bestCell = st.pv[0][0];
        previous = score;
        outcome.score = score;
        outcome.depth = depth;
        if (onIteration) {
            const int length = st.pvLength[0];
            for (int i = 0; i < length; ++i)
                st.pvRecords[i] = {columnOf(st.pv[0][i]), rowOf(st.pv[0][i]),
                                   i % 2 == 0 ? position.side : -position.side};
            onIteration(SearchIteration{depth, st.selectiveDepth, score, control.nodes, st.elapsedMs(),
                                        std::span<const MoveRecord>(st.pvRecords.data(), length)});
        }
        if (isWinScore(score) && depth >= 2) break;
        // Another iteration would likely not finish in time.
        if (limits.timeMs != 0 && st.elapsedMs() * 2 >= limits.timeMs) break;
    }
    return finish(bestCell, false);
}

}  // namespace zorvik
