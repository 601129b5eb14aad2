#include "content/play/play_art.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/art/ball_model.hpp"
#include "content/art/car_models.hpp"
#include "content/art/goal_model.hpp"
#include "content/art/stadium.hpp"
#include "content/play/boost_flame.hpp"
#include "content/play/team_colors.hpp"
#include "content/play/wheel_follower.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace content::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vec3;

// Which of the five models each car of a side gets, the player's first.
constexpr int kBlueModels[] = {1, 3, 5};
constexpr int kOrangeModels[] = {2, 4, 3};
constexpr float kGrassTileMetres = 4;  // about the pitch's detail texture repeat

// The art's goal mouth may differ from the physics one.
void fitGoal(GameObject* goal) {
    if (goal) art::fitGoalToMouth(*goal, sandbox::kGoalWidth, sandbox::kGoalHeight);
}

// The sandbox's ramps are physics only: dress them in the pitch's own grass
// (its detail texture at the same size per metre), so they read as banks of
// the pitch running up to the boards.
void paintRamps(engine::Scene& scene, const art::StadiumObjects& stadium) {
    std::shared_ptr<engine::Material> pitch;
    for (engine::Transform* t : stadium.root->transform().children())
        if (t->gameObject().name() == "Pitch")
            if (auto* r = t->gameObject().get<engine::MeshRenderer>()) pitch = r->material;
    const Color grass = Color::hex(0x52A444);
    for (const auto& obj : scene.objects()) {
        if (obj->name().rfind("Ramp", 0) != 0) continue;
        const auto* box = obj->get<engine::BoxCollider>();
        if (!box || obj->get<engine::MeshRenderer>()) continue;
        std::shared_ptr<engine::Material> look;
        if (pitch) {
            look = std::make_shared<engine::Material>(*pitch);
            look->textureScale = {box->size().x / kGrassTileMetres, box->size().z / kGrassTileMetres};
        } else {
            look = engine::Material::lit(Color::white());
        }
        auto& r = obj->add<engine::MeshRenderer>(Mesh::box(box->size()).setColor(grass), look);
        r.castShadows = false;
    }
}

// The sandbox's walls stop the ball up to the roof, corners cut off: a faint
// glass with a thin frame shows where, so a ball bouncing off them does not
// bounce off air, and boards close the cut corners at the foot.
struct CageMeshes {
    Mesh glass;
    Mesh frame;
    Mesh boards;
};

// A point on the ground plane (x, z) as a 3D point at height y.
Vec3 at(engine::Vec2 p, float y) { return {p.x, y, p.y}; }

// A vertical quad from a to b (ground points), between heights y0 and y1.
Mesh pane(engine::Vec2 a, engine::Vec2 b, float y0, float y1) {
    const engine::Vec2 d = glm::normalize(b - a);
    const Vec3 n(-d.y, 0, d.x);
    std::vector<engine::Vertex> v = {
        {at(a, y0), n, {0, 1}}, {at(b, y0), n, {1, 1}}, {at(b, y1), n, {1, 0}}, {at(a, y1), n, {0, 0}}};
    return Mesh(std::move(v), {0, 1, 2, 0, 2, 3});
}

// A box of `thick` x `tall` cross-section from a to b (ground points), its
// bottom at y0, pushed `outward` metres sideways (away from the pitch).
Mesh beam(engine::Vec2 a, engine::Vec2 b, float y0, float tall, float thick, float outward = 0) {
    const engine::Vec2 d = b - a;
    const float yaw = std::atan2(d.x, d.y);  // from +z towards +x
    engine::Vec2 mid = (a + b) * 0.5f;
    const engine::Vec2 side(d.y, -d.x);
    if (outward != 0 && glm::length(side) > 0) {
        engine::Vec2 o = glm::normalize(side);
        if (glm::dot(o, mid) < 0) o = -o;
        mid += o * outward;
    }
    const engine::Mat4 place = glm::translate(engine::Mat4(1.0f), at(mid, y0 + tall / 2)) *
                               glm::rotate(engine::Mat4(1.0f), yaw, Vec3(0, 1, 0));
    Mesh m;
    m.append(Mesh::box({thick, tall, glm::length(d)}), place);
    return m;
}

CageMeshes cageMeshes() {
    using engine::Vec2;
    const float hw = sandbox::kPitchHalfWidth, hl = sandbox::kPitchHalfLength, top = sandbox::kCeiling;
    const float cut = sandbox::kCornerCut, goalW = sandbox::kGoalWidth / 2, goalH = sandbox::kGoalHeight;
    const float low = art::arena::kBoardHeight, bar = 0.12f;
    CageMeshes m;
    auto post = [&](Vec2 p, float from) { m.frame.append(beam(p, p + Vec2(0, bar), from, top - from, bar)); };
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // One quarter of the outline: half a side wall, the cut corner, half an end wall.
            const Vec2 side0(sx * hw, 0), side1(sx * hw, sz * (hl - cut));
            const Vec2 corner1(sx * (hw - cut), sz * hl), post0(sx * goalW, sz * hl);
            m.glass.append(pane(side0, side1, low, top));
            m.glass.append(pane(side1, corner1, low, top));
            m.glass.append(pane(corner1, post0, low, top));
            m.glass.append(pane(post0, Vec2(0, sz * hl), goalH, top));
            for (auto [a, b] : {std::pair{side0, side1}, std::pair{side1, corner1}, std::pair{corner1, post0},
                                std::pair{post0, Vec2(0, sz * hl)}})
                m.frame.append(beam(a, b, top - bar, bar, bar));
            m.frame.append(beam(post0, Vec2(0, sz * hl), goalH, bar, bar));  // over the goal
            if (sz < 0) post(side0, low);  // halfway along the side wall, once
            post(side1, low);
            post(corner1, low);
            for (float z = 10; z < hl - cut; z += 10) post(Vec2(sx * hw, sz * z), low);
            post(Vec2(sx * (hw - cut + goalW) / 2, sz * hl), low);
            // The cut corner's boards, like the ones round the rest of the pitch.
            m.boards.append(beam(side1, corner1, 0, low, art::arena::kBoardThickness, art::arena::kBoardThickness / 2)
                                .setColor(Color::hex(0x1B2433)));
            m.boards.append(beam(side1, corner1, low - 0.12f, 0.12f, art::arena::kBoardThickness + 0.04f,
                                 art::arena::kBoardThickness / 2)
                                .setColor(teamColor(sz < 0 ? sandbox::Team::Blue : sandbox::Team::Orange)));
        }
    return m;
}

void addCage(engine::Scene& scene, GameObject& parent) {
    CageMeshes m = cageMeshes();
    auto glass = engine::Material::translucent(Color(0.78f, 0.88f, 1.0f, 0.07f));
    glass->doubleSided = true;
    GameObject& cage = scene.create("Cage", {.parent = parent});
    auto& panes = scene.create("Glass", {.parent = cage}).add<engine::MeshRenderer>(std::move(m.glass), glass);
    panes.castShadows = false;
    panes.receiveShadows = false;
    panes.minimumQuality = art::kGlassQuality;  // like the stadium's own panes
    auto& frame =
        scene.create("Frame", {.parent = cage}).add<engine::MeshRenderer>(std::move(m.frame), engine::Material::lit(Color::hex(0xDCE3EA)));
    frame.castShadows = false;
    scene.create("Corner boards", {.parent = cage}).add<engine::MeshRenderer>(std::move(m.boards), engine::Material::lit(Color::white()));
}

Mesh flameMesh() {
    Mesh m;
    // Two nested cones along -z: a hot yellow core in an orange sheath.
    const engine::Mat4 along = glm::rotate(engine::Mat4(1.0f), -1.5707963f, Vec3(1, 0, 0));
    m.append(Mesh::cone(0.2f, 0.03f, 0.95f, 12).setColor(Color::hex(0xFF6A14, 0.75f)),
             glm::translate(engine::Mat4(1.0f), Vec3(0, 0, -0.475f)) * along);
    m.append(Mesh::cone(0.11f, 0.01f, 0.55f, 10).setColor(Color::hex(0xFFD65A, 0.95f)),
             glm::translate(engine::Mat4(1.0f), Vec3(0, 0, -0.275f)) * along);
    return m;
}

std::shared_ptr<engine::Material> flameMaterial() {
    auto look = engine::Material::unlitColor(Color::white());  // vertex colours, see-through
    look->transparent = true;
    look->doubleSided = true;
    return look;
}

void dressCar(engine::Scene& scene, GameObject& car, const art::CarModel& model, float s,
              const std::shared_ptr<const Mesh>& flame, const std::shared_ptr<engine::Material>& flameLook) {
    auto* controller = car.get<vehicle::CarController>();
    const art::CarObjects parts =
        art::buildCarObjects(scene, model, {.parent = car, .position = {0, art::kChassisHeight, 0}, .scale = {s, s, s}});
    if (!controller) return;
    auto& wheels = car.add<WheelFollower>();
    wheels.car = *controller;
    for (int i = 0; i < WheelFollower::kWheels; ++i) {
        wheels.wheels[std::size_t(i)] = parts.wheels[std::size_t(i)]->transform();
        wheels.restHubs[std::size_t(i)] = model.wheelPositions[std::size_t(i)];
    }
    GameObject& fire = scene.create("Boost flame", {.parent = *parts.root, .position = model.boostNozzle});
    auto& look = fire.add<engine::MeshRenderer>(flame, flameLook);
    look.castShadows = false;
    auto& boost = car.add<BoostFlame>();
    boost.car = *controller;
    boost.flame = fire;
}

}  // namespace

art::StadiumObjects dressSandbox(engine::Scene& scene, sandbox::SandboxMatch& match, const PlayArtOptions& o) {
    art::StadiumOptions stadium;
    stadium.pitchLength = 2 * sandbox::kPitchHalfLength;
    stadium.pitchWidth = 2 * sandbox::kPitchHalfWidth;
    stadium.time = o.time;
    stadium.homeColor = kBlue;  // blue defends the -z end
    stadium.awayColor = kOrange;
    const art::StadiumObjects built = art::buildStadium(scene, stadium);
    fitGoal(built.goalSouth);
    fitGoal(built.goalNorth);
    paintRamps(scene, built);
    addCage(scene, *built.root);

    if (GameObject* ball = match.ball.get()) art::addBallRenderer(*ball, sandbox::kBallRadius);

    auto flame = std::make_shared<const Mesh>(flameMesh());
    auto flameLook = flameMaterial();
    int blue = 0, orange = 0;
    for (const sandbox::CarSlot& slot : match.cars) {
        if (!slot.car) continue;
        int& n = slot.team == sandbox::Team::Blue ? blue : orange;
        const int* models = slot.team == sandbox::Team::Blue ? kBlueModels : kOrangeModels;
        dressCar(scene, *slot.car, art::carModel(models[n % 3], teamColor(slot.team)), o.carScale, flame, flameLook);
        ++n;
    }
    return built;
}

void dressCar(engine::Scene& scene, GameObject& car, const art::CarModel& model, float scale) {
    dressCar(scene, car, model, scale, std::make_shared<const Mesh>(flameMesh()), flameMaterial());
}

}  // namespace content::play
