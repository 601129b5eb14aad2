#include "content/harbour/harbour_art.hpp"

#include <array>
#include <cmath>
#include <string>

#include "content/art/mesh_builder.hpp"
#include "content/harbour/harbour_layout.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content::harbour {
namespace {

using art::MeshBuilder;
using engine::Color;
using engine::Vec3;

constexpr float kFar = 260;  // how far the paving and the sea reach

// A flat quad on y, from (x0, z0) to (x1, z1), facing up.
void ground(MeshBuilder& m, float x0, float z0, float x1, float z1, float y, const Color& c) {
    m.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, c, {0, 1, 0});
}

void paving(MeshBuilder& m) {
    const Color stone = Color::hex(0xB9A58A), road = Color::hex(0x4A4A52), kerb = Color::hex(0xD8CFC0);
    const Color line = Color::hex(0xF2E6C8), rail = Color::hex(0x8A8F99);
    // The town's ground, under the stadium's grass (which ends 23 m and 36 m out).
    ground(m, kQuayX, -kFar, kFar, kFar, -0.04f, stone);
    // The ring road with a kerb each side and a dashed middle line.
    const float h = kRoadWidth / 2;
    auto strip = [&](float x0, float z0, float x1, float z1, float y, const Color& c) { ground(m, x0, z0, x1, z1, y, c); };
    strip(kRoadWest - h, kRoadSouth - h, kRoadEast + h, kRoadSouth + h, -0.02f, road);
    strip(kRoadWest - h, kRoadNorth - h, kRoadEast + h, kRoadNorth + h, -0.02f, road);
    strip(kRoadWest - h, kRoadSouth - h, kRoadWest + h, kRoadNorth + h, -0.02f, road);
    strip(kRoadEast - h, kRoadSouth - h, kRoadEast + h, kRoadNorth + h, -0.02f, road);
    for (float z = kRoadSouth + 6; z < kRoadNorth - 6; z += 5) {
        strip(kRoadWest - 0.1f, z, kRoadWest + 0.1f, z + 2.5f, -0.01f, line);
        strip(kRoadEast - 0.1f, z, kRoadEast + 0.1f, z + 2.5f, -0.01f, line);
    }
    for (float x = kRoadWest + 6; x < kRoadEast - 6; x += 5) {
        strip(x, kRoadSouth - 0.1f, x + 2.5f, kRoadSouth + 0.1f, -0.01f, line);
        strip(x, kRoadNorth - 0.1f, x + 2.5f, kRoadNorth + 0.1f, -0.01f, line);
    }
    // Zebra crossings where the walkers cross.
    for (float z : {kRoadNorth, kRoadSouth})
        for (int i = 0; i < 6; ++i) strip(-14 + float(i) * 1.0f, z - h, -13.5f + float(i) * 1.0f, z + h, -0.005f, kerb);
    // Tram rails along the south.
    for (float dz : {-0.75f, 0.75f})
        m.box(Vec3(0, 0.03f, kTramZ + dz), Vec3(2 * kTramHalfRun + 30, 0.08f, 0.12f), rail, art::kFaceTop | art::kFaceFront | art::kFaceBack);
}

void sea(MeshBuilder& water, MeshBuilder& stone) {
    const Color deep = Color::hex(0x2D6E8E), quay = Color::hex(0x8C7B66), wood = Color::hex(0x7A5A3A);
    ground(water, -kFar - 200, -kFar - 200, kQuayX, kFar + 200, kWaterY, deep);
    // The quay wall from the water up to the paving, with bollards on its edge.
    stone.box(Vec3(kQuayX + 1, kWaterY / 2 - 0.02f, 0), Vec3(2, -kWaterY, 2 * kFar), quay, art::kFaceLeft | art::kFaceTop);
    for (float z = -80; z <= 80; z += 10) stone.box(Vec3(kQuayX + 0.6f, 0.3f, z), Vec3(0.5f, 0.6f, 0.5f), Color::hex(0x303036));
    // The pier the lighthouse stands on.
    stone.box(Vec3(kQuayX - 9, -0.2f, 56), Vec3(18, 0.4f, 12), wood, art::kFaceAll & ~art::kFaceBottom);
    for (float x = kQuayX - 17; x < kQuayX; x += 4)
        for (float z : {50.5f, 61.5f}) stone.box(Vec3(x, kWaterY / 2 - 0.3f, z), Vec3(0.5f, -kWaterY, 0.5f), wood);
}

void lighthouse(MeshBuilder& m) {
    const Vec3 base(kQuayX - 16, 0, 56);
    for (int i = 0; i < 6; ++i) {
        const Color band = i % 2 ? Color::hex(0xE8E4DC) : Color::hex(0xC8342C);
        m.append(engine::Mesh::cylinder(2.2f - 0.15f * float(i), 3, 12), art::translation(base + Vec3(0, 1.5f + 3 * float(i), 0)), band);
    }
    m.append(engine::Mesh::cylinder(1.6f, 2.2f, 12), art::translation(base + Vec3(0, 19.1f, 0)), Color::hex(0xF5E7A0));
    m.append(engine::Mesh::cone(1.9f, 0.2f, 2, 12), art::translation(base + Vec3(0, 21.2f, 0)), Color::hex(0x303036));
}

// A tall narrow house with a pitched roof, its front (toward the pitch) facing `front`.
void house(MeshBuilder& m, const Vec3& at, float width, float height, float depth, const Color& wall, bool frontNorth) {
    const Color roof = Color::hex(0x8E3B2A), window = Color::hex(0x24303E), frame = Color::hex(0xF4EDE0);
    m.box(at + Vec3(0, height / 2, 0), Vec3(width, height, depth), wall, art::kFaceAll & ~art::kFaceBottom);
    // The roof: a ridge along x.
    const float y = at.y + height, r = 2.4f, hw = width / 2 + 0.2f, hd = depth / 2 + 0.3f;
    const Vec3 a(at.x - hw, y, at.z - hd), b(at.x + hw, y, at.z - hd), c(at.x + hw, y, at.z + hd), d(at.x - hw, y, at.z + hd);
    const Vec3 ridgeL(at.x - hw, y + r, at.z), ridgeR(at.x + hw, y + r, at.z);
    m.quad(a, b, ridgeR, ridgeL, roof, {0, 1, -1});
    m.quad(d, c, ridgeR, ridgeL, roof, {0, 1, 1});
    m.triangle(a, d, ridgeL, wall, {-1, 0, 0});
    m.triangle(b, c, ridgeR, wall, {1, 0, 0});
    // Rows of windows on the face toward the pitch.
    const float face = frontNorth ? at.z + depth / 2 + 0.02f : at.z - depth / 2 - 0.02f;
    const Vec3 out(0, 0, frontNorth ? 1.0f : -1.0f);
    for (float wy = 2.2f; wy < height - 1.5f; wy += 3)
        for (float wx = -width / 2 + 1.2f; wx < width / 2 - 0.8f; wx += 2.2f) {
            const float x0 = at.x + wx, x1 = x0 + 1.1f;
            m.quad({x0 - 0.12f, wy - 0.12f, face}, {x1 + 0.12f, wy - 0.12f, face}, {x1 + 0.12f, wy + 1.62f, face},
                   {x0 - 0.12f, wy + 1.62f, face}, frame, out);
            const float f = face + out.z * 0.01f;
            m.quad({x0, wy, f}, {x1, wy, f}, {x1, wy + 1.5f, f}, {x0, wy + 1.5f, f}, window, out);
        }
}

void town(MeshBuilder& m) {
    static constexpr std::array<std::uint32_t, 8> walls = {0xE9B44C, 0x5B8BD0, 0xE57A5A, 0xF2E3C6,
                                                           0x6FB58A, 0xD25D6E, 0xF0C9A0, 0x4FA3B8};
    int k = 0;
    // The north row faces the pitch across the road (its front to -z), the south row behind the tram line.
    for (float x = -34; x < 34; k++) {
        const float w = 6 + float((k * 5) % 4), h = 10 + float((k * 7) % 5) * 2.5f;
        house(m, Vec3(x + w / 2, 0, kRoadNorth + 13), w, h, 10, Color::hex(walls[std::size_t(k) % walls.size()]), false);
        x += w + 0.6f;
    }
    for (float x = -34; x < 30; k++) {
        const float w = 6 + float((k * 3) % 4), h = 9 + float((k * 5) % 5) * 2.5f;
        house(m, Vec3(x + w / 2, 0, kTramZ - 11), w, h, 10, Color::hex(walls[std::size_t(k + 3) % walls.size()]), true);
        x += w + 0.6f;
    }
    // Warehouses on the quay's far ends.
    m.box(Vec3(kQuayX + 12, 4, -78), Vec3(20, 8, 14), Color::hex(0x9C6B4E), art::kFaceAll & ~art::kFaceBottom);
    m.box(Vec3(kQuayX + 12, 4, 80), Vec3(20, 8, 14), Color::hex(0x6C7C8C), art::kFaceAll & ~art::kFaceBottom);
}

void fortress(MeshBuilder& m) {
    const Color stone = Color::hex(0x9A9080), dark = Color::hex(0x7A7264), gate = Color::hex(0x3A2A1E);
    const float x = kFortressX, hl = kFortressHalfLength, t = kWallThickness;
    m.box(Vec3(x, kWallTop / 2, 0), Vec3(t, kWallTop, 2 * hl), stone, art::kFaceAll & ~art::kFaceBottom);
    // Merlons along both edges of the rampart walk.
    for (float z = -hl + 1; z < hl; z += 2.5f)
        for (float dx : {-t / 2 + 0.4f, t / 2 - 0.4f}) m.box(Vec3(x + dx, kWallTop + 0.6f, z), Vec3(0.8f, 1.2f, 1.3f), dark);
    // Round towers at the ends and a square gatehouse in the middle.
    for (float z : {-hl, hl}) {
        m.append(engine::Mesh::cylinder(5, kWallTop + 5, 16), art::translation({x, (kWallTop + 5) / 2, z}), stone);
        m.append(engine::Mesh::cone(5.6f, 0.3f, 5, 16), art::translation({x, kWallTop + 5 + 2.5f, z}), Color::hex(0x5A3A6A));
    }
    m.box(Vec3(x, (kWallTop + 4) / 2, 0), Vec3(t + 3, kWallTop + 4, 12), dark, art::kFaceAll & ~art::kFaceBottom);
    m.box(Vec3(x - t / 2 - 1.52f, 3, 0), Vec3(0.05f, 6, 5), gate, art::kFaceLeft);
    // Arrow slits on the face toward the pitch.
    for (float z = -hl + 5; z < hl - 4; z += 6)
        if (std::abs(z) > 7) m.box(Vec3(x - t / 2 - 0.01f, 6, z), Vec3(0.02f, 2, 0.4f), Color::hex(0x1E1A16), art::kFaceLeft);
}

engine::MeshRenderer& draw(engine::GameObject& parent, const std::string& name, MeshBuilder& m, bool shadows) {
    engine::Mesh mesh = m.build();
    auto& r = parent.scene().create(name, {.parent = parent}).add<engine::MeshRenderer>(std::move(mesh),
                                                                                       engine::Material::lit(Color::white()));
    r.castShadows = shadows;
    return r;
}

}  // namespace

void buildHarbourArt(engine::GameObject& parent) {
    MeshBuilder flat, water, stone, houses, walls, tower;
    paving(flat);
    sea(water, stone);
    lighthouse(tower);
    town(houses);
    fortress(walls);
    draw(parent, "Harbour paving", flat, false).receiveShadows = true;
    draw(parent, "Harbour sea", water, false);
    draw(parent, "Harbour quay", stone, true);
    draw(parent, "Lighthouse", tower, true);
    draw(parent, "Harbour houses", houses, true);
    draw(parent, "Fortress", walls, true);
}

}  // namespace content::harbour
