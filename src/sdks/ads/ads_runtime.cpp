/*
 * Keeps one process-wide task queue and random generator, and runs the advert layer once per
 * frame. An update drains the primary network's executor, runs the queued tasks that are due,
 * counts down the full-screen advert and syncs the view last, so the picture already reflects this
 * frame's events. Without an Application the clock reads zero.
 */
#include "sdks/ads/ads_runtime.hpp"

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/full_screen.hpp"
#include "sdks/ads/overlay_view.hpp"
#include "sdks/ads/primary/primary_ads.hpp"

namespace sdk::ads {
namespace {

struct Task {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
};

struct RuntimeState {
    std::vector<Task> tasks;
    std::uint64_t nextSeq = 0;
    std::mt19937 rng{1};
};

RuntimeState& state() {
    static RuntimeState s;
    return s;
}

// Every Application gets the runtime while it is being built: creating a
// subsystem later, from inside a frame, would grow the list the engine walks.
[[maybe_unused]] const bool registered = [] {
    engine::Application::addStartupHook([](engine::Application& app) { app.subsystem<AdsRuntime>(); });
    return true;
}();

}  // namespace

void AdsRuntime::onUpdate() {
    auto& s = state();
    primary::detail::drainMainThreadExecutor();

    // Only tasks posted before this update began: one posted now waits a frame.
    const double t = detail::now();
    // Read after the drain, so a task without delay that the executor posts can still run in this
    // update.
    const std::uint64_t limit = s.nextSeq;
    std::vector<Task> due;
    // Due tasks are moved out before the first one runs, because a task may call post, which grows
    // s.tasks.
    std::erase_if(s.tasks, [&](Task& task) {
        if (task.due > t + 1e-9 || task.seq >= limit) return false;
        due.push_back(std::move(task));
        return true;
    });
    std::sort(due.begin(), due.end(),
              [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& task : due) detail::raiseGuarded("ad SDK event", task.fn);

    detail::tickFullScreen(engine::Time::unscaledDeltaTime());
    detail::syncOverlayView();
}

namespace detail {

double now() { return engine::Application::exists() ? double(engine::Time::unscaledTime()) : 0.0; }

void post(double delaySeconds, std::function<void()> task) {
    auto& s = state();
    s.tasks.push_back({now() + std::max(0.0, delaySeconds), s.nextSeq++, std::move(task)});
}

// Certain outcomes return before drawing a number, so they do not shift the seeded sequence.
bool roll(double fill) {
    if (fill >= 1.0) return true;
    if (fill <= 0.0) return false;
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(state().rng) < fill;
}

void reseed(std::uint32_t seed) { state().rng.seed(seed); }

// The seed is read from the config here, so a new config must be set first.
void resetRuntime() {
    auto& s = state();
    s.tasks.clear();
    s.nextSeq = 0;
    s.rng.seed(adsConfig().seed);
}

void raiseGuarded(const char* what, const std::function<void()>& fn) { engine::guarded(what, fn); }

}  // namespace detail
}  // namespace sdk::ads
