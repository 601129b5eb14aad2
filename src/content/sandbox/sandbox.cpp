/*
 * Stands up a playable car-football match in a scene: arena, goals, ball, up to three cars a side
 * and the SandboxMatch component that refers to them. The order matters in Builder::build: the
 * match comes first because the goal triggers point to it, and the goals and ball come before the
 * cars because the AI drivers are given both. buildPitch uses the same arena, goal frames and ball
 * but leaves out the match, triggers, cars, light and camera. Colliders are built either way;
 * whether anything is drawn hangs on the palette, which exists only when visuals are asked for.
 * Blue defends the -z end and orange the +z end.
 */
#include "content/sandbox/sandbox.hpp"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/arena_dimensions.hpp"
#include "content/art/mesh_builder.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/tags.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/player_car_input.hpp"

namespace sandbox {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Scene;
using engine::Vec3;

constexpr float kWall = 1;  // wall thickness
// How far a goal's net stops things behind its inner faces. A car pressing
// the light ball into a 1 m box squeezed it through (and off the world);
// from this deep the contact pushes it back into the goal.
constexpr float kNetBacking = 4;

// One material per look, made with each Builder that draws. The renderers share them by pointer,
// so they outlive the Builder.
struct Palette {
    std::shared_ptr<Material> wall = Material::translucent(Color::hex(0x9FC7E8, 0.18f));
    std::shared_ptr<Material> ramp = Material::lit(Color::hex(0x3A7F37));
    std::shared_ptr<Material> frame = Material::lit(Color::hex(0xE8E8E8));
    std::shared_ptr<Material> net = Material::translucent(Color(1, 1, 1, 0.35f));
    std::shared_ptr<Material> lines = Material::unlitColor(Color::hex(0xF4F4F0));
    // White, because the stripe colours are in the pitch mesh itself and should show unchanged.
    std::shared_ptr<Material> grass = Material::lit(Color::white());
    std::shared_ptr<Material> ball = Material::lit(Color::hex(0xF2F2F2));
    std::shared_ptr<Material> tyre = Material::lit(Color::hex(0x222222));
    std::shared_ptr<Material> blue = Material::lit(Color::hex(0x2F6FD6));
    std::shared_ptr<Material> orange = Material::lit(Color::hex(0xE8802A));
    std::shared_ptr<Material> glass = Material::lit(Color::hex(0x1B2430));
};

// Made for one call and dropped after it: what it builds belongs to the scene. Use either build()
// or pitch() on it, as both create a whole arena.
class Builder {
public:
    Builder(Scene& scene, const SandboxOptions& o) : scene_(scene), o_(o) {
        if (o.visuals) palette_ = std::make_unique<Palette>();
    }

    SandboxMatch& build();
    PitchParts pitch();

private:
    GameObject& solid(GameObject& parent, const std::string& name, const Vec3& center, const Vec3& size,
                      const std::shared_ptr<Material>& look);
    // A solid whose collider reaches kNetBacking behind its inner face (the
    // outward unit axis) and, upright, under the floor; painted as `size`.
    GameObject& backedSolid(GameObject& parent, const std::string& name, const Vec3& center, const Vec3& size,
                            const Vec3& outward, const std::shared_ptr<Material>& look);
    void arena(GameObject& root);
    void endRamp(GameObject& root, const std::string& name, float side, float end);
    GameObject& goalFrame(GameObject& root, Team defender, float side);
    void goalTrigger(GameObject& mouth, Team defender);
    GameObject& ball(const Vec3& at);
    GameObject& car(const std::string& name, Team team, const Vec3& at, float yaw);
    void paint(GameObject& obj, Mesh mesh, const std::shared_ptr<Material>& look);
    engine::Vec3 ballStart();

    Scene& scene_;
    SandboxOptions o_;
    // Null when visuals are off, so check it before reading a material from it.
    std::unique_ptr<Palette> palette_;
    // Null until build() has made the referee. goalTrigger dereferences it, so pitch(), which has
    // no match, must not call that.
    SandboxMatch* match_ = nullptr;
};

// Does nothing without a palette or without a look. Callers can therefore paint unconditionally,
// and a null look makes a solid that is felt but not seen, as with the ceiling.
void Builder::paint(GameObject& obj, Mesh mesh, const std::shared_ptr<Material>& look) {
    if (palette_ && look) obj.add<MeshRenderer>(std::move(mesh), look);
}

// Walls, floor and goal frames give the ball a lively bounce; cars do not.
engine::PhysicMaterial arenaSurface() {
    engine::PhysicMaterial m;
    m.bounciness = 0.6f;
    m.dynamicFriction = m.staticFriction = 0.5f;
    return m;
}

// Collider and picture share one size and centre, given in the parent's frame.
GameObject& Builder::solid(GameObject& parent, const std::string& name, const Vec3& center, const Vec3& size,
                           const std::shared_ptr<Material>& look) {
    GameObject& o = scene_.create(name, {.parent = parent, .position = center});
    o.add<engine::BoxCollider>(size).setMaterial(arenaSurface());
    paint(o, Mesh::box(size), look);
    return o;
}

GameObject& Builder::backedSolid(GameObject& parent, const std::string& name, const Vec3& center, const Vec3& size,
                                 const Vec3& outward, const std::shared_ptr<Material>& look) {
    GameObject& o = scene_.create(name, {.parent = parent, .position = center});
    // What the collider needs beyond the painted thickness to be kNetBacking deep. For a wall 1 m
    // thick that is 3 m; the shift of half that, 1.5 m outward, leaves the inner face exactly
    // where it is painted.
    const float extra = kNetBacking - glm::dot(glm::abs(outward), size);
    Vec3 grow = glm::abs(outward) * extra, shift = outward * (extra / 2);
    // An upright one reaches as far under the floor: a ball pressed in at the
    // foot is then pushed back out of the face it came in by, not down.
    if (outward.y == 0) {
        // Four metres more in height, moved down by two: the top stays level and the foot goes 4 m
        // deeper. The goal's roof, whose outward axis is y, skips this.
        grow.y += kNetBacking;
        shift.y -= kNetBacking / 2;
    }
    o.add<engine::BoxCollider>(size + grow, shift).setMaterial(arenaSurface());
    paint(o, Mesh::box(size), look);
    return o;
}

void Builder::endRamp(GameObject& root, const std::string& name, float side, float end) {
    // A wedge from the post to the corner: the ramp's slope across, and
    // beside the mouth a slope down along the wall to the floor at the post.
    // Its top sits a hull margin under the true surface so that the margin
    // Bullet adds brings it level, with no lip at the foot.
    const float run = art::arena::kRampEndRun, h = art::arena::kRampHeight, r = art::arena::kRampWidth;
    // side and end are -1 or 1 and mirror one shape into the four places. Along x the ramp starts
    // at the goal post (mouth), reaches full height kRampEndRun further on (top) and ends at the
    // side wall (corner).
    const float mouth = side * kGoalWidth / 2, top = side * (kGoalWidth / 2 + run), corner = side * kPitchHalfWidth;
    const float wall = end * kPitchHalfLength, foot = end * (kPitchHalfLength - r);
    const float flush = -0.04f, under = -kWall;
    // The corners of the hull; being convex, it does not depend on their order. At the post the
    // upper points are at floor level, so the ramp fades out there instead of ending in a step.
    // The lower points lie a wall's thickness under the floor, which gives the hull body even at
    // its thin foot.
    std::vector<Vec3> points{{corner, h + flush, wall}, {corner, flush, foot}, {corner, under, wall}, {corner, under, foot},
                             {top, h + flush, wall},    {mouth, flush, wall},  {mouth, flush, foot},  {mouth, under, wall},
                             {mouth, under, foot}};
    GameObject& o = scene_.create(name, {.parent = root});
    o.add<engine::ConvexHullCollider>(std::move(points)).setMaterial(arenaSurface());
    // The collider is complete by now; the rest is only the picture, drawn at the true heights
    // without the margin.
    if (!palette_) return;
    art::MeshBuilder b;
    const Vec3 high(top, h, wall), post(mouth, 0, wall), postFoot(mouth, 0, foot);
    // The last argument points out of the slope: the surface climbs h over a run of r toward the
    // wall, so (0, r, -end * h) is square to it and faces up and into the pitch. The triangle's
    // vector is made the same way from run and h.
    b.quad(postFoot, {corner, 0, foot}, {corner, h, wall}, high, Color::white(), {0, r, -end * h});  // the slope
    b.triangle(high, postFoot, post, Color::white(), {-side * h, run, 0});                            // down to the post
    paint(o, b.build(), palette_->ramp);
}

// Builds what both entry points share, apart from the goals: floor, markings, walls, ramps,
// corners and ceiling. The pitch is centred on the origin with its length along z.
void Builder::arena(GameObject& root) {
    const float hw = kPitchHalfWidth, hl = kPitchHalfLength, h = kCeiling;
    // One flat box under everything: the wheels' probe answers it in closed form.
    const float groundHalfX = hw + 2 * kWall, groundHalfZ = hl + kGoalDepth + 2 * kWall;
    GameObject& ground = scene_.create("Ground", {.parent = root});
    // Half its thickness below zero, so its top face is the floor at y = 0. It reaches past the
    // goal line by the goal's depth and more, so the goals have the same floor.
    GameObject& slab = scene_.create("Ground slab", {.parent = ground, .position = {0, -kWall / 2, 0}});
    slab.add<engine::BoxCollider>(Vec3(2 * groundHalfX, kWall, 2 * groundHalfZ)).setMaterial(arenaSurface());
    if (palette_) {
        Mesh pitch;
        const int stripes = 12;
        // The stripes also cover the goals' floors. An even number of them puts a stripe's edge on
        // the halfway line.
        const float len = 2 * (hl + kGoalDepth + kWall) / stripes;
        for (int i = 0; i < stripes; ++i) {
            const float z = -(hl + kGoalDepth + kWall) + len * (float(i) + 0.5f);
            const Color c = i % 2 ? Color::hex(0x3E8E3A) : Color::hex(0x46A043);
            pitch.append(Mesh::plane(2 * hw + 2 * kWall, len).setColor(c),
                         glm::translate(engine::Mat4(1.0f), Vec3(0, 0, z)));
        }
        paint(ground, std::move(pitch), palette_->grass);

        Mesh marks;
        // The lines lie 1 cm above the grass, as two surfaces at the same height would flicker.
        const float w = 0.15f, y = 0.01f;
        // Takes a centre on the floor and a size in x and z; the size's y is ignored.
        auto strip = [&](Vec3 center, Vec3 size) {
            marks.append(Mesh::plane(size.x, size.z), glm::translate(engine::Mat4(1.0f), center + Vec3(0, y, 0)));
        };
        strip({0, 0, 0}, {2 * hw, 0, w});                    // halfway line
        strip({-hw + w / 2, 0, 0}, {w, 0, 2 * hl});          // touch lines
        strip({hw - w / 2, 0, 0}, {w, 0, 2 * hl});
        for (float s : {-1.0f, 1.0f}) {
            strip({0, 0, s * (hl - w / 2)}, {2 * hw, 0, w});  // goal lines
            strip({0, 0, s * (hl - 6)}, {2 * 9.0f, 0, w});    // goal area
            strip({-9, 0, s * (hl - 3)}, {w, 0, 6});
            strip({9, 0, s * (hl - 3)}, {w, 0, 6});
        }
        const int segments = 48;  // centre circle, 6 m across
        for (int i = 0; i < segments; ++i) {
            // The dashes sit on a radius of 3 m, about 0.39 m apart along the arc. At 0.42 m long
            // they overlap a little and close the ring. Turning each by the same angle that places
            // it lays its length along the circle.
            const float a = 6.2831853f * float(i) / segments;
            const Vec3 c(3 * std::sin(a), y, 3 * std::cos(a));
            marks.append(Mesh::plane(0.42f, w), glm::translate(engine::Mat4(1.0f), c) *
                                                    glm::rotate(engine::Mat4(1.0f), a, Vec3(0, 1, 0)));
        }
        GameObject& lines = scene_.create("Pitch lines", {.parent = root});
        paint(lines, std::move(marks), palette_->lines);
    }

    const std::shared_ptr<Material> wallLook = palette_ ? palette_->wall : nullptr;
    // Walls stand outside the pitch: the centre is half a thickness beyond the edge, so the inner
    // face is exactly on it. The extra length at both ends closes the joint with the end walls.
    solid(root, "Wall left", {-hw - kWall / 2, h / 2, 0}, {kWall, h, 2 * hl + 2 * kWall}, wallLook);
    solid(root, "Wall right", {hw + kWall / 2, h / 2, 0}, {kWall, h, 2 * hl + 2 * kWall}, wallLook);
    // Width of the end wall on each side of the goal. Two such pieces and one above the mouth
    // leave the opening free.
    const float segment = hw - kGoalWidth / 2;
    for (float s : {-1.0f, 1.0f}) {
        const float z = s * (hl + kWall / 2);
        const std::string end = s < 0 ? " (blue end)" : " (orange end)";
        solid(root, "Wall" + end + " left", {-(kGoalWidth / 2 + segment / 2), h / 2, z}, {segment, h, kWall}, wallLook);
        solid(root, "Wall" + end + " right", {kGoalWidth / 2 + segment / 2, h / 2, z}, {segment, h, kWall}, wallLook);
        solid(root, "Wall" + end + " above goal", {0, (kGoalHeight + h) / 2, z}, {kGoalWidth, h - kGoalHeight, kWall},
              wallLook);
    }
    // Ramps along the foot of the walls roll a ball lying against a wall
    // back into play (the goal mouths are left open).
    const float rampWidth = art::arena::kRampWidth, rampHeight = art::arena::kRampHeight;
    // The ramp's top face is the long side of a right triangle kRampWidth wide and kRampHeight
    // high: this is its angle and the next value its length.
    const float slope = std::atan2(rampHeight, rampWidth);
    const float rampLength = std::sqrt(rampWidth * rampWidth + rampHeight * rampHeight);
    for (float s : {-1.0f, 1.0f}) {
        // A slab along the side wall, tilted so its top runs from the floor up the wall.
        const Vec3 mid(s * (hw - rampWidth / 2), rampHeight / 2, 0);
        // Unit vector out of the ramp's face, up and toward the middle of the pitch.
        const Vec3 normal(-s * std::sin(slope), std::cos(slope), 0);
        const Vec3 size(rampLength, kWall, 2 * hl);
        // mid lies on the face, so the slab's centre goes half a thickness back along the normal
        // to bring its top onto the slope. The factor 57.29578 turns radians into the degrees that
        // rotations are given in.
        GameObject& slab = scene_.create(s < 0 ? "Ramp left" : "Ramp right",
                                         {.parent = root, .position = mid - normal * (kWall / 2),
                                          .rotation = {0, 0, s * slope * 57.29578f}});
        slab.add<engine::BoxCollider>(size).setMaterial(arenaSurface());
        paint(slab, Mesh::box(size), palette_ ? palette_->ramp : nullptr);
        // Here s stands for an end of the pitch instead of a side wall, so the two loops together
        // make four end ramps, two for each goal line.
        for (float side : {-1.0f, 1.0f})
            endRamp(root, std::string("Ramp") + (s < 0 ? " (blue end)" : " (orange end)") + (side < 0 ? " left" : " right"),
                    side, s);
    }

    // The corners are cut off at 45 degrees, so a ball cannot be trapped in one.
    const float cut = kCornerCut;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 out = glm::normalize(Vec3(sx, 0, sz));
            // The middle of the cut, halfway between the points where it meets the two walls. The
            // box is then moved outward by half its thickness so that its inner face lies on the
            // cut.
            const Vec3 mid(sx * (hw - cut / 2), h / 2, sz * (hl - cut / 2));
            // The box is thin in x and long in z. For the corner at +x, +z this gives atan2(1, -1)
            // = 135 degrees, which turns its long side across the corner and its thickness along
            // the diagonal.
            const float yaw = std::atan2(sx, -sz) * 57.29578f;  // the face runs across the corner
            GameObject& o = scene_.create("Corner", {.parent = root, .position = mid + out * (kWall / 2),
                                                     .rotation = {0, yaw, 0}});
            // The cut takes the same length off both walls, so the face is that length times the
            // square root of two; the extra wall thickness lets its ends run into the walls.
            const Vec3 size(kWall, h, cut * 1.41421356f + kWall);
            o.add<engine::BoxCollider>(size).setMaterial(arenaSurface());
            paint(o, Mesh::box(size), wallLook);
        }

    // The roof keeps lofted balls in play; it is not drawn, so a camera can look from above.
    solid(root, "Ceiling", {0, h + kWall / 2, 0}, {2 * hw + 2 * kWall, kWall, 2 * hl + 2 * kWall}, nullptr);
}

// Builds one goal and returns its mouth, an object with no collider of its own whose frame the
// net, the trigger and the AI drivers' goal references use. The half turn at the orange end lets
// both goals be built from the same local numbers.
GameObject& Builder::goalFrame(GameObject& root, Team defender, float s) {
    const float hl = kPitchHalfLength;
    const std::string name = std::string(defender == Team::Blue ? "Blue" : "Orange") + " goal";
    // The mouth: on the goal line, facing into the pitch (what the drivers aim at).
    GameObject& mouth = scene_.create(name, {.parent = root, .position = {0, 0, s * hl},
                                             .rotation = {0, s < 0 ? 0.0f : 180.0f, 0}});
    const std::shared_ptr<Material> net = palette_ ? palette_->net : nullptr;
    const std::shared_ptr<Material> frame = palette_ ? palette_->frame : nullptr;
    // Sides and roof run from the goal line to the outer face of the back wall, leaving no gap at
    // the rear edges.
    const float depth = kGoalDepth + kWall;
    // Children are placed in the mouth's frame: +z points into the pitch, so the net is at -z.
    backedSolid(mouth, "Back", {0, kGoalHeight / 2, -(kGoalDepth + kWall / 2)}, {kGoalWidth + 2 * kWall, kGoalHeight, kWall},
                {0, 0, -1}, net);
    backedSolid(mouth, "Side left", {-(kGoalWidth / 2 + kWall / 2), kGoalHeight / 2, -depth / 2},
                {kWall, kGoalHeight, depth}, {-1, 0, 0}, frame);
    backedSolid(mouth, "Side right", {kGoalWidth / 2 + kWall / 2, kGoalHeight / 2, -depth / 2},
                {kWall, kGoalHeight, depth}, {1, 0, 0}, frame);
    backedSolid(mouth, "Roof", {0, kGoalHeight + kWall / 2, -depth / 2}, {kGoalWidth + 2 * kWall, kWall, depth},
                {0, 1, 0}, net);
    return mouth;
}

// Needs match_ to be set. The GoalTrigger goes on the same object as the volume's collider;
// defender is the team whose goal this is.
void Builder::goalTrigger(GameObject& mouth, Team defender) {
    auto& t = addGoalVolume(mouth, mouth.name() + " trigger").gameObject().add<GoalTrigger>();
    t.match = *match_;
    t.defender = defender;
}

engine::Vec3 Builder::ballStart() {
    if (!o_.randomBall) return {0, kBallRadius, 0};
    // A small seeded generator: the same place for the same seed everywhere.
    std::uint32_t x = o_.seed * 2654435761u + 12345u;
    // A xorshift step. Using the upper 24 bits keeps the division exact in a float, so the result
    // is at least 0 and always below 1.
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return float(x >> 8) / float(1u << 24);
    };
    // The first draw is thrown away. Draws come in a fixed order, so adding or removing one moves
    // the ball for a given seed.
    next();
    // Up the pitch from blue's kick-off spot, clear of the side walls: a shooting drill.
    const float px = (next() * 2 - 1) * (kPitchHalfWidth - 6);
    // Runs from 6 m on blue's side of the halfway line to 8 m short of orange's goal line: -6 plus
    // at most the half length less 2.
    const float pz = -6 + next() * (kPitchHalfLength - 2);
    return {px, kBallRadius, pz};
}

GameObject& Builder::ball(const Vec3& at) {
    GameObject& b = scene_.create("Ball", {.parent = nullptr, .position = at, .tag = "Item"});
    auto& rb = b.add<engine::RigidBody>();
    rb.setMass(1);
    rb.setDrag(0.2f);
    rb.setAngularDrag(0.3f);
    // The ball is small and fast, and could otherwise pass through a wall between two physics
    // steps.
    rb.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    rb.setMaxAngularVelocity(50);
    auto& sphere = b.add<engine::SphereCollider>(kBallRadius);
    engine::PhysicMaterial m;
    // Averaged: 0.6 off the walls and floor, about 0.3 off a car.
    m.bounciness = 0.6f;
    m.dynamicFriction = m.staticFriction = 0.4f;
    sphere.setMaterial(m);
    paint(b, Mesh::sphere(kBallRadius, 20, 14), palette_ ? palette_->ball : nullptr);
    return b;
}

// The controller is set up with or without visuals; the shell, cabin and wheels are pictures
// without colliders. Tags and drivers are left to build(), which knows the car's part in the
// match.
GameObject& Builder::car(const std::string& name, Team team, const Vec3& at, float yaw) {
    GameObject& c = scene_.create(name, {.parent = nullptr, .position = at, .rotation = {0, yaw, 0}});
    vehicle::CarTuning tuning;
    auto& ctl = vehicle::CarController::addTo(c, tuning);
    if (palette_) {
        const auto& paintJob = team == Team::Blue ? palette_->blue : palette_->orange;
        Mesh body = Mesh::box(tuning.chassisSize);
        GameObject& shell = scene_.create("Body", {.parent = c, .position = tuning.chassisCenter});
        paint(shell, std::move(body), paintJob);
        // Raised by half the chassis height plus 0.2, half the cabin's own height, so the cabin
        // rests on the roof; it also sits 0.3 m toward the rear.
        GameObject& cabin = scene_.create("Cabin", {.parent = c,
                                                    .position = tuning.chassisCenter +
                                                                Vec3(0, tuning.chassisSize.y * 0.5f + 0.2f, -0.3f)});
        paint(cabin, Mesh::box({tuning.chassisSize.x * 0.8f, 0.4f, tuning.chassisSize.z * 0.45f}), palette_->glass);
        Mesh wheel;
        // A cylinder stands along y; a quarter turn about z lays its axle across the car.
        wheel.append(Mesh::cylinder(tuning.wheelRadius, 0.3f, 16),
                     glm::rotate(engine::Mat4(1.0f), 1.5707963f, Vec3(0, 0, 1)));
        auto shared = std::make_shared<const Mesh>(std::move(wheel));
        // Four names, so kWheelCount must not be more than four.
        const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
        for (int i = 0; i < vehicle::CarController::kWheelCount; ++i) {
            GameObject& w = scene_.create(names[i], {.parent = c});
            // Added directly instead of through paint, which takes a mesh by value: this way the
            // four wheels share one.
            w.add<MeshRenderer>(shared, palette_->tyre);
            // The wheels are created at the car's origin; the controller gets their transforms in
            // index order.
            ctl.wheelVisuals[std::size_t(i)] = w.transform();
        }
    }
    return c;
}

// Builds the whole match and returns its component, which lives on the "Referee" object in the
// scene.
SandboxMatch& Builder::build() {
    GameObject& root = scene_.create("Arena");
    GameObject& referee = scene_.create("Referee");
    match_ = &referee.add<SandboxMatch>();
    match_->kickoffDelay = o_.kickoffDelay;
    // The bounds take in both goals as well as the pitch, so a ball in the net is still inside
    // them.
    match_->arenaMin = {-kPitchHalfWidth, 0, -(kPitchHalfLength + kGoalDepth)};
    match_->arenaMax = {kPitchHalfWidth, kCeiling, kPitchHalfLength + kGoalDepth};
    arena(root);
    GameObject& blue = goalFrame(root, Team::Blue, -1);
    goalTrigger(blue, Team::Blue);
    GameObject& orange = goalFrame(root, Team::Orange, 1);
    goalTrigger(orange, Team::Orange);
    match_->blueGoal = blue.transform();
    match_->orangeGoal = orange.transform();

    GameObject& b = ball(ballStart());
    match_->ball = b;
    // Read back from the ball, so with randomBall on, the kick-off place is the drawn one and not
    // the centre spot.
    match_->ballKickoff = b.transform().position();

    vehicle::PitchView pitch;
    pitch.halfSize = {kPitchHalfWidth, kPitchHalfLength};
    pitch.cornerCut = kCornerCut;
    // Kick-off places per team, in blue's frame (mirrored for orange).
    const Vec3 places[] = {{0, 0, -10}, {-7, 0, -22}, {7, 0, -18}};
    for (Team team : {Team::Blue, Team::Orange}) {
        // There are three places below a team can start from, so a higher count is cut to 3 and a
        // negative one to 0.
        const int count = std::clamp(team == Team::Blue ? o_.blueCars : o_.orangeCars, 0, 3);
        const float s = team == Team::Blue ? 1.0f : -1.0f;
        for (int i = 0; i < count; ++i) {
            // Only blue's first car can be the player's; with no blue cars there is none, even if
            // withPlayer is set.
            const bool isPlayer = team == Team::Blue && i == 0 && o_.withPlayer;
            // For orange, x and z change sign, which is a half turn about the centre spot: (-7,
            // -22) becomes (7, 22). With the yaw of 180 degrees both teams face the middle.
            const Vec3 at = places[i] * Vec3(s, 1, s);
            const float yaw = team == Team::Blue ? 0.0f : 180.0f;
            std::string name = isPlayer ? "Player car" : std::string(toString(team)) + " car " + std::to_string(i + 1);
            GameObject& c = car(name, team, at, yaw);
            // The player's team-mates keep their default tag; only the player's car and orange's
            // cars are marked.
            if (isPlayer) {
                c.setTag("Player");
                match_->player = c;
            } else if (team == Team::Orange) {
                c.setTag("Enemy");
            }
            // The place and heading are stored with the car, beside the team, as its kick-off
            // position.
            match_->cars.push_back({c, team, at, yaw});
            // On autopilot the car stays the match's player and keeps its tag, but gets an AI
            // driver like the rest. A car never gets both kinds of driver.
            if (isPlayer && !o_.playerAutopilot) {
                c.add<vehicle::PlayerCarInput>();
                continue;
            }
            auto& ai = c.add<vehicle::AICarController>();
            ai.ball = b;
            ai.attackGoal = team == Team::Blue ? *match_->orangeGoal : *match_->blueGoal;
            ai.defendGoal = team == Team::Blue ? *match_->blueGoal : *match_->orangeGoal;
            ai.goalWidth = kGoalWidth;
            ai.pitch = pitch;
            ai.difficulty = o_.difficulty;
            // Blue's drivers count from 0 and orange's from 3, so the six possible cars get
            // different seeds, while the same options give the same ones again. The arithmetic is
            // unsigned and may wrap.
            ai.seed = o_.seed * 7919u + std::uint32_t(team == Team::Blue ? i : 3 + i) * 104729u + 1u;
            // A team's second car holds back; the player's own team-mates go forward.
            const bool humanTeam = team == Team::Blue && o_.withPlayer && !o_.playerAutopilot;
            // In a team of three with a human, car 2 attacks and car 3 defends; in other teams of
            // three it is the other way round. The first car always attacks, so a team of one has
            // no defender.
            ai.role = (i == 1 && !humanTeam) || (i == 2 && humanTeam) ? vehicle::DriverRole::Defender
                                                                      : vehicle::DriverRole::Attacker;
        }
    }

    // Without visuals the scene gets neither light nor camera.
    if (palette_) {
        GameObject& sun = scene_.create("Sun", {.parent = nullptr, .position = {0, 20, 0}, .rotation = {50, -30, 0}});
        sun.add<engine::Light>(engine::LightType::Directional);
        GameObject& cam = scene_.create("Main Camera", {.parent = nullptr, .position = {0, 8, -40}, .tag = "MainCamera"});
        cam.add<engine::Camera>();
        auto& chase = cam.add<vehicle::CarCamera>();
        // Without a player the camera follows the first car in the list, a blue one if there is
        // any; with no cars the target stays unset.
        if (!match_->cars.empty()) chase.target = match_->player ? *match_->player : *match_->cars.front().car;
        chase.ball = b;
    }
    return *match_;
}

// The ball is at the centre spot here, whatever randomBall says. The parts are plain pointers to
// objects the scene holds, so they must not be used after those are gone.
PitchParts Builder::pitch() {
    GameObject& root = scene_.create("Arena");
    arena(root);
    PitchParts parts;
    parts.root = &root;
    parts.blueGoal = &goalFrame(root, Team::Blue, -1).transform();
    parts.orangeGoal = &goalFrame(root, Team::Orange, 1).transform();
    parts.ball = &ball({0, kBallRadius, 0});
    return parts;
}

}  // namespace

PitchParts buildPitch(engine::Scene& scene, bool visuals) {
    SandboxOptions o;
    o.visuals = visuals;
    return Builder(scene, o).pitch();
}

// The volume starts one ball diameter behind the goal line and ends at the net's inner face. A
// ball first touches it with its centre one radius behind the line, which is when the whole ball
// has crossed. The mouth must have +z toward the pitch, and the goal must be deeper than a ball's
// diameter.
engine::BoxCollider& addGoalVolume(engine::GameObject& mouth, const std::string& name) {
    const float triggerDepth = kGoalDepth - 2 * kBallRadius;
    auto& trigger = mouth.scene().create(name, {.parent = mouth,
                                                .position = {0, kGoalHeight / 2, -(2 * kBallRadius + triggerDepth / 2)}});
    auto& box = trigger.add<engine::BoxCollider>(Vec3(kGoalWidth, kGoalHeight, triggerDepth));
    box.setIsTrigger(true);
    return box;
}

// The match is exact, so "1V1" or an empty string gives nullopt. Options other than the car counts
// keep their defaults.
std::optional<SandboxOptions> SandboxOptions::forFormat(std::string_view format) {
    SandboxOptions o;
    if (format == "1v1") o.blueCars = o.orangeCars = 1;
    else if (format == "2v2") o.blueCars = o.orangeCars = 2;
    else if (format == "3v3") o.blueCars = o.orangeCars = 3;
    else return std::nullopt;
    return o;
}

// The tags are added before building, since the ball and cars are tagged as they are made.
SandboxMatch& buildSandbox(engine::Scene& scene, const SandboxOptions& options) {
    // The sandbox stands without the game, so it brings the tags it sets.
    engine::Tags::add({"Player", "Enemy", "Item"});
    return Builder(scene, options).build();
}

}  // namespace sandbox
