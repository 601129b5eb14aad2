#pragma once
// The clock and task queue both ad SDK layers run on. Every SDK event is a
// task raised from the runtime's update hook on the main thread, never inside
// the call that caused it, so a game callback never re-enters its caller.
// Times are seconds of the application's unscaled (real) time: adverts keep
// loading and counting down while the game is frozen.
#include <cstdint>
#include <functional>

#include "engine/core/subsystem.hpp"

namespace sdk::ads {

// Plugs the SDKs into the frame. Every Application gets one at start-up, so
// it never has to be created while the engine walks its subsystems.
class AdsRuntime : public engine::Subsystem {
public:
    engine::SubsystemSlot slot() const override { return engine::SubsystemSlot::ads; }
    void onUpdate() override;
};

namespace detail {

double now();

// Runs task on the main thread at the first update at least delaySeconds from
// now (at the earliest the next one). Tasks due together run in posting order.
void post(double delaySeconds, std::function<void()> task);

// One fill decision from the seeded generator: true with probability fill.
bool roll(double fill);
void reseed(std::uint32_t seed);

// Forgets every pending task and reseeds from the config (tests).
void resetRuntime();

// Raises an SDK event, catching what the game's handler throws: a failure in
// one handler must not stop the SDK's own bookkeeping.
void raiseGuarded(const char* what, const std::function<void()>& fn);

}  // namespace detail
}  // namespace sdk::ads
