#pragma once
// Settings for a whole UI subtree (a panel): its alpha, multiplied into every
// graphic below it, and whether its selectables take input and its graphics
// take hits. Nested groups multiply their alphas and AND their flags, unless
// a group ignores its parents. A subtree at alpha 0 is not drawn at all.
//
// Fading panels: see engine/anim/panel_fade.hpp.
#include "engine/core/component.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;             // 0..1
    bool interactable = true;    // false: buttons below look disabled and do nothing
    bool blocksRaycasts = true;  // false: pointers pass through the subtree's graphics
    bool ignoreParentGroups = false;

    // The combined alpha of the groups on obj and above it.
    static float alphaAt(const GameObject& obj);
    // Whether the groups on obj and above it let it be pressed / be hit.
    static bool interactableAt(const GameObject& obj);
    static bool blocksRaycastsAt(const GameObject& obj);
};

}  // namespace engine
