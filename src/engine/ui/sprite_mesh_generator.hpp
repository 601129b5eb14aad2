#pragma once
// Builds the shape mesh of a sprite from its alpha: the outlines of the
// opaque parts are traced on the pixel grid, simplified, and cut into
// triangles (holes included), so that round and irregular buttons can be
// hit-tested on their visible shape.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/ui_batch.hpp"

namespace engine {

class Sprite;
class Texture;

struct SpriteMeshOptions {
    std::uint8_t alphaThreshold = 16;  // pixels with more alpha are solid
    float tolerance = 1.0f;            // pixels an outline may move when simplified
    float minArea = 4.0f;              // square pixels; smaller specks and holes are dropped
};

struct SpriteMesh {
    std::vector<Vec2> vertices;               // sprite-local units (see sprite.hpp)
    std::vector<std::uint16_t> triangles;     // three per triangle
    bool empty() const { return triangles.empty(); }
};

// The mesh of the part `region` (pixels; empty: all) of an image. Empty when
// nothing is solid.
SpriteMesh generateSpriteMesh(const ImageData& image, const UiRect& region = {},
                              const SpriteMeshOptions& options = {});

// A sprite of the whole texture with the mesh of its alpha.
std::shared_ptr<const Sprite> makeShapedSprite(std::shared_ptr<const Texture> texture, std::string name = {},
                                               const SpriteMeshOptions& options = {});

// Outline and triangulation steps, public for tests.
namespace sprite_mesh {
using Polygon = std::vector<Vec2>;
// Outlines of the solid cells of a w x h mask (row-major, y down), on pixel
// corners: outer outlines have a positive signed area, holes a negative one.
std::vector<Polygon> traceOutlines(const std::vector<std::uint8_t>& mask, int w, int h);
Polygon simplify(const Polygon& loop, float tolerance);
float signedArea(const Polygon& p);
// Triangles (indices into the returned vertex list) of outer polygons with their holes.
void triangulate(const std::vector<Polygon>& loops, std::vector<Vec2>& vertices, std::vector<std::uint32_t>& indices);
}  // namespace sprite_mesh

}  // namespace engine
