/*
 * Works out what the CanvasGroups on an object and above it add up to: each query folds one upward
 * walk into its own result.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {
namespace {

// Calls visit(group) for the groups from obj up, stopping after one that ignores its parents.
template <class Visit>
void eachGroup(const GameObject& obj, Visit&& visit) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
                visit(*g);
                // Already visited, so this group's own settings count; only what follows in the
                // walk is left out.
                if (g->ignoreParentGroups) return;
            }
}

}  // namespace

float CanvasGroup::alphaAt(const GameObject& obj) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25, and an alpha of 3 counts as 1.
    eachGroup(obj, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& obj) {
    bool on = true;
    eachGroup(obj, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& obj) {
    bool on = true;
    eachGroup(obj, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
