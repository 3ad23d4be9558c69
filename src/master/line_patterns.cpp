#include "master/line_patterns.h"

#include <memory>
#include <mutex>

namespace zorvik::master {

namespace {

// A line seen by one side: the stone at the centre is its own; each neighbour is its own, empty
// or closed (the other colour or the edge).
enum : uint8_t { OWN = 0, FREE = 1, CLOSED = 2 };
constexpr int SPAN = 2 * LINE_REACH + 1;
constexpr int CENTRE = LINE_REACH;
constexpr int STATE_COUNT = 59049;  // 3^10 neighbour states

using Line = std::array<uint8_t, SPAN>;

int stateIndex(const Line& line) {
    int index = 0;
    for (int i = SPAN - 1; i >= 0; --i)
        if (i != CENTRE) index = index * 3 + line[i];
    return index;
}

int runThroughCentre(const Line& line) {
    int run = 1;
    for (int i = CENTRE - 1; i >= 0 && line[i] == OWN; --i) ++run;
    for (int i = CENTRE + 1; i < SPAN && line[i] == OWN; ++i) ++run;
    return run;
}

// Only stones within four cells can share a five with the centre, so only those are tried.
constexpr bool inReach(int i) {
    return i != CENTRE && i >= 1 && i < SPAN - 1;
}

class PatternSolver {
public:
    explicit PatternSolver(FiveKind kind) : kind_(kind) { memo_.fill(0xFF); }

    LinePattern solve(Line& line) {
        const int index = stateIndex(line);
        if (memo_[index] != 0xFF) return static_cast<LinePattern>(memo_[index]);
        const LinePattern result = compute(line);
        memo_[index] = static_cast<uint8_t>(result);
        return result;
    }

private:
    bool wins(int run) const { return kind_ == FiveKind::FiveOrMore ? run >= 5 : run == 5; }

    LinePattern compute(Line& line) {
        const int run = runThroughCentre(line);
        if (run >= 5) return wins(run) ? LinePattern::FIVE : LinePattern::OVERLINE;

        int fivePoints = 0;
        for (int i = 0; i < SPAN; ++i) {
            if (!inReach(i) || line[i] != FREE) continue;
            line[i] = OWN;
            fivePoints += wins(runThroughCentre(line)) ? 1 : 0;
            line[i] = FREE;
        }
        if (fivePoints >= 2) return run == 4 ? LinePattern::FLEX4 : LinePattern::DOUBLE4;
        if (fivePoints == 1) return LinePattern::BLOCK4;

        // Otherwise the best that one more stone leads to, one step weaker.
        LinePattern best = LinePattern::DEAD;
        for (int i = 0; i < SPAN; ++i) {
            if (!inReach(i) || line[i] != FREE) continue;
            line[i] = OWN;
            const LinePattern next = weaker(solve(line));
            line[i] = FREE;
            if (next > best) best = next;
        }
        return best;
    }

    static LinePattern weaker(LinePattern p) {
        switch (p) {
            case LinePattern::FLEX4:
                return LinePattern::FLEX3;
            case LinePattern::BLOCK4:
            case LinePattern::DOUBLE4:
                return LinePattern::BLOCK3;
            case LinePattern::FLEX3:
                return LinePattern::FLEX2;
            case LinePattern::BLOCK3:
                return LinePattern::BLOCK2;
            case LinePattern::FLEX2:
                return LinePattern::FLEX1;
            case LinePattern::BLOCK2:
                return LinePattern::BLOCK1;
            default:
                return LinePattern::DEAD;
        }
    }

    FiveKind kind_;
    std::array<uint8_t, STATE_COUNT> memo_;
};

Line lineOf(uint32_t key, uint32_t own) {
    Line line{};
    line[CENTRE] = OWN;
    for (int k = -LINE_REACH; k <= LINE_REACH; ++k) {
        if (k == 0) continue;
        const uint32_t code = (key >> keyShift(k)) & 3u;
        line[CENTRE + k] = code == own ? OWN : code == CODE_EMPTY ? FREE : CLOSED;
    }
    return line;
}

std::unique_ptr<LineTables> buildTables(FiveKind kind) {
    auto solver = std::make_unique<PatternSolver>(kind);
    auto tables = std::make_unique<LineTables>();
    for (uint32_t key = 0; key < KEY_COUNT; ++key) {
        Line black = lineOf(key, CODE_BLACK);
        Line white = lineOf(key, CODE_WHITE);
        const auto b = static_cast<uint8_t>(solver->solve(black));
        const auto w = static_cast<uint8_t>(solver->solve(white));
        tables->patterns[key] = static_cast<uint8_t>(b | (w << 4));
    }
    return tables;
}

}  // namespace

const LineTables& lineTables(FiveKind kind) {
    static std::once_flag once[2];
    static std::unique_ptr<LineTables> tables[2];
    const auto i = static_cast<size_t>(kind);
    std::call_once(once[i], [&] { tables[i] = buildTables(kind); });
    return *tables[i];
}

CellThreat combineLines(const std::array<LinePattern, 4>& lines) {
    std::array<int, LINE_PATTERN_COUNT> n{};
    for (LinePattern p : lines) ++n[static_cast<size_t>(p)];
    auto count = [&](LinePattern p) { return n[static_cast<size_t>(p)]; };

    if (count(LinePattern::FIVE) > 0) return {Threat::FIVE, false};
    const int fours = count(LinePattern::FLEX4) + count(LinePattern::BLOCK4) + 2 * count(LinePattern::DOUBLE4);
    const int threes = count(LinePattern::FLEX3);
    const int lesser = count(LinePattern::BLOCK3) + count(LinePattern::FLEX2);
    const bool mayBeForbidden = count(LinePattern::OVERLINE) > 0 || fours >= 2 || threes >= 2;

    Threat threat = Threat::NONE;
    if (count(LinePattern::FLEX4) > 0 || fours >= 2)
        threat = Threat::FLEX4;
    else if (fours == 1)
        threat = threes > 0 ? Threat::BLOCK4_FLEX3 : lesser > 0 ? Threat::BLOCK4_PLUS : Threat::BLOCK4;
    else if (threes >= 2)
        threat = Threat::FLEX3_2X;
    else if (threes == 1)
        threat = lesser > 0 ? Threat::FLEX3_PLUS : Threat::FLEX3;
    else if (count(LinePattern::BLOCK3) > 0)
        threat = lesser >= 2 ? Threat::BLOCK3_PLUS : Threat::BLOCK3;
    else if (count(LinePattern::FLEX2) >= 2)
        threat = Threat::FLEX2_2X;
    else if (count(LinePattern::FLEX2) == 1)
        threat = Threat::FLEX2;
    return {threat, mayBeForbidden};
}

}  // namespace zorvik::master
