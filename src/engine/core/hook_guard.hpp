#pragma once
// Engine-called operations (hooks, delayed calls, routine steps, button
// actions, event listeners) run guarded: what one throws is reported and stops
// that operation only; the frame goes on.
#include <exception>
#include <string>

namespace engine {

class Object;

// Who runs a guarded operation, for the report: the script or component
// (its type and its object's name go into the line) and the hook's name.
// The runner must stay alive while the operation runs.
struct HookSite {
    const Object* runner = nullptr;
    const char* hook = "";

    HookSite(const char* what) : hook(what) {}
    HookSite(const Object& by, const char* what) : runner(&by), hook(what) {}
};

// `GamePlayManager.update on "Game Manager"`; the hook alone without a runner.
std::string describe(const HookSite& site);

// A MissingReference is a warning line and a Fault (see faults.hpp):
//   missing reference in GamePlayManager.update on "Game Manager": GameObject
// anything else is an error line.
void reportHookFailure(const HookSite& site, std::exception_ptr error);

// Runs fn; reports what it throws. False when it threw.
template <class F>
bool guarded(const HookSite& site, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportHookFailure(site, std::current_exception());
        return false;
    }
}

}  // namespace engine
