// The drawing tools the art is made with: shapes and their edges, the
// raster's blending and straight-alpha output, the mesh builder's facing.
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/car_shapes.hpp"
#include "content/art/mesh_builder.hpp"
#include "content/art/raster.hpp"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Adds up alpha, so a pixel half covered by an edge counts as half. For a shape filled in opaque
// white, the sum is its area in square pixels.
float coverage(const art::Raster& r) {
    float sum = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) sum += r.at(x, y).a;
    return sum;
}

TEST(Shapes, FilledAreaMatchesTheGeometry) {
    struct Case {
        const char* name;
        art::Shape shape;
        float area;
    };
    const float pi = 3.14159265f;
    // The areas come from plain geometry. The ring's 6 px width straddles its radius, from 17 to
    // 23. Rounding takes (4 - pi) * r² off a rectangle. The polygon is a 48 px square less a notch
    // 48 wide and 26 deep, 2304 - 624 = 1680. The union has to count its 16 px overlap once: 2048
    // - 256 = 1792.
    const Case cases[] = {
        {"circle", art::Shape::circle({32, 32}, 20), pi * 400},
        {"ring", art::Shape::ring({32, 32}, 20, 6), pi * (23 * 23 - 17 * 17)},
        {"rounded rect", art::Shape::roundedRect({8, 12}, {56, 44}, 6), 48 * 32 - (4 - pi) * 36},
        {"concave polygon", art::Shape::polygon({{8, 8}, {56, 8}, {56, 56}, {32, 30}, {8, 56}}), 48 * 48 - 0.5f * 48 * 26},
        {"circle minus circle", art::Shape::circle({32, 32}, 20) - art::Shape::circle({32, 32}, 10), pi * 300},
        {"union of overlapping rects", art::Shape::rect({8, 8}, {40, 40}) | art::Shape::rect({24, 24}, {56, 56}),
         2 * 32 * 32 - 16 * 16},
    };
    for (const Case& c : cases) {
        art::Raster r(64, 64);
        r.fill(c.shape, Color::white());
        // One percent plus 2 px leaves room for the edge approximation: the circle of about 1257
        // px may be off by some 14.6.
        EXPECT_NEAR(coverage(r), c.area, c.area * 0.01f + 2) << c.name;
    }
}

TEST(Shapes, EdgesAreSmoothAndStarPointsStartUp) {
    art::Raster r(64, 64);
    // The centre lies off the pixel grid, so the rim crosses pixels at uneven fractions.
    r.fill(art::Shape::circle({32.3f, 32.7f}, 20), Color::white());
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) partial += r.at(x, y).a > 0.05f && r.at(x, y).a < 0.95f;
    EXPECT_GT(partial, 60) << "a circle's rim is partly covered pixels";
    EXPECT_EQ(r.at(32, 32).a, 1);
    EXPECT_EQ(r.at(2, 2).a, 0);

    const auto star = art::starPoints({0, 0}, 5, 10, 4);
    // Five tips give ten points, as tips at radius 10 alternate with notches at radius 4: index 0
    // is a tip, index 1 a notch.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 0, 1e-4f);
    EXPECT_NEAR(star[0].y, -10, 1e-4f) << "first tip straight up (y down)";
    EXPECT_NEAR(glm::length(star[1]), 4, 1e-4f);
}

TEST(Raster, BlendsOverAndGivesStraightAlpha) {
    art::Raster r(8, 8);
    r.fill(art::Shape::rect({0, 0}, {8, 8}), Color(1, 0, 0, 0.5f));
    engine::ImageData img = r.image();
    EXPECT_EQ(img.rgba[0], 255) << "not darkened by premultiplying";
    EXPECT_NEAR(img.rgba[3], 128, 1);
    // Green at half over that red: a mix, more opaque.
    r.fill(art::Shape::rect({0, 0}, {8, 8}), Color(0, 1, 0, 0.5f));
    // Green adds 0.5 and the red beneath keeps 0.5 * 0.5 = 0.25, so alpha is 0.75. Dividing by it
    // gives the straight colour: red 0.25 / 0.75 = 1/3, green 0.5 / 0.75 = 2/3.
    const Color c = r.at(4, 4);
    EXPECT_NEAR(c.a, 0.75f, 1e-3f);
    EXPECT_NEAR(c.r, 1.0f / 3, 1e-3f);
    EXPECT_NEAR(c.g, 2.0f / 3, 1e-3f);
    // Cutting clears.
    r.cut(art::Shape::rect({0, 0}, {4, 8}));
    EXPECT_EQ(r.at(1, 4).a, 0);
    EXPECT_GT(r.at(6, 4).a, 0.7f);
}

TEST(Raster, ClearPixelsTakeTheirNeighboursColour) {
    art::Raster r(16, 16);
    r.fill(art::Shape::rect({0, 0}, {8, 16}), Color(0.2f, 0.4f, 0.9f, 1));
    const engine::ImageData img = r.image();
    // The fill covers columns 0 to 7, so column 9 is the second clear one and the colour must
    // spread at least two pixels. Filtered sampling mixes in the colour of clear pixels, and black
    // there would show as a dark fringe.
    const std::uint8_t* beside = &img.rgba[(8 * 16 + 9) * 4];  // clear, next to the edge
    EXPECT_EQ(beside[3], 0);
    EXPECT_NEAR(beside[2], 230, 2) << "blue spread into the clear border";
    EXPECT_NEAR(beside[0], 51, 2);
}

TEST(MeshBuilder, FacesTurnTheAskedWayAndBoxesOutwardEvenMirrored) {
    art::MeshBuilder b;
    // Given in either order, the quad faces +y.
    b.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, Color::white(), {0, 1, 0});
    b.quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, Color::white(), {0, 1, 0});
    b.triangle({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, Color::white(), {-1, 0, 0});
    // The negative x scale mirrors the box, which reverses the winding of its triangles. The
    // builder has to turn them back, or they would face inward.
    const engine::Mat4 mirror = art::pose({5, 0, 0}, {0, 30, 0}, {-1, 2, 1});
    b.box(mirror, {1, 1, 1}, Color::white());
    const engine::Mesh m = b.build();
    EXPECT_TRUE(b.empty()) << "build() hands everything over";
    ASSERT_EQ(m.triangleCount(), 2u + 2 + 1 + 12);
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    const Vec3 boxCentre(5, 0, 0);
    // Triangles come out in the order they were added: 0 to 3 are the two quads, 4 is the single
    // triangle and 5 to 16 are the box. The branches below depend on that order.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]].position, c1 = v[idx[i + 1]].position, c2 = v[idx[i + 2]].position;
        const Vec3 n = glm::normalize(glm::cross(c1 - a, c2 - a));
        EXPECT_GT(glm::dot(n, v[idx[i]].normal), 0.99f) << "winding and normal agree, triangle " << i / 3;
        if (i / 3 < 4) {
            EXPECT_GT(n.y, 0.99f);
        } else if (i / 3 == 4) {
            EXPECT_LT(n.x, -0.99f);
        } else {
            EXPECT_GT(glm::dot(n, (a + c1 + c2) / 3.0f - boxCentre), 0) << "box face points out";
        }
    }
}

TEST(MeshBuilder, AppendMovesColoursAndKeepsMirroredPartsOutward) {
    art::MeshBuilder b;
    // Scaling z by -1 flips the winding of a finished mesh, so append() has to reverse the indices
    // as well as move the vertices.
    b.append(engine::Mesh::box({1, 1, 1}), art::pose({0, 0, 3}, {0, 0, 0}, {1, 1, -1}), Color(1, 0, 0));
    const engine::Mesh m = b.build();
    EXPECT_NEAR(m.bounds().center().z, 3, 1e-5f);
    for (const engine::Vertex& v : m.vertices()) EXPECT_EQ(v.color, Color(1, 0, 0).packed());
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]].position, c1 = v[idx[i + 1]].position, c2 = v[idx[i + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(c1 - a, c2 - a), (a + c1 + c2) / 3.0f - Vec3(0, 0, 3)), 0);
    }
}

TEST(ProfileSolid, WidthFollowsTheOutlineAndFacesPointOut) {
    // A wedge: 2 m long, 1 m tall at the back, narrowing from 1 m to 0.4 m half width.
    const art::ProfilePoint outline[] = {{1, 0, 0.4f}, {-1, 0, 1}, {-1, 1, 1}};
    const engine::Mesh m = art::profileSolid(outline);
    ASSERT_FALSE(m.empty());
    EXPECT_NEAR(m.bounds().max.x, 1, 1e-5f);
    EXPECT_NEAR(m.bounds().min.x, -1, 1e-5f);
    EXPECT_NEAR(m.bounds().max.z, 1, 1e-5f);
    EXPECT_NEAR(m.bounds().max.y, 1, 1e-5f);
    // A point well inside the wedge: at z = -0.5 the slope is 0.75 high, above this 0.3. The solid
    // is convex, so each outward face looks away from it.
    const Vec3 inside(0, 0.3f, -0.5f);
    const auto& v = m.vertices();
    // Steps through the vertices without the indices, so it relies on each triangle having three
    // vertices of its own, stored in order.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec3 n = glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
        EXPECT_GT(glm::dot(n, (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f - inside), 0) << i / 3;
    }
    for (const engine::Vertex& p : v)
        if (p.position.z > 0.99f) {
            EXPECT_NEAR(std::abs(p.position.x), 0.4f, 1e-5f) << "the nose is narrower";
        }
    // With no outline points there is nothing to span, and the result is an empty mesh rather than
    // a failure.
    EXPECT_TRUE(art::profileSolid({}).empty());
}

}  // namespace
