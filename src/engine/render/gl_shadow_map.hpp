#pragma once
// The sun's shadow map: a depth texture seen from the sun with an
// orthographic box around the part of a camera's view within the shadow
// distance. Snapped to whole texels so shadows do not shimmer as the camera moves.
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

struct ShadowFit {
    Mat4 lightViewProj{1.0f};  // world -> light clip space
    Mat4 textureMatrix{1.0f};  // world -> shadow map texture space (0..1, depth 0..1)
    Vec3 center{0};            // of the covered sphere, world
    float radius = 0;
    Vec3 sunDir{0, 1, 0};      // towards the sun
    float texelWorld = 0;      // metres per texel
};

// Pure maths of the fit (tested headless).
ShadowFit fitShadow(const Vec3& camPos, const Vec3& camForward, float tanHalfFovY, float aspect, float nearClip,
                    float distance, const Vec3& towardsSun, int mapSize);

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // (Re)makes the texture; false when GL refuses. Every lookup is a 2x2
    // bilinear compare: the edge fades over a texel instead of stepping.
    bool ensure(int size);
    void begin();                      // binds the map as the target, cleared
    // The depth push for the casters drawn next: two-sided ones need it, closed ones not.
    static void offsetFor(bool twoSided);
    void end();
    void bindTexture() const;          // to the active texture unit
    int size() const { return size_; }
    void destroy();

private:
    std::uint32_t texture_ = 0, fbo_ = 0;
    int size_ = 0;
};

}  // namespace engine
