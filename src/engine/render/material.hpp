#pragma once
// How a surface looks. Shared between renderers through std::shared_ptr;
// changing a shared material changes every renderer that uses it (use
// MeshRenderer::ownMaterial() for a private copy).
#include <memory>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

namespace engine {

struct Material {
    Color color = Color::white();             // multiplies vertex colours and texture
    std::shared_ptr<const Texture> texture;   // none: plain colour
    // The texture shows from this quality level up; below it the surface takes
    // the texture's mean colour instead (fine detail a slow device does without).
    int textureQuality = 0;
    Vec2 textureScale{1, 1};                  // uv * scale + offset
    Vec2 textureOffset{0, 0};
    Color emission = Color::black();          // added to the lit colour (glowing parts), tinted by the texture
    bool vertexColors = true;                 // multiply by the mesh's vertex colours
    // Blended with alpha = color.a * texture alpha * vertex alpha; drawn after
    // all opaque surfaces, back to front, without writing depth.
    bool transparent = false;
    // Cut out: pixels whose alpha is below this are not drawn, the rest are
    // opaque and write depth (0: off; ignored when transparent). Far cheaper
    // than blending on a software rasterizer, and hides what lies behind.
    float alphaClip = 0;
    bool unlit = false;                       // colour as is: no lights, no shadows
    bool doubleSided = false;                 // no back-face culling
    bool fog = true;

    bool cutout() const { return alphaClip > 0 && !transparent; }

    static std::shared_ptr<Material> lit(const Color& color);
    static std::shared_ptr<Material> unlitColor(const Color& color);
    static std::shared_ptr<Material> translucent(const Color& color);  // transparent, lit
    static std::shared_ptr<Material> glowing(const Color& color, float strength = 1);  // emissive
    static std::shared_ptr<Material> textured(std::shared_ptr<const Texture> texture, const Color& tint = Color::white());
};

}  // namespace engine
