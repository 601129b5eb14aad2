/*
 * Turns an exception caught from an engine-called operation into one log line naming the type,
 * hook and object. Missing references go through Faults and are counted there; other exceptions
 * become plain errors.
 */
#include "engine/core/hook_guard.hpp"

#include "engine/core/component.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_name.hpp"

namespace engine {

std::string describe(const HookSite& site) {
    if (!site.runner) return site.hook;
    std::string out = readableTypeName(typeid(*site.runner)) + "." + site.hook;
    const GameObject* obj = dynamic_cast<const GameObject*>(site.runner);
    // A component is named by its owner's object; one not yet attached gets only type and hook.
    if (auto* c = dynamic_cast<const Component*>(site.runner); c && c->hasOwner()) obj = &c->gameObject();
    if (obj) out += " on \"" + obj->name() + "\"";
    return out;
}

void reportHookFailure(const HookSite& site, std::exception_ptr error) {
    try {
        // Rethrowing lets the handlers below sort the error by type; the first match wins.
        std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        Faults::report(Fault::MissingReference, "missing reference in " + describe(site) + ": " + e.target());
    } catch (const std::exception& e) {
        Debug::logError(describe(site) + " failed: " + e.what());
    } catch (...) {
        Debug::logError(describe(site) + " failed");
    }
}

}  // namespace engine
