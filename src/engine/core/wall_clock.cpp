#include "engine/core/wall_clock.hpp"

#include <chrono>
#include <optional>

#include "engine/core/application.hpp"

namespace engine {
namespace {

// Holds a set time for one Application, so a set clock never leaks into the
// next test's fresh Application. It has no frame work.
class SetClock : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::storage; }
    std::optional<std::int64_t> time;
};

std::int64_t systemNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

}  // namespace

std::int64_t WallClock::now() {
    if (Application::exists())
        if (auto* set = Application::current().findSubsystem<SetClock>(); set && set->time) return *set->time;
    return systemNow();
}

void WallClock::testing::set(std::int64_t unixSeconds) {
    Application::current().subsystem<SetClock>().time = unixSeconds;
}

void WallClock::testing::advance(std::int64_t seconds) { set(now() + seconds); }

void WallClock::testing::reset() {
    if (auto* set = Application::current().findSubsystem<SetClock>()) set->time.reset();
}

}  // namespace engine
