// The five player cars and their team-coloured copies, as meshes: sizes,
// wheels on the ground, faceted faces, each car its own shape and paint.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "content/art/car_models.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

bool hasColor(const engine::Mesh& m, const engine::Color& c) {
    const std::uint32_t p = c.packed();
    for (const engine::Vertex& v : m.vertices())
        if (v.color == p) return true;
    return false;
}

class CarModelTest : public ::testing::TestWithParam<int> {};

TEST_P(CarModelTest, SizedOnItsWheelsAndFacetedOutwards) {
    const art::CarModel m = art::carModel(GetParam());
    ASSERT_TRUE(m.body && m.lamps && m.wheel && m.bodyMaterial && m.lampMaterial && m.wheelMaterial);
    EXPECT_EQ(m.vehicle, GetParam());
    const engine::Bounds& b = m.body->bounds();
    const Vec3 size = b.size();
    EXPECT_GT(size.x, 1.8f);
    EXPECT_LT(size.x, 2.3f);
    EXPECT_GT(size.z, 4.0f);
    EXPECT_LT(size.z, 4.8f);
    // Ground at -kChassisHeight in the model frame; the body clears it.
    const float ground = -art::kChassisHeight;
    EXPECT_GT(b.min.y, ground + 0.1f);
    EXPECT_GT(b.max.y - ground, 1.0f);
    EXPECT_LT(b.max.y - ground, 1.75f);
    EXPECT_NEAR(b.center().x, 0, 0.05f) << "symmetric about the centre line";

    // Wheels: hubs one radius above the ground, mirrored left and right, front ahead of rear.
    for (const Vec3& hub : m.wheelPositions) EXPECT_NEAR(hub.y - m.wheelRadius, ground, 1e-4f);
    EXPECT_FLOAT_EQ(m.wheelPositions[art::kFrontLeft].x, -m.wheelPositions[art::kFrontRight].x);
    EXPECT_FLOAT_EQ(m.wheelPositions[art::kRearLeft].x, -m.wheelPositions[art::kRearRight].x);
    EXPECT_LT(m.wheelPositions[art::kFrontLeft].x, 0);
    EXPECT_GT(m.wheelPositions[art::kFrontLeft].z, 0.9f);
    EXPECT_LT(m.wheelPositions[art::kRearLeft].z, -0.9f);
    // The tyres' outer faces stand just proud of the body, so they show and steer clear of it.
    const float outer = m.wheelPositions[art::kFrontRight].x + m.wheelWidth * 0.5f;
    EXPECT_GT(outer, b.max.x - 0.05f);
    EXPECT_LT(outer, b.max.x + 0.15f);
    const engine::Bounds& w = m.wheel->bounds();
    EXPECT_NEAR(w.max.y, m.wheelRadius, 1e-3f);
    EXPECT_NEAR(w.max.z, m.wheelRadius, 0.02f);
    EXPECT_NEAR(w.size().x, m.wheelWidth * 1.12f, 0.02f);  // the hub caps stand out of the tyre
    EXPECT_LT(m.boostNozzle.z, b.min.z + 0.1f * size.z) << "the flame leaves from the tail";

    // Flat-shaded: each triangle's normal is its own face normal, so the
    // renderer's culling and lighting agree on which side is out.
    const auto& v = m.body->vertices();
    const auto& idx = m.body->indices();
    ASSERT_GT(idx.size(), 300u);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]].position, c1 = v[idx[i + 1]].position, c2 = v[idx[i + 2]].position;
        const Vec3 n = glm::cross(c1 - a, c2 - a);
        if (glm::length(n) < 1e-7f) continue;
        ASSERT_GT(glm::dot(glm::normalize(n), v[idx[i]].normal), 0.99f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarModelTest, ::testing::Range(1, art::kVehicleCount + 1));

TEST(CarModels, FiveDifferentShapesNamesAndPaints) {
    std::set<std::string> names;
    std::set<std::uint32_t> paints;
    std::vector<Vec3> sizes;
    for (int v = 1; v <= art::kVehicleCount; ++v) {
        const art::CarModel m = art::carModel(v);
        names.insert(m.name);
        paints.insert(m.paint.packed());
        EXPECT_TRUE(hasColor(*m.body, m.paint)) << m.name;
        sizes.push_back(m.body->bounds().size());
    }
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(paints.size(), 5u);
    // Every pair differs by at least 5 cm in some dimension of the body.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const Vec3 d = glm::abs(sizes[i] - sizes[j]);
            EXPECT_GT(std::max({d.x, d.y, d.z}), 0.05f) << i + 1 << " vs " << j + 1;
        }
}

TEST(CarModels, TeamColourRepaintsTheBodyAndKeepsTheShape) {
    const engine::Color team = engine::Color::hex(0x1060F0);
    for (int v = 1; v <= art::kVehicleCount; ++v) {
        const art::CarModel own = art::carModel(v), teamCar = art::carModel(v, team);
        EXPECT_EQ(teamCar.paint, team);
        EXPECT_TRUE(hasColor(*teamCar.body, team)) << own.name;
        EXPECT_FALSE(hasColor(*teamCar.body, own.paint)) << own.name;
        EXPECT_EQ(teamCar.body->triangleCount(), own.body->triangleCount());
        EXPECT_EQ(teamCar.wheelPositions, own.wheelPositions);
    }
}

TEST(CarModels, OutOfRangeVehicleNumbersClamp) {
    EXPECT_EQ(art::carModel(0).vehicle, 1);
    EXPECT_EQ(art::carModel(-3).name, art::carModel(1).name);
    EXPECT_EQ(art::carModel(9).vehicle, art::kVehicleCount);
}

// The wheel and its far stand-in: every face turned away from the hub (culling
// shows only the outside), the stand-in inside the wheel's bounds (culling goes
// by those) and far lighter.
TEST_P(CarModelTest, WheelsFaceOutwardAndTheFarWheelIsALighterCopy) {
    const art::CarModel m = art::carModel(GetParam());
    ASSERT_TRUE(m.wheel && m.farWheel);
    for (const auto& [name, mesh] : {std::pair{"wheel", m.wheel}, std::pair{"far wheel", m.farWheel}}) {
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        ASSERT_GT(idx.size(), 0u) << name;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            const Vec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-9f) continue;
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0) << name << " triangle " << i / 3;
            EXPECT_GT(glm::dot(glm::normalize(n), v[idx[i]].normal), 0.99f) << name << " triangle " << i / 3;
        }
    }
    const engine::Bounds& near = m.wheel->bounds();
    const engine::Bounds& far = m.farWheel->bounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(far.min[k], near.min[k] - 1e-4f) << "axis " << k;
        EXPECT_LE(far.max[k], near.max[k] + 1e-4f) << "axis " << k;
    }
    EXPECT_NEAR(far.max.y, m.wheelRadius, 0.03f);
    EXPECT_NEAR(far.size().x, m.wheelWidth, 0.05f);
    EXPECT_LT(m.farWheel->triangleCount() * 3, m.wheel->triangleCount());
}

TEST(CarModels, ObjectsPutWheelsAtTheirHubsUnderOneRoot) {
    test::Game game;
    const art::CarModel m = art::carModel(2);
    const art::CarObjects car = art::buildCarObjects(game.scene(), m, {.parent = nullptr, .position = {3, art::kChassisHeight, -4}});
    ASSERT_NE(car.root, nullptr);
    EXPECT_EQ(car.root->name(), "Off-roader model");
    ASSERT_NE(car.body, nullptr);
    EXPECT_EQ(car.body->get<engine::MeshRenderer>()->mesh, m.body);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* w = car.wheels[std::size_t(i)];
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(&w->transform().parent()->gameObject(), car.root);
        EXPECT_EQ(w->transform().localPosition(), m.wheelPositions[std::size_t(i)]);
        EXPECT_EQ(w->get<engine::MeshRenderer>()->mesh, m.wheel) << "one wheel mesh shared by all four";
        EXPECT_EQ(w->get<engine::MeshRenderer>()->farMesh, m.farWheel) << "and one far wheel";
        EXPECT_TRUE(std::isfinite(w->get<engine::MeshRenderer>()->farDistance));
        // Standing on the ground in the world.
        EXPECT_NEAR(w->transform().position().y - m.wheelRadius, 0, 1e-4f);
    }
    EXPECT_EQ(car.root->getAllInChildren<engine::MeshRenderer>().size(), 6u);
}

// A match has dozens of computer cars in a few looks: cars of one look share
// their meshes (built once, one copy in memory), never their materials.
TEST(CarModels, CarsOfOneLookShareTheirMeshesAndOwnTheirMaterials) {
    const engine::Color orange = engine::Color::hex(0xFF8A1E), blue = engine::Color::hex(0x2E6FD8);
    const art::CarModel a = art::carModel(3, orange), b = art::carModel(3, orange);
    EXPECT_EQ(a.body, b.body);
    EXPECT_EQ(a.lamps, b.lamps);
    EXPECT_EQ(a.wheel, b.wheel);
    EXPECT_NE(a.bodyMaterial, b.bodyMaterial);
    EXPECT_NE(a.wheelMaterial, b.wheelMaterial);
    EXPECT_EQ(a.wheelPositions, b.wheelPositions);
    EXPECT_FLOAT_EQ(a.wheelRadius, b.wheelRadius);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.paint.packed(), b.paint.packed());

    // Another colour, another vehicle or the car's own colours: another look.
    for (const art::CarModel& other : {art::carModel(3, blue), art::carModel(2, orange), art::carModel(3)})
        EXPECT_NE(other.body, a.body) << other.name << " " << other.paint.packed();
    EXPECT_EQ(art::carModel(3).body, art::carModel(3).body);
}

TEST(CarModels, ALookIsBuiltAgainOnceNoCarHoldsIt) {
    std::weak_ptr<const engine::Mesh> gone;
    std::size_t vertices = 0;
    {
        const art::CarModel m = art::carModel(4);
        gone = m.body;
        vertices = m.body->vertices().size();
    }
    EXPECT_TRUE(gone.expired()) << "no cache keeps a look alive";
    const art::CarModel again = art::carModel(4);
    ASSERT_TRUE(again.body && again.lamps && again.wheel);
    EXPECT_EQ(again.body->vertices().size(), vertices);
}

}  // namespace
