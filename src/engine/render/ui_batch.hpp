#pragma once
// The 2D drawing list of one frame, for the UI and overlays.
//
// Coordinates are window pixels (Screen::width() x Screen::height()), origin at
// the top-left corner, x to the right, y down. Texture coordinates run 0..1
// from the texture's top-left corner. Colours are straight alpha and blend
// over what is already drawn. Everything is drawn after all cameras, in
// submission order, without depth test.
//
// How it is filled: the renderer owns one batch (Renderer::ui()). Code may add
// to it at any time during a frame, and painters registered with
// Renderer::addUiPainter add to it while the frame renders, after the 3D
// cameras. The batch is emptied once the frame is on screen. A UiBatch is plain
// CPU data, so it also works headless (tests can paint into their own batch and
// look at vertices()/commands()).
//
// Textures are held by shared_ptr until the batch is cleared, so a caller may
// drop its own reference right after submitting.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Texture;

// A rectangle in pixels: top-left corner and size.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // The common part; zero size when they do not overlap.
    UiRect intersect(const UiRect& o) const;
    bool operator==(const UiRect&) const = default;
};

struct UiVertex {
    Vec2 position;  // pixels
    Vec2 uv;        // 0..1, ignored without a texture
    Color color;    // multiplies the texture
};

class UiBatch {
public:
    // A run of triangles that share a texture and a clip rectangle.
    struct Command {
        std::shared_ptr<const Texture> texture;  // null: plain colour
        UiRect clip;                             // pixels; only used when clipped
        bool clipped = false;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // An axis-aligned rectangle. uv picks the part of the texture shown.
    void drawRect(const UiRect& rect, const Color& tint, std::shared_ptr<const Texture> texture = nullptr,
                  const UiRect& uv = {0, 0, 1, 1});
    // Any four corners (rotated or skewed quads), in order top-left, top-right,
    // bottom-right, bottom-left of the texture.
    void drawQuad(const std::array<Vec2, 4>& corners, const Color& tint, std::shared_ptr<const Texture> texture = nullptr,
                  const UiRect& uv = {0, 0, 1, 1});
    // A triangle list: indices (three per triangle) into vertices. Indices out
    // of range drop the whole call (and log once).
    void drawTriangles(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                       std::shared_ptr<const Texture> texture = nullptr);
    // A frame outline of the given thickness inside rect.
    void drawFrame(const UiRect& rect, float thickness, const Color& color);

    // Clipping: later draws show only inside the intersection of all pushed rectangles.
    void pushClip(const UiRect& rect);
    void popClip();  // extra pops are ignored
    bool clipping() const { return !clips_.empty(); }
    const UiRect& currentClip() const;

    void clear();
    bool empty() const { return commands_.empty(); }

    // Read side (the renderer, tests).
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    Command& commandFor(const std::shared_ptr<const Texture>& texture);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<UiRect> clips_;
    bool warnedBadIndex_ = false;
};

}  // namespace engine
