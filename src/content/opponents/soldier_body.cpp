/*
 * Builds a soldier from boxes: one object per bone, then anchors and rifle under the chest, then a
 * Skeleton and an Animator on the root. buildSoldier takes meshes cached per look, creates objects
 * parent first, finds the pieces again by name through soldierParts and gets the animator
 * controller from controllerFor. The first soldier built lends its bones to armPoses, which solves
 * the arm rotations for the run and aim clips. Those poses, the controllers, meshes and materials
 * live in function statics that later soldiers share.
 */
#include "content/opponents/soldier_body.hpp"

#include <array>
#include <tuple>
#include <memory>
#include <utility>
#include <vector>

#include "content/art/mesh_builder.hpp"
#include "content/opponents/soldier_clips.hpp"
#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content::opponents {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HumanBone;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using B = HumanBone;

// Joint offsets from the parent joint, metres; limbs hang along -y.
struct BoneSpec {
    HumanBone bone;
    HumanBone parent;  // the same as bone: the soldier's object
    Vec3 offset;
};
// Shared by the joint table and by the hand and boot boxes in makeMeshes. The limb boxes have
// literal sizes of their own, so a new length here needs those changed as well.
constexpr float kUpperArm = 0.30f, kLowerArm = 0.27f, kUpperLeg = 0.45f, kLowerLeg = 0.44f;
// Parents stand before their children, because buildSoldier looks each parent up in an array it
// fills while walking this table; a child listed too early would find a null pointer. Down a leg
// the heights add up to 1.0 - 0.05 - 0.45 - 0.44 = 0.06, the ankle's height above the ground.
constexpr BoneSpec kBones[] = {
    {B::Hips, B::Hips, {0, 1.0f, 0}},
    {B::Spine, B::Hips, {0, 0.10f, 0}},
    {B::Chest, B::Spine, {0, 0.20f, 0}},
    {B::Head, B::Chest, {0, 0.33f, 0}},
    {B::RightUpperArm, B::Chest, {0.25f, 0.26f, 0}},
    {B::RightLowerArm, B::RightUpperArm, {0, -kUpperArm, 0}},
    {B::RightHand, B::RightLowerArm, {0, -kLowerArm, 0}},
    {B::LeftUpperArm, B::Chest, {-0.25f, 0.26f, 0}},
    {B::LeftLowerArm, B::LeftUpperArm, {0, -kUpperArm, 0}},
    {B::LeftHand, B::LeftLowerArm, {0, -kLowerArm, 0}},
    {B::RightUpperLeg, B::Hips, {0.10f, -0.05f, 0}},
    {B::RightLowerLeg, B::RightUpperLeg, {0, -kUpperLeg, 0}},
    {B::RightFoot, B::RightLowerLeg, {0, -kLowerLeg, 0}},
    {B::LeftUpperLeg, B::Hips, {-0.10f, -0.05f, 0}},
    {B::LeftLowerLeg, B::LeftUpperLeg, {0, -kUpperLeg, 0}},
    {B::LeftFoot, B::LeftLowerLeg, {0, -kLowerLeg, 0}},
};

// The rifle: its origin at the top of the grip, the barrel along +z.
constexpr Vec3 kMuzzleAt{0, 0.02f, 0.62f};
// Both grips are in the rifle's space, so they move with it; armPoses brings the hand bones, at
// the forearms' ends, to these points.
constexpr Vec3 kRightGripAt{0, -0.06f, -0.03f};
constexpr Vec3 kLeftGripAt{0, -0.04f, 0.22f};

// Anchor poses in the chest's space.
struct AnchorSpec {
    // Also the key soldierParts searches by, so a renamed anchor must be renamed there too.
    const char* name;
    Vec3 position;
    Quat rotation;
};
std::array<AnchorSpec, 3> anchorSpecs() {
    using engine::angleAxis;
    using engine::fromEuler;
    // In the aim clip spine and chest turn 10 + 20 = 30 degrees, and the shooting anchor's yaw of
    // -30 takes that back. The walk anchor's z of -0.27 puts the rifle's origin just behind the
    // pack, whose back face is at -0.19 - 0.06 = -0.25.
    return {{
        {"walk", {0.04f, 0.14f, -0.27f}, angleAxis(-32, engine::kForward) * fromEuler({-100, 0, 0})},
        {"run", {0.02f, 0.06f, 0.24f}, angleAxis(38, engine::kForward) * fromEuler({-58, 0, 0})},
        {"shooting", {0.05f, 0.2f, 0.25f}, fromEuler({0, -kAimTorsoYaw, 0})},
    }};
}

using MeshPtr = std::shared_ptr<const engine::Mesh>;

// Indexed by HumanBone. Hands and feet stay null, as their boxes belong to the forearm and shin
// meshes.
struct BodyMeshes {
    std::array<MeshPtr, engine::kHumanBoneCount> bones;  // null: nothing drawn on that bone
    MeshPtr rifle, flash;
};

// makeMeshes calls this repeatedly on one builder, so it relies on build() leaving the builder
// empty for the next mesh.
MeshPtr finish(art::MeshBuilder& b) { return std::make_shared<const engine::Mesh>(b.build()); }

BodyMeshes makeMeshes(const SoldierLook& k) {
    BodyMeshes m;
    art::MeshBuilder b;
    // Gives a bone the boxes added since the last finish, so a bone's box calls must stand
    // directly before its on().
    auto on = [&](HumanBone bone) { m.bones[std::size_t(bone)] = finish(b); };

    b.box(Vec3(0, -0.02f, 0), {0.34f, 0.2f, 0.22f}, k.trousers);
    b.box(Vec3(0, 0.08f, 0), {0.35f, 0.05f, 0.23f}, k.vest);
    on(B::Hips);
    b.box(Vec3(0, 0.1f, 0), {0.32f, 0.22f, 0.2f}, k.uniform);
    on(B::Spine);
    b.box(Vec3(0, 0.16f, 0), {0.42f, 0.34f, 0.24f}, k.uniform);
    // Slightly wider and deeper than the torso box (0.44 by 0.27 against 0.42 by 0.24), so the
    // vest covers the uniform instead of sharing its faces.
    b.box(Vec3(0, 0.12f, 0.005f), {0.44f, 0.25f, 0.27f}, k.vest);
    b.box(Vec3(0, 0.16f, -0.19f), {0.3f, 0.3f, 0.12f}, k.vest * 0.85f);
    b.box(Vec3(0.1f, 0.07f, 0.14f), {0.1f, 0.09f, 0.03f}, k.vest * 0.8f);  // magazine pouches
    b.box(Vec3(-0.1f, 0.07f, 0.14f), {0.1f, 0.09f, 0.03f}, k.vest * 0.8f);
    on(B::Chest);
    b.box(Vec3(0, 0.03f, 0), {0.1f, 0.08f, 0.1f}, k.skin);
    b.box(Vec3(0, 0.15f, 0.01f), {0.19f, 0.21f, 0.21f}, k.skin);
    // The face ends at z 0.01 + 0.105 = 0.115 and the goggles at 0.123, so they stand out a
    // little.
    b.box(Vec3(0, 0.165f, 0.118f), {0.15f, 0.035f, 0.01f}, Color::hex(0x1a1a1a));  // goggles: the way it looks
    b.box(Vec3(0, 0.245f, -0.005f), {0.235f, 0.09f, 0.25f}, k.helmet);
    b.box(Vec3(0, 0.205f, 0.115f), {0.23f, 0.025f, 0.05f}, k.helmet);
    on(B::Head);
    for (HumanBone upper : {B::RightUpperArm, B::LeftUpperArm}) {
        b.box(Vec3(0, -0.14f, 0), {0.11f, 0.32f, 0.12f}, k.uniform);
        on(upper);
    }
    for (HumanBone lower : {B::RightLowerArm, B::LeftLowerArm}) {
        b.box(Vec3(0, -0.13f, 0), {0.09f, 0.28f, 0.1f}, k.uniform);
        b.box(Vec3(0, -kLowerArm - 0.05f, 0.005f), {0.08f, 0.1f, 0.09f}, k.gloves);  // the hand rides on the forearm
        on(lower);
    }
    for (HumanBone upper : {B::RightUpperLeg, B::LeftUpperLeg}) {
        b.box(Vec3(0, -0.21f, 0), {0.15f, 0.46f, 0.17f}, k.trousers);
        on(upper);
    }
    for (HumanBone lower : {B::RightLowerLeg, B::LeftLowerLeg}) {
        b.box(Vec3(0, -0.2f, 0), {0.12f, 0.42f, 0.13f}, k.trousers);
        b.box(Vec3(0, -0.33f, 0), {0.135f, 0.14f, 0.145f}, k.boots);
        // The knee is 0.5 above the ground and this box reaches 0.44 + 0.01 + 0.05 = 0.5 below it,
        // which sets the sole at height 0.
        b.box(Vec3(0, -kLowerLeg - 0.01f, 0.05f), {0.13f, 0.1f, 0.27f}, k.boots);  // the foot rides on the shin
        on(lower);
    }

    const Color metal = k.rifle, wood = k.rifle * 1.6f;
    b.box(Vec3(0, 0, 0.08f), {0.05f, 0.09f, 0.4f}, metal);
    // The barrel runs from 0.28, where the rifle's body ends, to 0.45 + 0.17 = 0.62, the z of
    // kMuzzleAt; change the two together.
    b.box(Vec3(0, 0.02f, 0.45f), {0.025f, 0.025f, 0.34f}, metal);
    b.box(Vec3(0, 0.065f, 0.05f), {0.03f, 0.04f, 0.12f}, metal * 1.3f);  // sight
    b.box(Vec3(0, -0.03f, -0.23f), {0.05f, 0.11f, 0.22f}, wood);
    b.box(art::pose(Vec3(0, -0.11f, 0.13f), {12, 0, 0}), {0.04f, 0.15f, 0.065f}, metal);
    b.box(art::pose(Vec3(0, -0.08f, -0.03f), {-15, 0, 0}), {0.04f, 0.1f, 0.05f}, wood);
    m.rifle = finish(b);

    // Reaches from z 0 to 0.14, so the flash grows forward out of the muzzle it hangs on.
    b.box(Vec3(0, 0, 0.07f), {0.1f, 0.1f, 0.14f}, Color::hex(0xffd75a));
    b.box(art::pose(Vec3(0, 0, 0.05f), {0, 0, 45}), {0.16f, 0.04f, 0.06f}, Color::hex(0xffb23a));
    m.flash = finish(b);
    return m;
}

// Builds a look's meshes on first use and finds them again by comparing looks. The reference holds
// until another new look is added, since the vector may then move its entries; buildSoldier is
// done with it before it returns.
const BodyMeshes& meshesFor(const SoldierLook& look) {
    static std::vector<std::pair<SoldierLook, BodyMeshes>> made;
    for (const auto& [l, m] : made)
        if (l == look) return m;
    made.emplace_back(look, makeMeshes(look));
    return made.back().second;
}

// The look's colours go into the meshes, so one white material serves all looks. A change to it
// would show on every soldier.
std::shared_ptr<engine::Material> bodyMaterial() {
    static const auto m = engine::Material::lit(Color::white());
    return m;
}

std::shared_ptr<engine::Material> flashMaterial() {
    static const auto m = engine::Material::glowing(Color::hex(0xffd060), 1.5f);
    return m;
}

// Bends each arm so its hand holds the rifle put at an anchor, and reads the
// rotations back; the body is left as it was.
SoldierArmPoses armPoses(const SoldierParts& p) {
    // Needs a mapped skeleton, the rifle, the run and shooting anchors and both grips; none is
    // checked for null. The local pose is saved first because hold() moves the rifle.
    Transform& rifle = p.rifle->transform();
    const Vec3 restPos = rifle.localPosition();
    const Quat restRot = rifle.localRotation();
    auto bone = [&](HumanBone b) -> Transform& { return *p.skeleton->bone(b); };
    const Transform& chest = bone(B::Chest);
    auto hold = [&](const Transform& anchor, SoldierArmPoses::Arm& right, SoldierArmPoses::Arm& left) {
        // Must come before the loop: the grips hang on the rifle, so this is what brings the IK
        // targets to the anchor.
        rifle.setPositionAndRotation(anchor.position(), anchor.rotation());
        for (auto [upper, lower, hand, grip, side, out] :
             {std::tuple{B::RightUpperArm, B::RightLowerArm, B::RightHand, p.rightHandGrip, 1.0f, &right},
              std::tuple{B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, p.leftHandGrip, -1.0f, &left}}) {
            // Straight arms as the starting point, so the result does not depend on a pose solved
            // before.
            bone(upper).setLocalRotation(Quat(1, 0, 0, 0));
            bone(lower).setLocalRotation(Quat(1, 0, 0, 0));
            // Elbows out and down, a little back.
            const Vec3 hint = chest.rotation() * Vec3(side, -1, -0.3f);
            // The grip must stay within the arm's reach of 0.30 + 0.27 = 0.57. At the shooting
            // anchor the left grip is about 0.49 from its shoulder, which leaves the elbow bent
            // towards the hint.
            engine::solveTwoBoneIK(bone(upper), bone(lower), bone(hand), grip->position(), 1, hint);
            *out = {bone(upper).localRotation(), bone(lower).localRotation()};
            // The result is copied out by now, and the bones return to the unrotated pose they
            // were built in.
            bone(upper).setLocalRotation(Quat(1, 0, 0, 0));
            bone(lower).setLocalRotation(Quat(1, 0, 0, 0));
        }
    };
    SoldierArmPoses poses;
    hold(*p.run, poses.runRight, poses.runLeft);
    hold(*p.shooting, poses.aimRight, poses.aimLeft);
    // Back to where buildSoldier had put it, the walk anchor.
    rifle.setLocalPosition(restPos);
    rifle.setLocalRotation(restRot);
    return poses;
}

// One controller for patrolling soldiers and one for standing ones, each made on first request.
// The arm poses come from whichever soldier is first; they fit the others because kBones, the
// anchors and the grips are the same for every look.
std::shared_ptr<const engine::AnimatorController> controllerFor(const SoldierParts& p, bool patrols) {
    static std::shared_ptr<const engine::AnimatorController> made[2];
    static std::unique_ptr<SoldierArmPoses> arms;
    if (!arms) arms = std::make_unique<SoldierArmPoses>(armPoses(p));
    auto& c = made[patrols ? 1 : 0];
    if (!c) c = makeSoldierController(*arms, patrols);
    return c;
}

// Searches depth first below the root and returns the first match, or null. With a repeated name,
// one deep in an early branch wins over one in a later branch.
GameObject* child(GameObject& root, const char* name) {
    struct Walk {
        static GameObject* find(Transform& t, std::string_view n) {
            for (Transform* c : t.children()) {
                if (c->gameObject().name() == n) return &c->gameObject();
                if (GameObject* g = find(*c, n)) return g;
            }
            return nullptr;
        }
    };
    return Walk::find(root.transform(), name);
}

}  // namespace

// A piece that is not found is left null, so callers must check or be sure the soldier came from
// buildSoldier.
SoldierParts soldierParts(GameObject& soldier) {
    SoldierParts p;
    p.animator = soldier.get<engine::Animator>();
    p.skeleton = soldier.get<engine::Skeleton>();
    p.rifle = child(soldier, "Rifle");
    auto transformOf = [](GameObject* g) { return g ? &g->transform() : nullptr; };
    p.walk = transformOf(child(soldier, "walk"));
    p.run = transformOf(child(soldier, "run"));
    p.shooting = transformOf(child(soldier, "shooting"));
    p.muzzle = child(soldier, "Muzzle");
    p.muzzleFlash = child(soldier, "MuzzleFlash");
    p.rightHandGrip = transformOf(child(soldier, "RightHandGrip"));
    p.leftHandGrip = transformOf(child(soldier, "LeftHandGrip"));
    return p;
}

GameObject& buildSoldier(engine::Scene& scene, const SoldierLook& look, const SoldierOptions& options) {
    const BodyMeshes& meshes = meshesFor(look);
    GameObject& root = scene.create(options.name, options.where);

    std::array<GameObject*, engine::kHumanBoneCount> bones{};
    for (const BoneSpec& s : kBones) {
        // The hips name themselves as parent, which stands for the soldier's root.
        GameObject& parent = s.parent == s.bone ? root : *bones[std::size_t(s.parent)];
        GameObject& bone = scene.create(engine::humanBoneName(s.bone), {.parent = parent, .position = s.offset});
        if (const MeshPtr& mesh = meshes.bones[std::size_t(s.bone)]) bone.add<engine::MeshRenderer>(mesh, bodyMaterial());
        bones[std::size_t(s.bone)] = &bone;
    }
    GameObject& chest = *bones[std::size_t(B::Chest)];
    for (const AnchorSpec& a : anchorSpecs()) {
        GameObject& anchor = scene.create(a.name, {.parent = chest, .position = a.position});
        anchor.transform().setLocalRotation(a.rotation);
    }
    GameObject& rifle = scene.create("Rifle", {.parent = chest});
    rifle.add<engine::MeshRenderer>(meshes.rifle, bodyMaterial());
    GameObject& muzzle = scene.create("Muzzle", {.parent = rifle, .position = kMuzzleAt});
    GameObject& flash = scene.create("MuzzleFlash", {.parent = muzzle, .active = false});
    auto& glow = flash.add<engine::MeshRenderer>(meshes.flash, flashMaterial());
    // The flash stands for light, so it should not darken what is around it.
    glow.castShadows = false;
    scene.create("RightHandGrip", {.parent = rifle, .position = kRightGripAt});
    scene.create("LeftHandGrip", {.parent = rifle, .position = kLeftGripAt});

    // Comes after the bones exist, as it maps them by the names given above, and before
    // controllerFor, whose first call asks the skeleton for bones.
    root.add<engine::Skeleton>().mapByName();
    // Taken before the Animator is added, so this copy is good for the rifle and anchors here;
    // callers fetch their own parts afterwards to get the animator.
    SoldierParts parts = soldierParts(root);
    // Rifle and anchor both hang on the chest, so matching the world pose once keeps them together
    // while the chest moves.
    parts.rifle->transform().setPositionAndRotation(parts.walk->position(), parts.walk->rotation());
    auto controller = controllerFor(parts, options.patrols);
    root.add<engine::Animator>(controller);
    return root;
}

}  // namespace content::opponents
