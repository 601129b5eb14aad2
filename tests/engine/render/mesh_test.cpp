// Procedural meshes: closed shapes face outward, sizes and normals are right,
// merged parts keep their winding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.hpp"

using namespace engine;

namespace {

// Each triangle forms a tetrahedron with the origin, whose volume is the triple product over 6.
// For a closed mesh the sum does not depend on where the origin lies; a face turned inward takes
// its share away, so the total misses the expected volume.
float signedVolume(const Mesh& m) {
    // Sum of tetrahedra to the origin: positive when every face points outward.
    float v = 0;
    const auto& p = m.vertices();
    const auto& i = m.indices();
    for (std::size_t k = 0; k < i.size(); k += 3)
        v += glm::dot(p[i[k]].position, glm::cross(p[i[k + 1]].position, p[i[k + 2]].position)) / 6.0f;
    return v;
}

// Every triangle's face normal agrees with its vertex normals.
int facesAgainstNormals(const Mesh& m) {
    int bad = 0;
    const auto& p = m.vertices();
    const auto& i = m.indices();
    for (std::size_t k = 0; k < i.size(); k += 3) {
        // The cross product's direction follows the order of the three indices, so a triangle
        // wound the wrong way gives a vector against its normals.
        const Vec3 face = glm::cross(p[i[k + 1]].position - p[i[k]].position, p[i[k + 2]].position - p[i[k]].position);
        const Vec3 n = p[i[k]].normal + p[i[k + 1]].normal + p[i[k + 2]].normal;
        // Zero counts as bad too, which catches triangles without area.
        if (glm::dot(face, n) <= 0) ++bad;
    }
    return bad;
}

}  // namespace

TEST(MeshShapes, ClosedShapesFaceOutwardWithTheirSizeAndUnitNormals) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        const char* name;
        std::function<Mesh()> make;
        Vec3 size;
        float volume;
        float volumeTolerance;
    };
    // The capsule's height of 3 includes its caps: with radius 0.5 a cylinder of length 2 remains,
    // and the two caps make one sphere, about 1.57 + 0.52 = 2.09.
    const Case cases[] = {
        {"box", [] { return Mesh::box({2, 3, 4}); }, {2, 3, 4}, 24, 1e-4f},
        {"sphere", [] { return Mesh::sphere(1.5f, 48, 32); }, {3, 3, 3}, 4.0f / 3 * kPi * 3.375f, 0.2f},
        {"cylinder", [] { return Mesh::cylinder(1, 2, 64); }, {2, 2, 2}, kPi * 2, 0.02f},
        {"cone", [] { return Mesh::cone(1, 0, 3, 64); }, {2, 3, 2}, kPi, 0.02f},
        {"capsule", [] { return Mesh::capsule(0.5f, 3, 48, 12); }, {1, 3, 1}, kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f, 0.03f},
    };
    for (const Case& c : cases) {
        const Mesh m = c.make();
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(m.empty());
        // The tolerance is a share of the volume, 0.02 being 2 percent. Round shapes are built
        // from flat faces and come out slightly small.
        EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.volumeTolerance);
        EXPECT_EQ(facesAgainstNormals(m), 0);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(m.bounds().size()[a], c.size[a], 1e-4f);
        EXPECT_NEAR(glm::length(m.bounds().center()), 0, 1e-4f);
        for (const Vertex& v : m.vertices()) ASSERT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
}

TEST(MeshShapes, PlaneFacesUpWithItsCells) {
    const Mesh m = Mesh::plane(4, 6, 4, 3);
    // 4 by 3 cells need 5 by 4 corners, and each cell is two triangles: 20 vertices, 24 triangles.
    EXPECT_EQ(m.vertices().size(), 5u * 4u);
    EXPECT_EQ(m.triangleCount(), 4u * 3u * 2u);
    EXPECT_EQ(facesAgainstNormals(m), 0);
    for (const Vertex& v : m.vertices()) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    EXPECT_EQ(m.bounds().size(), Vec3(4, 0, 6));
}

TEST(MeshShapes, ExtrudedOutlinesAreClosedWhicheverWayTheyRun) {
    // An L: concave, so a fan from one corner would spill outside it.
    std::vector<Vec2> outline = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    // A foot of 3 by 1 and an upright of 1 by 2.
    const float area = 3 + 2;
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        if (reversed) std::reverse(outline.begin(), outline.end());
        const Mesh m = Mesh::extrude(outline, 0.5f);
        EXPECT_NEAR(signedVolume(m), area * 0.5f, 1e-4f);
        EXPECT_EQ(facesAgainstNormals(m), 0);
        // A polygon of n points splits into n - 2 triangles. For the 6 points here, two caps of 4
        // and six walls of 2 make 20.
        EXPECT_EQ(m.triangleCount(), 2 * (outline.size() - 2) + 2 * outline.size());
        // The depth is centred on z 0, half of 0.5 to each side.
        EXPECT_NEAR(m.bounds().min.z, -0.25f, 1e-6f);
    }
    // A closing point repeating the first is allowed; fewer than three points give nothing.
    outline.push_back(outline.front());
    // The repeated point must add neither area nor a wall that changes the volume: still 5 at
    // depth 1.
    EXPECT_NEAR(signedVolume(Mesh::extrude(outline, 1)), area, 1e-4f);
    const std::vector<Vec2> two = {{0, 0}, {1, 0}};
    EXPECT_TRUE(Mesh::extrude(two, 1).empty());
}

TEST(MeshMerge, PartsKeepTheirShapeColourAndWindingInOneMesh) {
    Mesh car;
    car.append(Mesh::box({2, 1, 4}), glm::translate(Mat4(1.0f), Vec3(0, 0.5f, 0)), Color(1, 0, 0));
    // A mirrored part (negative scale) must still face outward.
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), Vec3(-1, 1, 1));
    car.append(Mesh::box({1, 1, 1}), mirrored, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(car.vertices().size(), 48u);
    EXPECT_EQ(facesAgainstNormals(car), 0);
    EXPECT_NEAR(signedVolume(car), 8 + 1, 1e-4f);
    EXPECT_EQ(car.vertices().front().color, Color(1, 0, 0).packed());
    EXPECT_EQ(car.vertices().back().color, Color(0, 0, 1, 0.5f).packed());
    // The corners come from both parts: y -0.5 and x 3.5 from the mirrored box, the rest from the
    // first one, raised by 0.5.
    EXPECT_EQ(car.bounds().min, Vec3(-1, -0.5f, -2));
    EXPECT_EQ(car.bounds().max, Vec3(3.5f, 1, 2));
    const auto before = car.version();
    car.setColor(Color::white());
    EXPECT_GT(car.version(), before);  // edits upload again
}

TEST(MeshData, TrianglesPointingPastTheVerticesAreDropped) {
    std::vector<Vertex> v(3);
    v[1].position = {1, 0, 0};
    v[2].position = {0, 0, 1};
    // Index 7 is past the three vertices, so its whole triangle goes, and the last two indices do
    // not make up a triangle. The first three remain.
    const Mesh m(v, {0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(m.indices(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(MeshData, FlatShadingGivesEachTriangleItsFaceNormal) {
    Mesh m = Mesh::sphere(1, 8, 6);
    m.flatShade();
    // Triangles that shared a vertex need different normals there, so each index gets a vertex of
    // its own.
    EXPECT_EQ(m.vertices().size(), m.indices().size());
    EXPECT_EQ(facesAgainstNormals(m), 0);
    const auto& p = m.vertices();
    for (std::size_t k = 0; k < p.size(); k += 3) {
        EXPECT_EQ(p[k].normal, p[k + 1].normal);
        EXPECT_EQ(p[k].normal, p[k + 2].normal);
    }
}
