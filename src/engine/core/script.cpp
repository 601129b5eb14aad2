#include "engine/core/script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/internals.hpp"

namespace engine {

Script::~Script() {
    if (inScriptList_ && Application::exists()) {
        auto& I = in();
        if (slot_ < I.scripts.size() && I.scripts[slot_] == this) I.scripts[slot_] = nullptr;
        I.compactScripts = true;
    }
}

bool Script::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && hasOwner() && gameObject().activeInHierarchy();
}

void Script::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!registered() || !gameObject().activeInHierarchy() || destroyed_) return;
    if (on) enableHooks();
    else disableHooks();
}

void Script::onRegistered() {
    auto& I = in();
    slot_ = I.scripts.size();
    I.scripts.push_back(this);
    inScriptList_ = true;
}

void Script::enableHooks() {
    if (!awoken_) {
        awoken_ = true;
        guarded("awake", [&] { awake(); });
        // awake may have turned the object or the script off again
        if (destroyed_ || !gameObject().activeInHierarchy()) return;
    }
    if (enabled_ && !enabledHooksRan_) {
        enabledHooksRan_ = true;
        guarded("onEnable", [&] { onEnable(); });
        if (!started_) in().pendingStart.push_back({this, lifeToken()});
    }
}

void Script::disableHooks() {
    if (!enabledHooksRan_) return;
    enabledHooksRan_ = false;
    guarded("onDisable", [&] { onDisable(); });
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
    if (awoken_) guarded("onDestroy", [&] { onDestroy(); });
}

void Script::runStart() {
    started_ = true;
    guarded("start", [&] { start(); });
}

}  // namespace engine
