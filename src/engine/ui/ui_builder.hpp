#pragma once
// Shorthands for scene builders and tests: UI objects on layer 5 with their
// RectTransform set up in one call.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};  // anchoredPosition, canvas units, y down
    Vec2 size{100, 100};  // sizeDelta
};

// A root object with a Canvas (1280x720 reference) and its RectTransform.
GameObject& createCanvas(Scene& scene, std::string name, int sortingOrder = 0,
                         RenderMode mode = RenderMode::ScreenSpaceOverlay);
// A child UI object with a RectTransform laid out by layout.
GameObject& createRect(GameObject& parent, std::string name, const RectSpec& layout = {});
// A child filling its parent, inset by the given canvas units.
GameObject& createStretched(GameObject& parent, std::string name, float left = 0, float top = 0, float right = 0,
                            float bottom = 0);

}  // namespace engine::ui
