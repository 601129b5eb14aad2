#pragma once
// Walks a canvas's objects in drawing order: an object before its children,
// siblings in order, inactive objects (and all below them) skipped.
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

template <class Visit>
void walkUiTree(GameObject& object, Visit&& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (Transform* child : object.transform().children()) walkUiTree(child->gameObject(), visit);
}

template <class Visit>
void walkCanvas(const Canvas& canvas, Visit&& visit) {
    if (canvas.hasOwner()) walkUiTree(canvas.gameObject(), visit);
}

}  // namespace engine
