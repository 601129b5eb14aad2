// The per-frame walks of fixedUpdate, update and lateUpdate. A scene holds
// many scripts that never start (whole arenas and levels kept inactive) and
// most scripts have one hook or none, so each hook walks a list of the slots
// of the started scripts that have it, remade only when a script starts,
// moves in the list or goes. Whether a listed script is active and enabled
// is still asked at its turn, as an earlier one may have just changed it.
#include <algorithm>

#include "engine/core/internals.hpp"

namespace engine {
namespace {

std::size_t walkIndex(FrameHook hook) {
    switch (hook) {
        case kFixedUpdateHook: return 0;
        case kUpdateHook: return 1;
        default: return 2;
    }
}

void (Script::*hookMember(FrameHook hook))() {
    switch (hook) {
        case kFixedUpdateHook: return &Script::fixedUpdate;
        case kUpdateHook: return &Script::update;
        default: return &Script::lateUpdate;
    }
}

const char* hookName(FrameHook hook) {
    switch (hook) {
        case kFixedUpdateHook: return "fixedUpdate";
        case kUpdateHook: return "update";
        default: return "lateUpdate";
    }
}

void remakeWalks(Application::Internals& I) {
    for (auto& walk : I.hookWalks) walk.clear();
    for (std::size_t i = 0; i < I.scripts.size(); ++i) {
        const Script* s = I.scripts[i];
        if (!s || !s->started()) continue;
        for (FrameHook hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook})
            if (s->frameHooks() & hook) I.hookWalks[walkIndex(hook)].push_back(std::uint32_t(i));
    }
    I.hookWalksStale = false;
}

// Runs one script's hook if it is started, active and enabled.
void runOne(Script* s, void (Script::*member)(), const char* name) {
    if (!s || !s->started() || !s->isActiveAndEnabled()) return;
    try {
        (s->*member)();
    } catch (...) {
        reportHookFailure({*s, name}, std::current_exception());
    }
}

}  // namespace

void runFrameHook(Application::Internals& I, FrameHook hook) {
    if (I.hookWalksStale) remakeWalks(I);
    void (Script::*member)() = hookMember(hook);
    const char* name = hookName(hook);
    const std::vector<std::uint32_t>& walk = I.hookWalks[walkIndex(hook)];
    // The walk covers the scripts listed when it began; ones registered
    // meanwhile wait for their start.
    const std::size_t listed = I.scripts.size();
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const std::size_t slot = walk[k];
        if (slot >= I.scripts.size()) break;
        runOne(I.scripts[slot], member, name);
        if (I.hookWalksStale) {
            // A hook made or ended a script (or a scene): the rest of the
            // walk goes through the whole list, as the list now stands.
            for (std::size_t i = slot + 1; i < std::min(listed, I.scripts.size()); ++i)
                if (I.scripts[i] && (I.scripts[i]->frameHooks() & hook)) runOne(I.scripts[i], member, name);
            return;
        }
    }
}

}  // namespace engine
