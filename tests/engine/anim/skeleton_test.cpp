// Skeletons and bone clips: bones found by name, a copy's bones its own,
// bone rotations sampled the short way round, bone states driven by bool
// parameters with a cross-fade between them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/anim/test_rig.hpp"
#include "support/test_game.hpp"

using namespace engine;

namespace {

// Degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps a dot product
    // rounded slightly above 1 from making acos return NaN, which would fail any comparison.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    // The dot product is the cosine of half the angle: identity against 60 degrees gives 0.866,
    // acos gives 30, doubled 60. The largest float below 1 already comes out near 0.04 degrees.
    return glm::degrees(2 * std::acos(d));
}

TEST(Skeleton, MapsBonesByNameAndAnimatorLooksThemUp) {
    test::Game game;
    test::Rig rig = test::makeRig(game.scene());
    // No controller is given: looking up bones does not need one.
    auto& animator = rig.body->add<Animator>();
    // Relies on the enumerators running from 0 to kHumanBoneCount - 1 without a gap.
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const auto b = HumanBone(i);
        Transform* t = animator.getBoneTransform(b);
        ASSERT_NE(t, nullptr) << humanBoneName(b);
        EXPECT_EQ(t->gameObject().name(), humanBoneName(b));
        EXPECT_TRUE(t->isChildOf(rig.body->transform()));
    }

    GameObject& copy = instantiate(*rig.body);
    Transform* copiedHand = copy.get<Animator>()->getBoneTransform(HumanBone::RightHand);
    ASSERT_NE(copiedHand, nullptr);
    // A copy that kept the original's bone pointers would still return a hand, but one under the
    // original body.
    EXPECT_TRUE(copiedHand->isChildOf(copy.transform())) << "a copy's skeleton maps the copy's bones";

    // Done after the copy is made, so that the copy is taken from a whole skeleton. The lookup is
    // checked once a frame has run.
    destroy(rig.bone(HumanBone::Head).gameObject());
    game.frame();
    EXPECT_EQ(animator.getBoneTransform(HumanBone::Head), nullptr) << "a destroyed bone reads as unmapped";

    auto& bare = game.scene().create("No skeleton");
    EXPECT_EQ(bare.add<Animator>().getBoneTransform(HumanBone::Hips), nullptr);
}

TEST(BoneClip, SamplesRotationsTheShortWayAndPositions) {
    test::Game game;
    test::Rig rig = test::makeRig(game.scene());
    auto clip = std::make_shared<AnimationClip>("swing", WrapMode::Loop);
    // The first and last keys are equal, so the loop closes without a jump.
    clip->boneRotation(HumanBone::LeftUpperLeg, {{0, Vec3(-30, 0, 0)}, {0.5f, Vec3(30, 0, 0)}, {1, Vec3(-30, 0, 0)}});
    // 170 and -170 degrees are 20 apart: half way is 180, not 0.
    clip->boneRotation(HumanBone::Head, {{0, Vec3(0, 170, 0)}, {1, Vec3(0, -170, 0)}});
    // Half way, at 0.5 s, the height is (1 + 0.2) / 2 = 0.6.
    clip->bonePosition(HumanBone::Hips, {{0, Vec3(0, 1, 0)}, {1, Vec3(0, 0.2f, 0)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("swing", clip);
    rig.body->add<Animator>(controller);

    game.frame(0.25f);  // shows time 0
    EXPECT_LT(angleBetween(rig.bone(HumanBone::LeftUpperLeg).localRotation(), fromEuler({-30, 0, 0})), 0.01f);
    // Clip time is now 0.25, half way from -30 to 30, which is no rotation at all.
    game.frame(0.25f);
    EXPECT_LT(angleBetween(rig.bone(HumanBone::LeftUpperLeg).localRotation(), Quat(1, 0, 0, 0)), 0.01f);
    // Clip time 0.5: the leg is on its middle key, the head and hips half way between theirs.
    game.frame(0.25f);
    EXPECT_LT(angleBetween(rig.bone(HumanBone::LeftUpperLeg).localRotation(), fromEuler({30, 0, 0})), 0.01f);
    EXPECT_LT(angleBetween(rig.bone(HumanBone::Head).localRotation(), fromEuler({0, 180, 0})), 0.01f);
    EXPECT_NEAR(rig.bone(HumanBone::Hips).localPosition().y, 0.6f, 1e-4f);
    // The head's two keys are 10 degrees apart as quaternions, so a plain average of them would
    // have length cos 5 = 0.996, well outside this tolerance.
    EXPECT_NEAR(glm::length(rig.bone(HumanBone::Head).localRotation()), 1.0f, 1e-5f) << "written normalised";
}

TEST(BoneClip, BoolParameterSwitchesStatesWithACrossFade) {
    test::Game game;
    test::Rig rig = test::makeRig(game.scene());
    auto still = std::make_shared<AnimationClip>("idle");
    // A single key holds its pose for the whole clip.
    still->boneRotation(HumanBone::Spine, {{0, Vec3(0, 0, 0)}});
    auto bow = std::make_shared<AnimationClip>("bow");
    bow->boneRotation(HumanBone::Spine, {{0, Vec3(60, 0, 0)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->addBool("bowing");
    controller->addState("idle", still).addState("bow", bow);
    // With frames of 0.1 s the fade takes three to show: 0 degrees on the frame that switches, 30
    // on the next, 60 on the third.
    controller->addTransition("idle", "bow").when("bowing").crossFade(0.2f);
    controller->addTransition("bow", "idle").when("bowing", false);
    auto& animator = rig.body->add<Animator>(controller);
    const Transform& spine = rig.bone(HumanBone::Spine);

    game.frame(0.1f);
    animator.setBool("bowing", true);
    game.frame(0.1f);
    // The new state counts as current as soon as the transition is taken, while the pose is still
    // the old one.
    EXPECT_TRUE(animator.isInState("bow"));
    EXPECT_LT(angleBetween(spine.localRotation(), Quat(1, 0, 0, 0)), 0.01f) << "the fade starts from the old pose";
    game.frame(0.1f);
    EXPECT_NEAR(angleBetween(spine.localRotation(), Quat(1, 0, 0, 0)), 30, 1.5f) << "half way through the fade";
    game.frame(0.1f);
    EXPECT_LT(angleBetween(spine.localRotation(), fromEuler({60, 0, 0})), 0.01f);

    // The way back has no crossFade, so the first frame after the change must already show the
    // idle pose.
    animator.setBool("bowing", false);
    game.frame(0.1f);
    EXPECT_LT(angleBetween(spine.localRotation(), Quat(1, 0, 0, 0)), 0.01f) << "no fade: at once";
}

}  // namespace
