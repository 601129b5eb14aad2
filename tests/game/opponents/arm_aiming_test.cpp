// Arm aiming on an animated stick figure: IKHandling's right-hand goal in the
// animator's IK pass, AimScript turning the right lower arm after the clip
// has written it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/anim/test_rig.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "game/opponents/aim_script.hpp"
#include "game/opponents/ik_handling.hpp"
#include "support/test_game.hpp"

namespace {

using engine::HumanBone;
using engine::Vec3;

// A clip that writes both right-arm bones every frame, arm out sideways.
std::shared_ptr<engine::AnimatorController> armsOutController() {
    auto clip = std::make_shared<engine::AnimationClip>("arms out", engine::WrapMode::Loop);
    // Both keys of each bone hold the same zero rotation, so the looping clip writes one constant
    // pose. A bone found in another pose in these tests was therefore moved by a script after the
    // clip.
    for (HumanBone b : {HumanBone::RightUpperArm, HumanBone::RightLowerArm})
        clip->boneRotation(b, {{0, Vec3(0, 0, 0)}, {1, Vec3(0, 0, 0)}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->addState("arms out", clip);
    return c;
}

class ArmAiming : public ::testing::Test {
protected:
    ArmAiming() : rig(test::makeRig(game.scene())) {
        animator = &rig.body->add<engine::Animator>(armsOutController());
        target = &game.scene().create("Target", {.position = {0.3f, 1.3f, 0.35f}});
    }
    Vec3 hand() { return rig.bone(HumanBone::RightHand).position(); }

    // Must stay declared before rig: members are built in declaration order, and rig's initializer
    // already calls game.scene().
    test::Game game;
    test::Rig rig;
    engine::Animator* animator = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(ArmAiming, IKHandlingPutsTheRightHandOnItsTargetByItsWeight) {
    // Read before the IK script exists, as the reference for the two later checks that the arm is
    // back in the clip's pose.
    const Vec3 posed = hand();
    auto& ik = rig.body->add<opponents::IKHandling>();
    ik.IKTarget = target->transform();
    game.frame();
    game.frame();
    EXPECT_EQ(ik.anim.get(), animator) << "taken from its own object";
    EXPECT_LT(glm::length(hand() - target->transform().position()), 1e-3f);

    target->transform().setPosition({0.25f, 1.2f, 0.4f});
    game.frame();
    EXPECT_LT(glm::length(hand() - target->transform().position()), 1e-3f) << "follows a moving target";

    ik.IKWeight = 0;
    game.frame();
    EXPECT_LT(glm::length(hand() - posed), 1e-4f) << "weight 0: the clip's pose";

    // The weight goes back to 1 first, so that the missing target alone has to explain the hand's
    // return to the clip's pose.
    ik.IKWeight = 1;
    ik.IKTarget = nullptr;
    game.expectMissingReferences();
    game.frame();
    EXPECT_LT(glm::length(hand() - posed), 1e-4f) << "no target: the clip's pose, not a reach for the origin";
}

TEST_F(ArmAiming, AimScriptTurnsTheLowerArmAfterTheClipWithItsOffset) {
    auto& aim = rig.body->add<opponents::AimScript>();
    aim.Target = target->transform();
    game.frame();
    game.frame();
    ASSERT_EQ(aim.chest.get(), &rig.bone(HumanBone::RightLowerArm)) << "the animator's right lower arm";
    const engine::Transform& forearm = rig.bone(HumanBone::RightLowerArm);
    // Still valid after Offset is set below: turning the forearm about its own origin does not
    // move that origin, and the target stays put. Both vectors in the checks have length 1, so a
    // dot product above 0.9999 means less than about 0.8 degrees between them.
    const Vec3 toTarget = glm::normalize(target->transform().position() - forearm.position());
    EXPECT_GT(glm::dot(forearm.forward(), toTarget), 0.9999f) << "faces the target although the clip wrote the bone";

    // -90 about x turns the bone's -y (where this rig's limbs would hang) onto
    // the look direction.
    aim.Offset = {-90, 0, 0};
    game.frame();
    EXPECT_GT(glm::dot(forearm.rotation() * Vec3(0, -1, 0), toTarget), 0.9999f) << "Offset in the bone's own axes";

    aim.setEnabled(false);
    game.frame();
    // The clip's zero rotation leaves the bone's x axis along the world's x axis.
    EXPECT_GT(glm::dot(forearm.rotation() * Vec3(1, 0, 0), Vec3(1, 0, 0)), 0.9999f) << "disabled: the clip's pose";
}

}  // namespace
