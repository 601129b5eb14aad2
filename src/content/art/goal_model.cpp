#include "content/art/goal_model.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/arena_dimensions.hpp"
#include "content/art/mesh_builder.hpp"
#include "content/art/raster.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using namespace arena;

namespace {

constexpr float kNetCell = 0.3f;  // metres per net mesh

// A bar between two points, as an 8-sided cylinder.
void bar(MeshBuilder& b, const Vec3& from, const Vec3& to, float radius, const Color& c) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len < 1e-4f) return;
    // Cylinders are made along y: turn y onto the bar's direction.
    const Vec3 axis = glm::cross(Vec3(0, 1, 0), d / len);
    const float s = glm::length(axis), cosA = glm::dot(Vec3(0, 1, 0), d / len);
    engine::Mat4 rot(1.0f);
    if (s > 1e-6f) rot = glm::mat4_cast(glm::angleAxis(std::atan2(s, cosA), axis / s));
    else if (cosA < 0) rot = glm::mat4_cast(glm::angleAxis(3.14159265f, Vec3(1, 0, 0)));
    b.append(engine::Mesh::cylinder(radius, len, 10).setColor(c), translation((from + to) * 0.5f) * rot);
}

}  // namespace

engine::Mesh goalPostsMesh() {
    MeshBuilder b;
    const Color white = Color::hex(0xF7F8FA);
    const float r = kPostRadius, hw = kGoalWidth * 0.5f + r, top = kGoalHeight + r;
    // On the goal line, the posts' inner faces on the mouth's edges.
    bar(b, {-hw, 0, 0}, {-hw, top + r, 0}, r, white);
    bar(b, {hw, 0, 0}, {hw, top + r, 0}, r, white);
    bar(b, {-hw - r, top, 0}, {hw + r, top, 0}, r, white);
    return b.build();
}

engine::Mesh goalFrameMesh(const Color& team, const Color& floor) {
    MeshBuilder b;
    const Color support = Color::hex(0xC9CED6);
    const float r = kPostRadius, hw = kGoalWidth * 0.5f + r, top = kGoalHeight + r, d = kGoalDepth;
    // The box behind: thinner supports along the roof, down the back and on the ground.
    const float s = 0.05f;
    for (float x : {-hw, hw}) {
        bar(b, {x, top, 0}, {x, top, -d}, s, support);
        bar(b, {x, 0, -d}, {x, top, -d}, s, support);
        bar(b, {x, s, 0}, {x, s, -d}, s, support);
    }
    bar(b, {-hw, top, -d}, {hw, top, -d}, s, support);
    bar(b, {-hw, s, -d}, {hw, s, -d}, s, support);
    // Grass inside the goal, lighter than the run-off round it.
    b.quad({-hw, 0.006f, 0}, {hw, 0.006f, 0}, {hw, 0.006f, -d}, {-hw, 0.006f, -d}, floor, {0, 1, 0});
    // Low team-coloured boards round the outside of the net box, a white top edge.
    const float bh = 0.55f, bt = 0.12f, out = 0.35f;
    const Color lip = Color::hex(0xF2F2F2);
    for (float x : {-(hw + out), hw + out}) {
        b.box({x, bh * 0.5f, -d * 0.5f - out * 0.5f}, {bt, bh, d + out}, team, kFaceAll & ~kFaceBottom);
        b.box({x, bh + 0.02f, -d * 0.5f - out * 0.5f}, {bt + 0.02f, 0.04f, d + out}, lip, kFaceAll & ~kFaceBottom);
    }
    b.box({0, bh * 0.5f, -d - out}, {2 * (hw + out) + bt, bh, bt}, team, kFaceAll & ~kFaceBottom);
    b.box({0, bh + 0.02f, -d - out}, {2 * (hw + out) + bt + 0.02f, 0.04f, bt + 0.02f}, lip, kFaceAll & ~kFaceBottom);
    return b.build();
}

engine::Mesh goalNetMesh() {
    MeshBuilder b;
    const float hw = kGoalWidth * 0.5f + kPostRadius, h = kGoalHeight + kPostRadius, d = kGoalDepth;
    auto uv = [](float a, float c) { return Vec2(a / kNetCell, c / kNetCell); };
    const Color c = Color::white();
    // Normals face into the goal box (the side a shot sees).
    b.quadUV({-hw, h, 0}, {hw, h, 0}, {hw, h, -d}, {-hw, h, -d}, uv(-hw, 0), uv(hw, 0), uv(hw, d), uv(-hw, d), c, {0, -1, 0});
    b.quadUV({-hw, 0, -d}, {hw, 0, -d}, {hw, h, -d}, {-hw, h, -d}, uv(-hw, 0), uv(hw, 0), uv(hw, h), uv(-hw, h), c, {0, 0, 1});
    for (float x : {-hw, hw})
        b.quadUV({x, 0, 0}, {x, 0, -d}, {x, h, -d}, {x, h, 0}, uv(0, 0), uv(d, 0), uv(d, h), uv(0, h), c, {-x, 0, 0});
    return b.build();
}

engine::ImageData netCellImage(int size) {
    size = std::max(size, 8);
    const float s = float(size), cord = s * 0.14f;
    Raster r(size, size);
    // Cords along the cell's edges; halves on each side meet when repeated.
    const Color white(0.96f, 0.97f, 1.0f, 0.95f);
    r.fill(Shape::rect({0, 0}, {s, cord * 0.5f}) | Shape::rect({0, s - cord * 0.5f}, {s, s}) |
               Shape::rect({0, 0}, {cord * 0.5f, s}) | Shape::rect({s - cord * 0.5f, 0}, {s, s}),
           white);
    return r.image();
}

engine::GameObject& buildGoal(engine::Scene& scene, engine::ParentRef parent, const std::string& name,
                              const Vec3& position, float yawDegrees, const Color& team, const Color& floor) {
    auto& goal = scene.create("Goal " + name, {.parent = parent, .position = position, .rotation = {0, yawDegrees, 0}});
    // The posts glow a little so they read white in any light.
    scene.create("Posts", {.parent = goal})
        .add<engine::MeshRenderer>(goalPostsMesh(), engine::Material::glowing(Color::white(), 0.55f));
    scene.create("Frame", {.parent = goal}).add<engine::MeshRenderer>(goalFrameMesh(team, floor), engine::Material::lit(Color::white()));
    // One cell picture for every net, drawn when a net is first shown.
    static const auto cell = engine::Texture::drawn(kNetCellSize, kNetCellSize, [] { return netCellImage(); },
                                                    engine::TextureFilter::Mipmapped, engine::TextureWrap::Repeat);
    auto net = engine::Material::textured(cell);
    net->transparent = true;
    net->doubleSided = true;
    net->unlit = true;
    net->color = Color(0.92f, 0.94f, 0.97f, 0.9f);
    auto& renderer = scene.create("Net", {.parent = goal}).add<engine::MeshRenderer>(goalNetMesh(), net);
    renderer.castShadows = false;
    return goal;
}

void fitGoalToMouth(engine::GameObject& goal, float width, float height) {
    goal.transform().setLocalScale({width / kGoalWidth, height / kGoalHeight, 1});
}

}  // namespace art
