/*
 * Turns small generated alpha masks into sprite meshes and checks that the triangles match the
 * opaque pixels. Shapes are described by a predicate, painted into an image, and the resulting
 * mesh is judged by its total area and by sample points inside and outside. Mesh coordinates run
 * from -0.5 to 0.5 across the sprite, so sample pixels are converted before they are tested.
 * Blank, tiny and inconsistent inputs are covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/sprite.hpp"
#include "engine/ui/sprite_mesh_generator.hpp"

using engine::ImageData;
using engine::SpriteMesh;
using engine::Vec2;

namespace {

// The predicate is sampled at pixel centres, so x < 1 selects just column 0, whose centre is 0.5.
// Colour is white everywhere and only alpha, the fourth byte of each pixel, carries the shape.
ImageData maskImage(int w, int h, const std::function<bool(float x, float y)>& solid) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] = solid(x + 0.5f, y + 0.5f) ? 255 : 0;
    return img;
}

// Twice the signed area of the triangle spanned by a and b; the sign tells on which side of a the
// vector b lies.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Mesh area in sprite-local units (the whole sprite is 1) and point tests.
float area(const SpriteMesh& m) {
    float a = 0;
    // Writing the bound as i + 2 < size skips an incomplete last triple and avoids unsigned
    // wrap-around on an empty list.
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vec2 p = m.vertices[m.triangles[i]], q = m.vertices[m.triangles[i + 1]], r = m.vertices[m.triangles[i + 2]];
        // The absolute value makes the winding irrelevant. Overlapping triangles are counted
        // twice, so an overlap shows up as too much area.
        a += std::abs(cross(q - p, r - p)) * 0.5f;
    }
    return a;
}

bool covers(const SpriteMesh& m, Vec2 local) {
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const Vec2 p = m.vertices[m.triangles[i]], q = m.vertices[m.triangles[i + 1]], r = m.vertices[m.triangles[i + 2]];
        const float d1 = cross(q - p, local - p), d2 = cross(r - q, local - q), d3 = cross(p - r, local - r);
        // A point is outside when the three signs are mixed. Zero counts as neither side, so
        // points on an edge are covered, and both windings work.
        if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
    }
    return false;
}

// Pixel centre -> sprite-local point.
Vec2 at(float x, float y, int w, int h) { return {x / float(w) - 0.5f, y / float(h) - 0.5f}; }

TEST(SpriteMeshGenerator, ShapesBecomeTrianglesThatCoverTheirOpaquePixels) {
    struct Case {
        const char* what;
        std::function<bool(float, float)> solid;
        float expectedArea;  // of the 64 x 64 sprite, in fractions
        std::vector<Vec2> inside, outside;  // pixel coordinates
    };
    const float pi = 3.14159265f;
    // The areas are pixel counts over 64 * 64 = 4096: the blobs are 20 x 20 and 24 x 24, so 976 /
    // 4096 is about 0.238. The ring's centre is listed as outside, so its hole has to be cut out
    // and not filled.
    const std::vector<Case> cases = {
        {"disc", [](float x, float y) { return std::hypot(x - 32, y - 32) < 30; }, pi * 30 * 30 / 4096,
         {{32, 32}, {5, 32}, {32, 59}}, {{2, 2}, {62, 62}, {61, 4}}},
        {"ring", [](float x, float y) { float d = std::hypot(x - 32, y - 32); return d < 30 && d > 12; },
         pi * (30 * 30 - 12 * 12) / 4096, {{32, 8}, {10, 32}}, {{32, 32}, {36, 30}, {2, 2}}},
        {"two blobs", [](float x, float y) { return (x < 20 && y < 20) || (x > 40 && y > 40); }, (400 + 576) / 4096.0f,
         {{10, 10}, {50, 50}}, {{30, 30}, {10, 50}, {50, 10}}},
        {"L shape", [](float x, float y) { return x < 16 || y > 48; }, (16 * 64 + 48 * 16) / 4096.0f,
         {{8, 8}, {60, 56}}, {{40, 20}}},
    };
    for (const Case& c : cases) {
        const SpriteMesh m = engine::generateSpriteMesh(maskImage(64, 64, c.solid));
        ASSERT_FALSE(m.empty()) << c.what;
        // The margin is 5% of the area, as a curved edge is only approximated by straight ones.
        EXPECT_NEAR(area(m), c.expectedArea, c.expectedArea * 0.05f) << c.what;
        for (Vec2 p : c.inside) EXPECT_TRUE(covers(m, at(p.x, p.y, 64, 64))) << c.what << " at " << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(covers(m, at(p.x, p.y, 64, 64))) << c.what << " at " << p.x << "," << p.y;
        for (Vec2 v : m.vertices) {
            EXPECT_GE(v.x, -0.5f);
            EXPECT_LE(v.x, 0.5f);
        }
    }
}

TEST(SpriteMeshGenerator, EmptyAndSpeckledPicturesAndBrokenSprites) {
    EXPECT_TRUE(engine::generateSpriteMesh(maskImage(16, 16, [](float, float) { return false; })).empty());
    // A single stray pixel is below the smallest area kept.
    EXPECT_TRUE(engine::generateSpriteMesh(maskImage(16, 16, [](float x, float y) { return x < 1 && y < 1; })).empty());
    ImageData bad;
    bad.width = 4;
    bad.height = 4;  // no pixels
    // The size promises 4 * 4 * 4 = 64 bytes while the buffer is empty, so the generator has to
    // check the buffer before reading it.
    EXPECT_TRUE(engine::generateSpriteMesh(bad).empty());

    // Diagonal neighbours stay apart: two squares meeting at a corner.
    const auto diag = engine::generateSpriteMesh(
        maskImage(16, 16, [](float x, float y) { return (x < 8 && y < 8) || (x > 8 && y > 8); }));
    // Two 8 x 8 squares out of 256 pixels make exactly half. The edges are straight, so the
    // tolerance can be tight enough to notice a bridge at the corner.
    EXPECT_NEAR(area(diag), 0.5f, 1e-4);

    // A sprite with indices past its vertices falls back to its rectangle.
    engine::Sprite::Options o;
    // With one vertex, only index 0 is valid.
    o.vertices = {{0, 0}};
    o.triangles = {0, 1, 2};
    const auto s = engine::Sprite::create(std::move(o));
    EXPECT_FALSE(s->hasShapeMesh());
    // Six indices are the two triangles of the rectangle.
    EXPECT_EQ(s->triangles().size(), 6u);
}

}  // namespace
