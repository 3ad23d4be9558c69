// The core library's view of the running game: the live menu ticks, the attack index,
// window event processing, the debug log and the game's random generator.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <random>

#include "app/game_host.h"

class LiveGameHost : public GameHost {
public:
    // debugLogShown says whether a line would be kept; dropped lines are not even converted.
    LiveGameHost(std::function<bool()> professionalRulesTick, const double& attackIndex,
                 std::function<bool()> debugLogShown, std::function<void(const QString&)> debugLog);

    bool professionalRules() const override;
    double attackIndex() const override { return attackIndex_; }
    bool processPendingEvents() override;
    void appendDebugLine(std::string_view line) override;
    int randomIndex(int n) override;

    void reseed(uint32_t seed) { generator_.seed(seed); }
    // The next event processing runs at once; later ones at most every few milliseconds, so a
    // reply is not slowed down by thousands of empty event-loop passes.
    void beginComputation() { sinceEvents_.invalidate(); }
    // From now on every computation unwinds at once (the program is closing).
    void abandonComputations() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }

private:
    std::function<bool()> professionalRulesTick_;
    const double& attackIndex_;
    std::function<bool()> debugLogShown_;
    std::function<void(const QString&)> debugLog_;
    std::mt19937 generator_;
    QElapsedTimer sinceEvents_;
    bool abandoned_ = false;
};
