// The match ball's mesh: a closed sphere of the asked radius, faces outward,
// black pentagons over the icosahedron's corners on white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/art/ball_model.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

// Positions rounded to a grid, so split corners of neighbouring triangles match.
std::tuple<long, long, long> key(const Vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

struct Case {
    float radius;
    int subdivisions;
    std::size_t triangles;
    bool panels = false;  // the panels' own faces (panelBallMesh), subdivisions its splits
};

class BallMeshTest : public ::testing::TestWithParam<Case> {};

TEST_P(BallMeshTest, ClosedOutwardAndRound) {
    const Case c = GetParam();
    const engine::Mesh ball = c.panels ? art::panelBallMesh(c.radius, c.subdivisions) : art::ballMesh(c.radius, c.subdivisions);
    EXPECT_EQ(ball.triangleCount(), c.triangles);
    const auto& v = ball.vertices();
    const auto& idx = ball.indices();
    for (const engine::Vertex& x : v) ASSERT_NEAR(glm::length(x.position), c.radius, c.radius * 1e-4f);
    // The panels' corners miss the poles by a little.
    EXPECT_NEAR(ball.bounds().size().y, 2 * c.radius, c.radius * (c.panels ? 0.05f : 0.01f));

    // Closed: every edge is used once each way (a hole or a flipped face breaks that).
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, d = v[idx[i + 2]].position;
        ASSERT_GT(glm::dot(glm::cross(b - a, d - a), a + b + d), 0) << "triangle " << i / 3 << " faces in";
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, d}, std::pair{d, a}}) ++edges[{key(p), key(q)}];
    }
    for (const auto& [e, n] : edges) {
        ASSERT_EQ(n, 1) << "edge used twice the same way";
        ASSERT_EQ(edges.count({e.second, e.first}), 1u) << "open edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BallMeshTest,
                         ::testing::Values(Case{art::arena::kBallRadius, 3, 1280}, Case{1.25f, 2, 320},
                                           Case{0.5f, 0, 80} /* clamped to one subdivision */,
                                           Case{0.5f, 0, 180, true}, Case{0.8f, 1, 720, true}));

// The area share of black, a grey counting for its part of the way from white to black.
double darkShare(const engine::Mesh& ball) {
    const double white = engine::Color::hex(0xF5F6F8).packed() & 0xFF, black = engine::Color::hex(0x16181D).packed() & 0xFF;
    const auto& v = ball.vertices();
    const auto& idx = ball.indices();
    double dark = 0, all = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const double a = glm::length(glm::cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position));
        all += a;
        dark += a * std::clamp((white - double(v[idx[i]].color & 0xFF)) / (white - black), 0.0, 1.0);
    }
    return dark / all;
}

// The far ball (the panels' own faces) keeps the near one's share of black, so
// it looks the same ball when it swaps in; finer ones draw grey seams.
TEST(BallMesh, CoarserBallsKeepTheShareOfBlack) {
    const double fine = darkShare(art::ballMesh(1, 3));
    EXPECT_NEAR(darkShare(art::ballMesh(1, 4)), fine, 0.05);
    for (int splits : {0, 1}) EXPECT_NEAR(darkShare(art::panelBallMesh(1, splits)), fine, 0.05) << splits;
}

TEST(BallMesh, BlackPentagonsOnWhite) {
    const engine::Mesh ball = art::ballMesh(1, 3);
    const std::uint32_t black = engine::Color::hex(0x16181D).packed();
    // Area share of the dark panels: 12 pentagons of the 32 panels, about a quarter of the surface.
    EXPECT_GT(darkShare(ball), 0.18);
    EXPECT_LT(darkShare(ball), 0.36);
    const auto& v = ball.vertices();
    const auto& idx = ball.indices();
    // The icosahedron's corners lie in pentagons: (0, ±1, ±t) normalised are among them.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    for (const Vec3 corner : {Vec3(0, 1, t), Vec3(0, -1, -t), Vec3(t, 0, 1)}) {
        const Vec3 d = glm::normalize(corner);
        float best = -2;
        std::uint32_t colour = 0;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vec3 c = glm::normalize(v[idx[i]].position + v[idx[i + 1]].position + v[idx[i + 2]].position);
            if (glm::dot(c, d) > best) {
                best = glm::dot(c, d);
                colour = v[idx[i]].color;
            }
        }
        EXPECT_EQ(colour, black);
    }
}

TEST(BallMesh, RendererAddedToTheBallObject) {
    test::Game game;
    auto& ball = game.scene().create("Ball");
    const engine::MeshRenderer& r = art::addBallRenderer(ball, 0.8f);
    EXPECT_EQ(ball.get<engine::MeshRenderer>(), &r);
    ASSERT_TRUE(r.mesh && r.material);
    EXPECT_NEAR(r.mesh->bounds().max.x, 0.8f, 0.01f);
    // Far off, the same ball in fewer triangles.
    ASSERT_TRUE(r.farMesh);
    EXPECT_NEAR(r.farMesh->bounds().max.x, 0.8f, 0.03f);
    EXPECT_LE(r.farMesh->bounds().max.x, r.mesh->bounds().max.x + 1e-4f) << "inside the bounds culling goes by";
    EXPECT_LT(r.farMesh->triangleCount() * 2, r.mesh->triangleCount());
    EXPECT_TRUE(std::isfinite(r.farDistance));
}

}  // namespace
