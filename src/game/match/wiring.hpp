#pragma once
// The object that carries a wired component, without needing the
// component's full type (the objective box lives in a module above this one).
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

namespace match {

inline engine::GameObject& ownerOf(const engine::RefBase& ref, const char* what) {
    if (auto* c = dynamic_cast<engine::Component*>(ref.object()); c && c->hasOwner()) return c->gameObject();
    throw engine::MissingReference(what);
}

}  // namespace match
