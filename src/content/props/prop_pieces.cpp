/*
 * Builds each arena prop as a small object tree under the caller's parent and hands back its
 * script, or the object itself for the hanging sign, so that the caller can tune it further. The
 * drawn parts go through one helper that hangs a mesh on a new child object with its shadow off.
 * Meshes and the pole's animation controller are function-local statics: the first prop of a kind
 * builds them and later ones share them. Positions are local to the parent, except the sign's hook
 * and the goal the arrows copy, which are in world space.
 */
#include "content/props/prop_pieces.hpp"

#include <memory>
#include <string>

#include "content/art/mesh_builder.hpp"
#include "content/props/prop_layers.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/arena/animation_set.hpp"
#include "game/arena/back_lights_effect.hpp"
#include "game/arena/chain_break.hpp"
#include "game/arena/direction_arrow_anim.hpp"
#include "game/arena/rotate_around.hpp"
#include "game/arena/scaling_object.hpp"
#include "game/arena/siren_script.hpp"
#include "game/state/game_tags.hpp"

namespace content::props {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vec3;
using MeshPtr = std::shared_ptr<const Mesh>;

// Metres. The mesh, the clips and the post's starting place all use it, so a new height keeps them
// in step: sunk, the post sits at -1.65, which puts the top of its shaft 5 cm below the pole's
// origin.
constexpr float kPoleHeight = 1.6f;

// The mesh is const once shared, so a renderer cannot alter what the others draw.
MeshPtr shared(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

GameObject& drawn(GameObject& parent, const std::string& name, const MeshPtr& mesh, std::shared_ptr<Material> material,
                  const Vec3& at = {}, const Vec3& rotation = {}) {
    GameObject& o = parent.scene().create(name, {.parent = parent, .position = at, .rotation = rotation});
    o.add<MeshRenderer>(mesh, std::move(material)).castShadows = false;
    return o;
}

MeshPtr poleMesh() {
    static const MeshPtr m = [] {
        art::MeshBuilder b;
        // Four bands of 0.4 m, each raised by half a band so that the shaft stands on y = 0: their
        // centres fall at 0.2, 0.6, 1.0 and 1.4.
        for (int i = 0; i < 4; ++i)
            b.append(Mesh::cylinder(0.16f, kPoleHeight / 4, 10),
                     art::translation({0, kPoleHeight / 8 + float(i) * kPoleHeight / 4, 0}),
                     i % 2 ? Color::hex(0x26262A) : Color::hex(0xF2C21E));
        b.append(Mesh::sphere(0.12f, 8, 6), art::translation({0, kPoleHeight, 0}), Color::hex(0xFF5A1E));
        return shared(b.build());
    }();
    return m;
}

// Down (sunk), rising on "goUp", sinking while "goBack" is set, rising again when it clears.
std::shared_ptr<const engine::AnimatorController> poleAnimation() {
    static const auto c = [] {
        // A key sets the whole local position, so x and z go to 0 too; the post must stay centred
        // on its pole.
        auto key = [](float y) { return engine::AnimValue(Vec3(0, y, 0)); };
        auto down = std::make_shared<engine::AnimationClip>("down");
        // The curve finds its target by the name "Post", which risingPole must give the child it
        // draws.
        down->curve("Post", AnimatedProperty::LocalPosition, {{0, key(-kPoleHeight - 0.05f)}});
        auto rise = std::make_shared<engine::AnimationClip>("rise");
        rise->curve("Post", AnimatedProperty::LocalPosition,
                    {{0, key(-kPoleHeight - 0.05f), engine::Ease::OutQuad}, {0.5f, key(0)}});
        auto sink = std::make_shared<engine::AnimationClip>("sink");
        sink->curve("Post", AnimatedProperty::LocalPosition,
                    {{0, key(0), engine::Ease::InQuad}, {0.7f, key(-kPoleHeight - 0.05f)}});
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->addBool("goUp");
        ctl->addBool("goBack");
        ctl->addState("down", down);
        ctl->addState("rise", rise);
        ctl->addState("sink", sink);
        // From "down", both conditions must hold: a pole told to go back before it ever rose stays
        // sunk.
        ctl->addTransition("down", "rise").when("goUp", true).when("goBack", false);
        ctl->addTransition("rise", "sink").when("goBack", true);
        // No transition leads back to "down". A sunk pole rests at the end of "sink", in the same
        // pose, and rises from there if goUp is still set when goBack clears.
        ctl->addTransition("sink", "rise").when("goBack", false).when("goUp", true);
        return ctl;
    }();
    return c;
}

std::shared_ptr<Material> glow(const Color& c) { return Material::glowing(c, 1.4f); }

}  // namespace

arena::AnimationSet& risingPole(GameObject& parent, const Vec3& at) {
    GameObject& pole = parent.scene().create("Pole", {.parent = parent, .position = at, .tag = "pole", .layer = kPropTriggerLayer});
    // Starts at the "down" clip's height, so the post is already sunk before the animator first
    // moves it.
    drawn(pole, "Post", poleMesh(), Material::lit(Color::white()), {0, -kPoleHeight - 0.05f, 0});
    // The trigger sits on the pole's own object, not on the post, so it stays in place while the
    // post moves. Raised by half its height, it reaches from the ground to 3 m.
    pole.add<engine::BoxCollider>(Vec3(3, 3, 3), Vec3(0, 1.5f, 0)).setIsTrigger(true);
    auto& animator = pole.add<engine::Animator>(poleAnimation());
    auto& set = pole.add<arena::AnimationSet>();
    set.animator = animator;
    return set;
}

GameObject& chainedSign(GameObject& parent, const Vec3& hook, float breakForce, const Color& board) {
    static const MeshPtr chain = shared(Mesh::cylinder(0.04f, 1.2f, 6).setColor(Color::hex(0x8A8F99)));
    static const MeshPtr plate = [] {
        art::MeshBuilder b;
        b.box(Vec3(0, 0, 0), Vec3(3.2f, 1.2f, 0.12f), Color::white());
        // Three dark squares at x = -1, 0 and 1. The board's front is at z = 0.06 and the squares
        // span 0.06 to 0.08, so they stand proud of it and do not flicker.
        for (int i = 0; i < 3; ++i) b.box(Vec3(-1 + float(i), 0, 0.07f), Vec3(0.6f, 0.6f, 0.02f), Color::hex(0x1E1E22), art::kFaceFront | art::kFaceBack);
        return shared(b.build());
    }();
    GameObject& sign = parent.scene().create("Chained sign", {.parent = parent});
    // Set in world space after creation, because the hook is a world point while a position given
    // to create is local. The sign's origin is the board's centre, 1.8 m under the hook.
    sign.transform().setPosition(hook - Vec3(0, 1.8f, 0));
    // The 1.2 m chain is centred 1.2 m up, so it runs from 0.6, the board's top edge, to 1.8, the
    // hook. It has no collider; only the board can be struck.
    drawn(sign, "Chain", chain, Material::lit(Color::white()), {0, 1.2f, 0});
    drawn(sign, "Board", plate, Material::lit(board));
    auto& body = sign.add<engine::RigidBody>();
    body.setMass(20);
    body.setAngularDrag(1.5f);
    sign.add<engine::BoxCollider>(Vec3(3.2f, 1.2f, 0.12f));
    auto& joint = sign.add<engine::BallJoint>();
    // In the sign's own frame, so it must equal the drop from hook to board used above, or the
    // sign would swing about a point off its chain's end.
    joint.setAnchor({0, 1.8f, 0});
    joint.setBreakForce(breakForce);
    sign.add<arena::ChainBreak>();
    return sign;
}

arena::ScalingObject& pulsingBall(GameObject& parent, const Vec3& at, float radius, const Color& color) {
    // A ball of radius 1, sized by the object's scale, so one mesh serves balls of any radius.
    static const MeshPtr ball = shared(Mesh::sphere(1, 16, 10));
    GameObject& o = drawn(parent, "Pulsing ball", ball, Material::lit(color), at);
    o.transform().setLocalScale(Vec3(radius));
    return o.add<arena::ScalingObject>();
}

arena::RotateAround& circlingBlimp(GameObject& parent, GameObject& centre, const Vec3& at, float speedMod) {
    static const MeshPtr blimp = [] {
        art::MeshBuilder b;
        b.append(Mesh::sphere(1, 18, 10), art::pose({0, 0, 0}, {0, 0, 0}, {2.4f, 2.4f, 7}), Color::hex(0xF4F0E6));
        b.box(Vec3(0, -2.7f, 0.5f), Vec3(1.2f, 0.8f, 3), Color::hex(0x2A3644));
        // Two crossed plates, one turned 90 degrees about the long axis, make the four tail fins.
        for (float r : {0.0f, 90.0f})
            b.append(Mesh::box({0.12f, 3, 1.8f}), art::pose({0, 0, -6.2f}, {0, 0, r}), Color::hex(0xE0342C));
        // The side panels lie just outside the hull's widest radius of 2.4, and only their outward
        // faces are built.
        b.box(Vec3(2.42f, 0, 0), Vec3(0.02f, 1.2f, 7), Color::hex(0xE0342C), art::kFaceRight);
        b.box(Vec3(-2.42f, 0, 0), Vec3(0.02f, 1.2f, 7), Color::hex(0xE0342C), art::kFaceLeft);
        return shared(b.build());
    }();
    // The body's length lies across the direction it faces, so it flies side-on round the centre.
    GameObject& o = parent.scene().create("Blimp", {.parent = parent, .position = at});
    // The quarter turn is on the child, leaving the parent's rotation free for the script that
    // circles the centre.
    drawn(o, "Body", blimp, Material::lit(Color::white()), {}, {0, 90, 0});
    auto& r = o.add<arena::RotateAround>();
    r.target = centre;
    r.speedMod = speedMod;
    return r;
}

arena::BackLightsEffect& blinkingLamps(GameObject& parent, const std::vector<Vec3>& points, const Color& first,
                                       const Color& second, float frequency) {
    static const MeshPtr lamp = shared(Mesh::box({0.5f, 0.3f, 0.5f}));
    GameObject& strip = parent.scene().create("Blinking lamps", {.parent = parent});
    auto& blink = strip.add<arena::BackLightsEffect>();
    blink.frequency = frequency;
    auto firstLook = glow(first), secondLook = glow(second);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Five points give lamps 0, 2 and 4 to the first group and 1 and 3 to the second; an empty
        // list leaves a strip without lamps. The script gets the point lights, not the glowing
        // boxes.
        const bool even = i % 2 == 0;
        GameObject& o = drawn(strip, "Lamp " + std::to_string(i), lamp, even ? firstLook : secondLook, points[i]);
        auto& light = o.add<engine::Light>(engine::LightType::Point);
        light.color = even ? first : second;
        light.range = 8;
        light.intensity = 0.8f;
        (even ? blink.firstLights : blink.secondLights).push_back(light);
    }
    return blink;
}

arena::SirenScript& siren(GameObject& parent, const Vec3& at) {
    static const MeshPtr lamp = shared(Mesh::sphere(0.22f, 10, 8));
    GameObject& s = parent.scene().create("Siren", {.parent = parent, .position = at});
    auto& script = s.add<arena::SirenScript>();
    // Lamps at x = -0.9, -0.3, 0.3 and 0.9, centred on the siren; the script's list holds the two
    // red ones first, then the two blue.
    for (int i = 0; i < 4; ++i)
        script.siren.push_back(drawn(s, "Lamp " + std::to_string(i), lamp,
                                     glow(i < 2 ? Color::hex(0xFF2A1E) : Color::hex(0x2A6BFF)),
                                     {-0.9f + 0.6f * float(i), 0, 0}));
    return script;
}

arena::DirectionArrowAnim& goalArrows(GameObject& parent, const engine::Transform& goal) {
    static const MeshPtr chevron = [] {
        art::MeshBuilder b;
        // Pointing along -z (into the goal from the mouth's frame), 2.4 m wide.
        const Color c = Color::white();
        // The two arms mirror each other in x and overlap at the tip, between x = -0.25 and 0.25.
        b.quad({-1.2f, 0, 0.9f}, {-0.7f, 0, 0.9f}, {0.25f, 0, -0.45f}, {-0.25f, 0, -0.45f}, c, {0, 1, 0});
        b.quad({1.2f, 0, 0.9f}, {0.7f, 0, 0.9f}, {-0.25f, 0, -0.45f}, {0.25f, 0, -0.45f}, c, {0, 1, 0});
        return shared(b.build());
    }();
    GameObject& root = parent.scene().create("Goal arrows", {.parent = parent});
    // Copies the goal's world place and turn, so the offsets below are in the goal's frame
    // whatever the parent's own transform.
    root.transform().setPosition(goal.position());
    root.transform().setRotation(goal.rotation());
    auto& anim = root.add<arena::DirectionArrowAnim>();
    auto look = Material::glowing(Color::hex(0xFFD21E), 1.2f);
    look->unlit = true;
    // Arrows at z = 12, 9 and 6, so the list runs from the farthest toward the goal. The 3 cm lift
    // keeps them from flickering against the ground.
    for (int i = 0; i < 3; ++i)
        anim.Arrows.push_back(drawn(root, "Arrow " + std::to_string(i), chevron, look, {0, 0.03f, 12.0f - 3.0f * float(i)}));
    return anim;
}

}  // namespace content::props
