#pragma once
// A picture for an Image: a part of a texture, with an optional 9-slice
// border and the triangle mesh of its visible shape. Shared between images
// through std::shared_ptr<const Sprite>; a sprite does not change once made.
//
// The shape's vertices are in sprite-local units: fractions of the sprite's
// size measured from its centre, x right and y down, so the corners of the
// sprite are (-0.5, -0.5) (top-left) to (0.5, 0.5) (bottom-right). Without a
// mesh of its own a sprite's shape is its whole rectangle (two triangles).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/ui_batch.hpp"

namespace engine {

class Texture;

// Widths of the 9-slice border in sprite pixels.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

class Sprite {
public:
    struct Options {
        std::string name;
        std::shared_ptr<const Texture> texture;  // null: a plain shape (headless tests, solid panels)
        UiRect pixelRect;                        // part of the texture, pixels from its top-left; empty: all of it
        SpriteBorder border;
        // Shape mesh; empty: the whole rectangle. Indices past the vertex list
        // make the whole mesh be ignored (with a warning).
        std::vector<Vec2> vertices;
        std::vector<std::uint16_t> triangles;
    };
    static std::shared_ptr<const Sprite> create(Options options);
    // The whole texture as a sprite.
    static std::shared_ptr<const Sprite> fromTexture(std::shared_ptr<const Texture> texture, std::string name = {});

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Unique for the process; never reused, also after the sprite is gone.
    int instanceId() const { return id_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const UiRect& rect() const { return rect_; }          // pixels
    Vec2 size() const { return {rect_.width, rect_.height}; }
    UiRect uv() const;                                    // 0..1 of the texture, origin top-left
    const SpriteBorder& border() const { return border_; }
    const std::vector<Vec2>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& triangles() const { return triangles_; }
    bool hasShapeMesh() const { return shaped_; }

private:
    Sprite() = default;

    int id_ = 0;
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    UiRect rect_;
    SpriteBorder border_;
    std::vector<Vec2> vertices_;
    std::vector<std::uint16_t> triangles_;
    bool shaped_ = false;
};

}  // namespace engine
