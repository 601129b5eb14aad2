#pragma once
// The per-camera uniform block "Frame" (std140; only vec4 and mat4, so the
// C++ layout matches without padding rules). See shader_sources.cpp.
#include "engine/core/math.hpp"

namespace engine {

inline constexpr int kMaxPointLights = 8;  // per camera; each draw uses up to 4

struct FrameUniforms {
    Mat4 view{1.0f};
    Mat4 proj{1.0f};
    Mat4 viewProj{1.0f};
    Mat4 shadowMatrix{1.0f};  // world -> shadow map texture space (0..1)
    Mat4 skyInverse{1.0f};    // clip -> world direction, without the camera's position
    Vec4 cameraPos{0};
    Vec4 sunDir{0};           // xyz towards the sun; w 1 when there is a sun
    Vec4 sunColor{0};         // rgb times intensity; w shadow strength
    Vec4 ambientSky{0};
    Vec4 ambientGround{0};
    Vec4 fogColor{0};
    Vec4 fogParams{0};        // fog = clamp(depth * x + y): x = 1 / (end - start) (0: off), y = -start * x; w time in seconds
    Vec4 skyTop{0};
    Vec4 skyHorizon{0};
    Vec4 skyGround{0};
    Vec4 cloudColor{0};
    Vec4 cloudParams{0};      // cover, scale, speed, sun disk
    Vec4 shadowParams{0};     // y: how far receivers move along their normal (metres)
    Vec4 pointPos[kMaxPointLights]{};    // xyz, range
    Vec4 pointColor[kMaxPointLights]{};  // rgb times intensity
};

static_assert(sizeof(FrameUniforms) % 16 == 0);

}  // namespace engine
