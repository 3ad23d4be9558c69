#include "app/live_game_host.h"

#include <QCoreApplication>

namespace {
constexpr qint64 EVENT_INTERVAL_MS = 10;
}

LiveGameHost::LiveGameHost(std::function<bool()> professionalRulesTick, const double& attackIndex,
                           std::function<bool()> debugLogShown, std::function<void(const QString&)> debugLog)
    : professionalRulesTick_(std::move(professionalRulesTick)),
      attackIndex_(attackIndex),
      debugLogShown_(std::move(debugLogShown)),
      debugLog_(std::move(debugLog)) {}

bool LiveGameHost::professionalRules() const {
    return professionalRulesTick_();
}

bool LiveGameHost::processPendingEvents() {
    if (abandoned_) return false;
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= EVENT_INTERVAL_MS) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
    return !abandoned_;
}

void LiveGameHost::appendDebugLine(std::string_view line) {
    if (debugLogShown_()) debugLog_(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

int LiveGameHost::randomIndex(int n) {
    return std::uniform_int_distribution<int>(1, n)(generator_);
}
