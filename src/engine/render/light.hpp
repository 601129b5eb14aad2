#pragma once
// A light. The first active directional light is the sun: it lights along
// its object's forward (+z) direction and casts the shadow map. Point lights
// reach `range` metres; each draw takes the four nearest that touch it.
#include "engine/render/color.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

enum class LightType { Directional, Point };

class Light : public RenderComponent {
public:
    Light() : RenderComponent(RenderKind::Light) {}
    explicit Light(LightType t) : RenderComponent(RenderKind::Light), type(t) {}
    Light(const Light&) = default;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;            // metres, point lights
    bool castShadows = true;     // the sun only
    float shadowStrength = 0.8f; // 0: no darkening .. 1: no sunlight in shadow
};

}  // namespace engine
