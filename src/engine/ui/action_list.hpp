#pragma once
// The actions bound to a UI event (a button's click, a slider's change).
// Each action runs guarded: one that throws (a MissingReference from a
// missing wire, say) is logged and stops alone; the others still run.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/application.hpp"

namespace engine {

template <class... Args>
class ActionList {
public:
    using Action = std::function<void(Args...)>;

    void addListener(Action action) { actions_.push_back(std::move(action)); }
    void removeAllListeners() { actions_.clear(); }
    std::size_t listenerCount() const { return actions_.size(); }

    // Runs the actions in the order they were added. Actions added or removed
    // meanwhile take effect at the next invoke.
    void invoke(Args... args) const { invokeFor("button action", args...); }
    // The same, with failures reported as the site's (a Button's onClick).
    void invokeFor(const HookSite& site, Args... args) const {
        const std::vector<Action> now = actions_;
        for (const Action& a : now)
            if (a) guarded(site, [&] { a(args...); });
    }

private:
    std::vector<Action> actions_;
};

}  // namespace engine
