/*
 * Makes the sandbox UI's sprites and keeps each one in a function-local static, so later calls
 * hand back the same object. Icons are made one at a time when first asked for, their textures
 * drawn through a callback. The round face and the panel are computed as pixels on their first
 * call and wrapped by one shared helper.
 */
#include "content/play/play_sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/texture.hpp"

namespace content::play {
namespace {

constexpr int kIconSize = 128;

std::shared_ptr<const engine::Sprite> fromImage(engine::ImageData image, const char* name,
                                                engine::SpriteBorder border = {}) {
    auto texture = engine::Texture::fromImage(std::move(image), engine::TextureFilter::Mipmapped);
    engine::Sprite::Options o;
    o.name = name;
    o.texture = std::move(texture);
    o.border = border;
    return engine::Sprite::create(std::move(o));
}

// A white disc with a soft rim, so tinted faces read as glass buttons.
engine::ImageData discImage(int size) {
    engine::ImageData img{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres. At size 128 the radius is 64: a pixel 63.5 from
            // the middle gets edge 0.5 and alpha 127, while one 30 away gets 255 * 0.82 = 209.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float edge = std::clamp(r - d, 0.0f, 1.0f);           // anti-aliased outline
            const float rim = d > r - 4 ? 1.0f : 0.82f;                  // a brighter ring at the edge
            const std::size_t i = (std::size_t(y) * size + x) * 4;
            img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
            img.rgba[i + 3] = std::uint8_t(255 * edge * rim);
        }
    return img;
}

}  // namespace

std::shared_ptr<const engine::Sprite> iconSprite(art::Icon icon) {
    // One slot per icon, indexed by the enum's value, so each value must stay below
    // kAllIcons.size().
    static std::array<std::shared_ptr<const engine::Sprite>, art::kAllIcons.size()> made;
    auto& s = made[std::size_t(icon)];
    if (!s) {
        // Drawn when first shown: a headless run never pays for the pictures.
        engine::Sprite::Options o;
        o.name = art::iconName(icon);
        o.texture = engine::Texture::drawn(kIconSize, kIconSize, [icon] { return art::iconImage(icon, kIconSize); },
                                           engine::TextureFilter::Mipmapped);
        s = engine::Sprite::create(std::move(o));
    }
    return s;
}

std::shared_ptr<const engine::Sprite> roundFaceSprite() {
    static const auto s = fromImage(discImage(128), "round face");
    return s;
}

std::shared_ptr<const engine::Sprite> panelSprite() {
    static const auto s = [] {
        art::SlicedImage img = art::buttonImage(64, 18);
        // The border is taken from the drawn image, so the corners that 9-slicing leaves
        // unstretched match its rounding.
        const float b = float(img.border);
        return fromImage(std::move(img.image), "panel", {b, b, b, b});
    }();
    return s;
}

}  // namespace content::play
