/*
 * Drives a script through its hooks and keeps its place in the engine's script list. The first
 * activation runs awake, then onEnable if the script is enabled, and queues start for later. Flags
 * set before each hook keep a nested call from repeating it. Destruction runs onDisable, ends
 * routines and delayed calls, then runs onDestroy.
 */
#include "engine/core/script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/internals.hpp"

namespace engine {

Script::~Script() {
    if (inScriptList_ && Application::exists()) {
        auto& I = in();
        // The slot is emptied, not erased, so the slot numbers of other scripts hold until the
        // list is compacted.
        if (slot_ < I.scripts.size() && I.scripts[slot_] == this) I.scripts[slot_] = nullptr;
        I.compactScripts = true;
        I.hookWalksStale = true;
    }
}

bool Script::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && hasOwner() && gameObject().activeInHierarchy();
}

void Script::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new flag is kept even when no hook runs now; enableHooks reads it when the owner is next
    // activated.
    if (!registered() || !gameObject().activeInHierarchy() || destroyed_) return;
    if (on) enableHooks();
    else disableHooks();
}

void Script::setExecutionOrder(int order) {
    if (order == executionOrder_) return;
    executionOrder_ = order;
    if (inScriptList_ && Application::exists()) in().scriptsUnsorted = true;
}

void Script::onRegistered() {
    auto& I = in();
    // Appending keeps the list sorted unless the last script has a higher order: 5 after 10 needs
    // a sort, 10 after 10 doesn't. An empty last slot can't be compared, so it asks for one too.
    if (!I.scripts.empty() && (!I.scripts.back() || I.scripts.back()->executionOrder_ > executionOrder_))
        I.scriptsUnsorted = true;
    slot_ = I.scripts.size();
    I.scripts.push_back(this);
    inScriptList_ = true;
}

void Script::enableHooks() {
    if (!awoken_) {
        awoken_ = true;
        guarded({*this, "awake"}, [&] { awake(); });
        // awake may have turned the object or the script off again
        if (destroyed_ || !gameObject().activeInHierarchy()) return;
    }
    if (enabled_ && !enabledHooksRan_) {
        enabledHooksRan_ = true;
        guarded({*this, "onEnable"}, [&] { onEnable(); });
        if (!started_) in().pendingStart.push_back({this, lifeToken()});
    }
}

void Script::disableHooks() {
    if (!enabledHooksRan_) return;
    enabledHooksRan_ = false;
    guarded({*this, "onDisable"}, [&] { onDisable(); });
}

void Script::onOwnerActivated() {
    if (!destroyed_) enableHooks();
}

void Script::onOwnerDeactivated() {
    disableHooks();
    stopAllRoutines();
}

void Script::onOwnerDestroyed() {
    if (destroyed_) return;
    disableHooks();
    stopAllRoutines();
    cancelInvoke();
    destroyed_ = true;
    // A script that never awoke gets no onDestroy.
    if (awoken_) guarded({*this, "onDestroy"}, [&] { onDestroy(); });
}

void Script::setEngineSlot(std::size_t s) {
    if (s == slot_) return;
    slot_ = s;
    in().hookWalksStale = true;
}

void Script::runStart() {
    started_ = true;
    in().hookWalksStale = true;
    guarded({*this, "start"}, [&] { start(); });
}

}  // namespace engine
