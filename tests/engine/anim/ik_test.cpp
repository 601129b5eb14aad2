// Two-bone IK: the solver on its own (reachable, out of reach, weights) and
// the Animator's IK pass (goals from onAnimatorIK, reset every pass, the
// after-animation event seeing the final pose).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/test_rig.hpp"
#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"
#include "support/test_game.hpp"

using namespace engine;

namespace {

// Bone lengths of the test rig's arm. The hand can get no farther from the shoulder than 0.3 +
// 0.25 = 0.55 and no nearer than 0.3 - 0.25 = 0.05; the goals below are chosen against these two
// bounds.
constexpr float kUpper = 0.3f, kLower = 0.25f;

class RightArm : public ::testing::Test {
protected:
    // Builds the rig in the scene of `game`, so `game` has to be constructed first.
    RightArm() : rig(test::makeRig(game.scene())) {}
    Transform& upper() { return rig.bone(HumanBone::RightUpperArm); }
    Transform& lower() { return rig.bone(HumanBone::RightLowerArm); }
    Transform& hand() { return rig.bone(HumanBone::RightHand); }
    void solve(const Vec3& goal, float weight) {
        // A goal for the hand leaves the elbow free to swing round the line from shoulder to hand.
        // The tests pass the same last vector each time and check the hand, the shoulder and the
        // bone lengths, not which way the elbow points.
        solveTwoBoneIK(upper(), lower(), hand(), goal, weight, {0, -1, -1});
    }
    // A solver may only turn the joints. One that reached its goal by moving the elbow or hand off
    // its bone would pass the distance checks and fail here.
    void expectLengthsKept() {
        EXPECT_NEAR(glm::length(lower().position() - upper().position()), kUpper, 1e-4f);
        EXPECT_NEAR(glm::length(hand().position() - lower().position()), kLower, 1e-4f);
    }

    // Must stay declared before `rig`: members are built in this order and destroyed in reverse.
    test::Game game;
    test::Rig rig;
};

TEST_F(RightArm, ReachesGoalsWithinReach) {
    const Vec3 shoulder = upper().position();
    struct Case {
        const char* what;
        Vec3 offset;  // from the shoulder
    };
    // The offsets are between 0.063 ("close to the shoulder") and 0.532 ("almost at full stretch")
    // long, so all lie inside the 0.05 to 0.55 the arm can reach. A new case has to keep to that
    // range.
    const Case cases[] = {
        {"straight arm out, pulled in", {0.4f, 0, 0}},
        {"in front", {0, 0, 0.45f}},
        {"above", {0.1f, 0.4f, 0.1f}},
        {"across the body", {-0.3f, -0.1f, 0.2f}},
        {"almost at full stretch", {0.2f, -0.2f, 0.45f}},
        {"close to the shoulder", {0.02f, 0, 0.06f}},
    };
    // The arm is not put back between cases: each solve starts from the pose the one before it
    // left, so the result must not depend on a fresh bind pose.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        solve(shoulder + c.offset, 1);
        EXPECT_LT(glm::length(hand().position() - (shoulder + c.offset)), 1e-3f);
        expectLengthsKept();
        EXPECT_LT(glm::length(upper().position() - shoulder), 1e-6f) << "the shoulder stays";
    }
}

TEST_F(RightArm, StretchesStraightTowardAGoalOutOfReach) {
    const Vec3 shoulder = upper().position();
    // About 2.08 from the shoulder, nearly four times the arm's full length.
    const Vec3 goal = shoulder + Vec3(0.5f, 0.3f, 2.0f);
    solve(goal, 1);
    const Vec3 dir = glm::normalize(goal - shoulder);
    // The hand must end 0.55 along the line to the goal. The elbow is checked as well, on the same
    // line to within about 0.8 degrees.
    EXPECT_LT(glm::length(hand().position() - (shoulder + dir * (kUpper + kLower))), 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(lower().position() - shoulder), dir), 0.9999f) << "straight";
    expectLengthsKept();
}

TEST_F(RightArm, WeightBlendsFromThePose) {
    // Taken before the first solve, as copies, because the accessors return the live bones.
    const Quat upperPose = upper().localRotation(), lowerPose = lower().localRotation();
    const Vec3 handPose = hand().position();
    const Vec3 goal = upper().position() + Vec3(0, -0.1f, 0.4f);
    solve(goal, 0);
    // Compared exactly, without a tolerance: at weight 0 not even a rounding error may be written.
    EXPECT_EQ(upper().localRotation(), upperPose) << "weight 0 leaves the pose untouched";
    EXPECT_EQ(lower().localRotation(), lowerPose);

    // Starts from the untouched pose, which the weight 0 solve has just been shown to keep.
    solve(goal, 0.5f);
    const float half = glm::length(hand().position() - goal);
    // The hand must be clearly under way, at least 0.02 from the goal and at least 0.02 nearer to
    // it than before. Half the weight is not required to cover exactly half the distance.
    EXPECT_GT(half, 0.02f);
    EXPECT_LT(half, glm::length(handPose - goal) - 0.02f);
    expectLengthsKept();
}

TEST(FromToRotation, TurnsOneDirectionOntoAnotherIncludingOpposites) {
    // The inputs need not be unit vectors. The second pair is already aligned, and the last three
    // are opposites, where the cross product is zero and gives no axis to turn about.
    const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 0, 2}}, {{0, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -3}},
                             {{1, 0, 0}, {-1, 0, 0}}, {{0.3f, -0.2f, 0.9f}, {-0.3f, 0.2f, -0.9f}}};
    for (const auto& [from, to] : pairs) {
        const Quat q = fromToRotation(from, to);
        // Checked first because a degenerate axis would show up as a zero or NaN quaternion.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(q * glm::normalize(from), glm::normalize(to)), 0.99999f)
            << from.x << "," << from.y << "," << from.z << " -> " << to.x << "," << to.y << "," << to.z;
    }
}

// Reaches for `goal` in each IK pass while `reach` is on.
class Reacher : public Script {
public:
    Vec3 goal{0};
    bool reach = true;
    int passes = 0;
    void onAnimatorIK(int layer) override {
        EXPECT_EQ(layer, 0);
        ++passes;
        auto* a = gameObject().get<Animator>();
        // Holds on later passes too, although the pass before set this weight to 1, so a script
        // has to set its goal again in each pass.
        EXPECT_EQ(a->getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f) << "weights start each pass at 0";
        if (!reach) return;
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
        a->setIKPosition(AvatarIKGoal::RightHand, goal);
    }
};

TEST_F(RightArm, AnimatorRunsTheIKPassAfterTheClipAndBeforeItsAfterAnimateEvent) {
    // The clip writes both arm bones every frame and so wipes out the last IK result. The later
    // checks against `held` depend on that.
    auto hold = std::make_shared<AnimationClip>("hold", WrapMode::Loop);
    hold->boneRotation(HumanBone::RightUpperArm, {{0, Vec3(0, 0, 0)}, {1, Vec3(0, 0, 0)}});
    hold->boneRotation(HumanBone::RightLowerArm, {{0, Vec3(0, 0, 0)}, {1, Vec3(0, 0, 0)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("hold", hold);
    auto& animator = rig.body->add<Animator>(controller);
    auto& reacher = rig.body->add<Reacher>();
    reacher.goal = upper().position() + Vec3(0.1f, -0.2f, 0.3f);
    // Measured before any frame has run; it can stand for the clip's pose because the clip holds
    // zero rotations, as the rig does at the start.
    const Vec3 held = hand().position();

    std::vector<Vec3> seen;
    struct Watcher : Script {
        // Both pointers are filled in after add(), so they are read only in look(), once frames
        // run. `seen` is a local that dies before the fixture's game: run no frame after it is
        // gone.
        std::vector<Vec3>* seen;
        Transform* hand;
        void start() override { gameObject().get<Animator>()->onAfterAnimate.subscribe(*this, &Watcher::look); }
        void look() { seen->push_back(hand->position()); }
    };
    auto& watcher = rig.body->add<Watcher>();
    watcher.seen = &seen;
    watcher.hand = &hand();

    game.frame();
    game.frame();
    // Kept loose on purpose of counting: over the two frames at least one pass and one event must
    // have come, not an exact number.
    EXPECT_GE(reacher.passes, 1);
    ASSERT_FALSE(seen.empty());
    // An event raised before the IK pass would have recorded the clip's pose here.
    EXPECT_LT(glm::length(seen.back() - reacher.goal), 1e-3f) << "the listener sees the solved pose";
    EXPECT_LT(glm::length(hand().position() - reacher.goal), 1e-3f);

    reacher.reach = false;
    game.frame();
    EXPECT_LT(glm::length(hand().position() - held), 1e-4f) << "no goal this pass: the clip's pose";

    // Reaching is switched on again so that being disabled is the only reason left for the arm to
    // stay in the clip's pose.
    reacher.reach = true;
    reacher.setEnabled(false);
    const int passes = reacher.passes;
    game.frame();
    EXPECT_EQ(reacher.passes, passes) << "a disabled script gets no IK pass";
    EXPECT_LT(glm::length(hand().position() - held), 1e-4f);
    (void)animator;
}

// One goal per pass, set by the test through `goal` and `at`.
class LimbReacher : public Script {
public:
    AvatarIKGoal goal = AvatarIKGoal::LeftFoot;
    Vec3 at{0};
    void onAnimatorIK(int) override {
        auto* a = gameObject().get<Animator>();
        // Sets one goal's weight only; the other three stay at 0 because each pass starts from
        // there.
        a->setIKPositionWeight(goal, 1);
        a->setIKPosition(goal, at);
    }
};

TEST(AnimatorIK, EachGoalMovesItsOwnLimbOnly) {
    test::Game game;
    test::Rig rig = test::makeRig(game.scene(), {2, 0, -1});
    auto controller = std::make_shared<AnimatorController>();
    // A state without a clip: nothing but the IK pass moves the bones in this test.
    controller->addState("bind pose", nullptr);
    rig.body->add<Animator>(controller);
    auto& reacher = rig.body->add<LimbReacher>();
    struct Case {
        AvatarIKGoal goal;
        HumanBone end;
        Vec3 offset;  // of the goal from the end's bind position
    };
    const Case cases[] = {
        {AvatarIKGoal::LeftFoot, HumanBone::LeftFoot, {0, 0.3f, 0.25f}},
        {AvatarIKGoal::RightFoot, HumanBone::RightFoot, {0.1f, 0.4f, 0.2f}},
        {AvatarIKGoal::LeftHand, HumanBone::LeftHand, {0.2f, -0.1f, 0.2f}},
        {AvatarIKGoal::RightHand, HumanBone::RightHand, {-0.2f, 0.1f, 0.25f}},
    };
    const HumanBone ends[] = {HumanBone::LeftFoot, HumanBone::RightFoot, HumanBone::LeftHand, HumanBone::RightHand};
    for (const Case& c : cases) {
        SCOPED_TRACE(humanBoneName(c.end));
        // Undoes the limb bent by the case before, which would otherwise stay bent. It must come
        // before `before` and the goal are measured.
        for (HumanBone b : {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::RightUpperLeg,
                            HumanBone::RightLowerLeg, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm,
                            HumanBone::RightUpperArm, HumanBone::RightLowerArm})
            rig.bone(b).setLocalRotation(Quat(1, 0, 0, 0));  // nothing in the clip writes them
        std::vector<Vec3> before;
        for (HumanBone e : ends) before.push_back(rig.bone(e).position());
        reacher.goal = c.goal;
        reacher.at = rig.bone(c.end).position() + c.offset;
        game.frame();
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec3 now = rig.bone(ends[i]).position();
            // The chosen limb has to reach its goal, while the others may not drift by more than a
            // hundredth of that tolerance.
            if (ends[i] == c.end) EXPECT_LT(glm::length(now - reacher.at), 1e-3f);
            else EXPECT_LT(glm::length(now - before[i]), 1e-5f) << humanBoneName(ends[i]) << " stays";
        }
    }
}

}  // namespace
