#pragma once
// The look of a scene's sky and air: sky gradient, clouds, ambient light,
// fog and how far shadows reach. Put one on any object of a scene; the first
// active one counts. Without one the defaults below are used.
#include "engine/render/color.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

struct AtmosphereSettings {
    Color skyTop = Color::hex(0x3F7FD0);
    Color skyHorizon = Color::hex(0xB9D6EE);
    Color skyGround = Color::hex(0x6E7A70);   // below the horizon
    Color cloudColor = Color::white();
    float cloudCover = 0.45f;   // 0 clear .. 1 overcast
    float cloudScale = 1;       // larger: bigger clouds
    float cloudSpeed = 0.01f;   // drift, sky units per second
    bool sunDisk = true;
    Color ambientSky = Color::hex(0x6F8096);      // hemisphere ambient, from above
    Color ambientGround = Color::hex(0x4A443C);   // and from below
    float ambientIntensity = 1;
    bool fog = true;
    Color fogColor = Color::hex(0xB9CFE0);
    float fogStart = 80;        // metres from the camera
    float fogEnd = 400;
    float shadowDistance = 70;  // metres from the camera that the shadow map covers
};

class Atmosphere : public RenderComponent, public AtmosphereSettings {
public:
    Atmosphere() : RenderComponent(RenderKind::Atmosphere) {}
    Atmosphere(const Atmosphere&) = default;
};

}  // namespace engine
