/*
 * Builds shared materials for common looks: each factory starts from lit() and changes one field,
 * so the other settings keep the defaults of Material.
 */
#include "engine/render/material.hpp"

namespace engine {

std::shared_ptr<Material> Material::lit(const Color& color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
}

std::shared_ptr<Material> Material::unlitColor(const Color& color) {
    auto m = lit(color);
    m->unlit = true;
    return m;
}

std::shared_ptr<Material> Material::translucent(const Color& color) {
    auto m = lit(color);
    m->transparent = true;
    return m;
}

// The base colour stays lit as well; a strength above 1 makes the emission exceed the colour.
std::shared_ptr<Material> Material::glowing(const Color& color, float strength) {
    auto m = lit(color);
    m->emission = color * strength;
    return m;
}

std::shared_ptr<Material> Material::textured(std::shared_ptr<const Texture> texture, const Color& tint) {
    auto m = lit(tint);
    m->texture = std::move(texture);
    return m;
}

}  // namespace engine
