#pragma once
// Clips everything below its object to its rectangle, on screen and for hit
// tests alike: a scroll view's viewport, say. The clip is the rectangle's
// screen bounding box (meant for unrotated UI); nested masks intersect.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/ui_batch.hpp"

namespace engine {

class GameObject;

class RectMask2D : public Component {
public:
    bool enabled = true;

    // The screen rectangle it clips to; empty when off screen.
    UiRect clipRect() const;
    // False when a mask on obj or above it leaves screenPoint out.
    static bool insideMasks(const GameObject& obj, Vec2 screenPoint);
};

}  // namespace engine
