// The procedural soldier: its controller's states under the five parameters,
// the hands on the rifle at each pose anchor, the two deaths ending on the
// ground (on the back, on the face), and a picture of a squad in every pose
// (offscreen; the PNG goes to the test artifacts for looking at).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/opponents/soldier_body.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "game/opponents/aim_script.hpp"
#include "support/picture_check.hpp"
#include "support/test_game.hpp"

namespace {

using content::opponents::buildSoldier;
using content::opponents::SoldierParts;
using content::opponents::soldierParts;
using engine::HumanBone;
using engine::Vec3;

// Copies the anchor's world pose once and leaves the rifle's parent as it is, so afterwards the
// rifle moves with whatever it hangs from and not with the anchor.
void putRifleAt(const SoldierParts& p, const engine::Transform& anchor) {
    p.rifle->transform().setPositionAndRotation(anchor.position(), anchor.rotation());
}

// The soldier is built away from the origin and turned, so a part placed in world instead of local
// coordinates would show up in the distance checks.
TEST(SoldierBody, HasItsSkeletonAnchorsRifleAndParameters) {
    test::Game game;
    auto& soldier = buildSoldier(game.scene(), {}, {.where = {.position = {3, 0, 2}, .rotation = {0, 70, 0}}});
    const SoldierParts p = soldierParts(soldier);
    ASSERT_NE(p.animator, nullptr);
    for (std::size_t i = 0; i < engine::kHumanBoneCount; ++i)
        EXPECT_NE(p.animator->getBoneTransform(HumanBone(i)), nullptr) << engine::humanBoneName(HumanBone(i));
    // These are asserted, unlike the bones above, because a null one would be dereferenced further
    // down.
    for (auto* t : {p.walk, p.run, p.shooting, p.rightHandGrip, p.leftHandGrip}) ASSERT_NE(t, nullptr);
    ASSERT_NE(p.rifle, nullptr);
    ASSERT_NE(p.muzzle, nullptr);
    ASSERT_NE(p.muzzleFlash, nullptr);
    EXPECT_FALSE(p.muzzleFlash->activeSelf());
    for (const char* name : {"playerDetected", "isClose", "isHit", "isDead", "isHeadshot"})
        EXPECT_TRUE(p.animator->hasParameter(name)) << name;
    // Compares positions only, and before any frame has run, so this is the pose the builder
    // itself leaves.
    EXPECT_EQ(glm::length(p.rifle->transform().position() - p.walk->position()) < 1e-4f, true) << "slung at first";

    game.frame();
    EXPECT_TRUE(p.animator->isInState("idle"));
    // Starts above any foot height to be expected, so the first foot replaces it. The lower ankle
    // then has to lie between 0.04 and 0.08.
    float lowest = 10;
    for (HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot})
        lowest = std::min(lowest, p.animator->getBoneTransform(foot)->position().y);
    EXPECT_NEAR(lowest, 0.06f, 0.02f) << "stands on its object's origin (ankles above the soles)";
}

TEST(SoldierBody, ParametersPickTheStates) {
    struct Case {
        const char* what;
        bool patrols;
        std::vector<const char*> set;  // set true, in order, a frame apart
        const char* state;
    };
    // The order within a set matters to what is tested: "close at once" gives isClose before
    // playerDetected and must still reach aim, and "no hit once dead" sends isHit after isDead and
    // must stay in death.
    const Case cases[] = {
        {"standing", false, {}, "idle"},
        {"patrolling", true, {}, "walk"},
        {"detected far", false, {"playerDetected"}, "run"},
        {"detected close", true, {"playerDetected", "isClose"}, "aim"},
        {"close at once", false, {"isClose", "playerDetected"}, "aim"},
        {"hit", false, {"playerDetected", "isClose", "isHit"}, "hit"},
        {"shot dead", false, {"playerDetected", "isDead"}, "death"},
        {"headshot", true, {"isHeadshot"}, "headshot-death"},
        {"no hit once dead", false, {"isDead", "isHit"}, "death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so no parameter or state carries over from the case before.
        test::Game game;
        auto& s = buildSoldier(game.scene(), {}, {.patrols = c.patrols});
        engine::Animator& a = *soldierParts(s).animator;
        game.frame();
        for (const char* p : c.set) {
            a.setBool(p, true);
            // The frame after each parameter lets the controller act on it alone. "detected close"
            // is therefore seen first as detected and only then as close.
            game.frame();
        }
        EXPECT_EQ(a.currentState(), c.state);
    }
}

TEST(SoldierBody, HandsHoldTheRifleAtTheRunAndShootingAnchors) {
    test::Game game;
    auto& s = buildSoldier(game.scene(), {}, {.where = {.position = {-2, 0, 5}, .rotation = {0, -40, 0}}});
    const SoldierParts p = soldierParts(s);
    struct Case {
        const char* state;
        engine::Transform* anchor;
    };
    // Both cases use the same soldier, so each sets isClose anew. The aim case comes last because
    // the muzzle check after the loop needs that pose.
    for (const Case& c : {Case{"run", p.run}, Case{"aim", p.shooting}}) {
        SCOPED_TRACE(c.state);
        p.animator->setBool("playerDetected", true);
        p.animator->setBool("isClose", std::string(c.state) == "aim");
        // Jumps straight into the state. The parameters above already agree with it, otherwise the
        // controller's own transitions could leave it again in the next frame.
        p.animator->play(c.state);
        game.frame();
        ASSERT_EQ(p.animator->currentState(), c.state);
        // Placed after the frame, when the anchor has the pose of the state being checked.
        putRifleAt(p, *c.anchor);
        EXPECT_LT(glm::length(p.animator->getBoneTransform(HumanBone::RightHand)->position() -
                              p.rightHandGrip->position()), 0.01f);
        EXPECT_LT(glm::length(p.animator->getBoneTransform(HumanBone::LeftHand)->position() -
                              p.leftHandGrip->position()), 0.01f);
        // The rifle is not placed again after this, so the hand can only stay on the grip if the
        // rifle moves along with the animated body.
        game.advance(0.3f);
        EXPECT_LT(glm::length(p.animator->getBoneTransform(HumanBone::RightHand)->position() -
                              p.rightHandGrip->position()), 0.01f)
            << "the rifle rides on the chest with the hands";
    }
    // A dot product of 0.97 between two unit vectors allows the muzzle to be about 14 degrees off
    // the soldier's facing.
    const Vec3 muzzleAim = p.muzzle->transform().forward();
    EXPECT_GT(glm::dot(muzzleAim, s.transform().forward()), 0.97f) << "aiming where the soldier faces";
}

// The forearm's direction is measured from elbow to wrist, so the check does not depend on how the
// bone's own axes lie. A dot product of 0.9999 leaves less than one degree of error.
TEST(SoldierBody, AimScriptWithTheForearmOffsetPointsTheForearmAtItsTarget) {
    test::Game game;
    auto& s = buildSoldier(game.scene(), {}, {.where = {.rotation = {0, 30, 0}}});
    auto& target = game.scene().create("Target", {.position = {-3, 2.5f, 8}});
    auto& aim = s.add<opponents::AimScript>();
    aim.Target = target.transform();
    aim.Offset = content::opponents::kForearmAimOffset;
    const SoldierParts p = soldierParts(s);
    // With this parameter alone the controller goes to run, so the aiming is checked on top of an
    // animated pose.
    p.animator->setBool("playerDetected", true);
    game.advance(0.5f);
    const engine::Transform& elbow = *p.animator->getBoneTransform(HumanBone::RightLowerArm);
    const engine::Transform& wrist = *p.animator->getBoneTransform(HumanBone::RightHand);
    EXPECT_GT(glm::dot(glm::normalize(wrist.position() - elbow.position()),
                       glm::normalize(target.transform().position() - elbow.position())),
              0.9999f);
}

TEST(SoldierBody, DeathsEndOnTheGroundOnTheBackOrTheFace) {
    struct Case {
        const char* parameter;
        float chestUpAlongFacing;  // sign: the chest's up turned backwards (on the back) or forwards
    };
    for (const Case& c : {Case{"isDead", -1}, Case{"isHeadshot", 1}}) {
        SCOPED_TRACE(c.parameter);
        test::Game game;
        auto& s = buildSoldier(game.scene(), {}, {.where = {.rotation = {0, 120, 0}}});
        engine::Animator& a = *soldierParts(s).animator;
        // Both deaths start from the aim pose, which gets half a second before the fatal parameter
        // is set.
        a.setBool("playerDetected", true);
        a.setBool("isClose", true);
        game.advance(0.5f);
        a.setBool(c.parameter, true);
        game.advance(2.0f);
        const engine::Transform& chest = *a.getBoneTransform(HumanBone::Chest);
        EXPECT_LT(a.getBoneTransform(HumanBone::Hips)->position().y, 0.3f);
        EXPECT_LT(chest.position().y, 0.4f);
        // Lying on the back, the chest's up points against the facing: a dot product near -1,
        // times -1, gives about 1 and passes. Falling on the face gives 1 times 1. A soldier still
        // upright gives about 0 and fails either way.
        EXPECT_GT(glm::dot(chest.up(), s.transform().forward()) * c.chestUpAlongFacing, 0.8f);
        for (std::size_t i = 0; i < engine::kHumanBoneCount; ++i)
            EXPECT_GT(a.getBoneTransform(HumanBone(i))->position().y, 0.0f) << "above the ground: "
                                                                            << engine::humanBoneName(HumanBone(i));
    }
}

TEST(SoldierBody, PictureOfASquadInEveryPose) {
    test::Game game;
    engine::Renderer& renderer = game.app().subsystem<engine::Renderer>();
    std::string why;
    if (!test::openPictureWindow(renderer, why)) GTEST_SKIP() << why;

    engine::Scene& scene = game.scene();
    auto& cam = scene.create("Camera", {.position = {0, 2.2f, -7.5f}, .rotation = {12, 0, 0}});
    cam.add<engine::Camera>().fieldOfView = 50;
    scene.create("Sun", {.rotation = {50, 30, 0}}).add<engine::Light>();
    scene.create("Ground", {}).add<engine::MeshRenderer>(engine::Mesh::plane(30, 30),
                                                         engine::Material::lit(engine::Color::hex(0x7d8a5a)));
    struct Pose {
        bool patrols;
        std::vector<const char*> set;
        float seconds;  // into the state
    };
    // The order is shared with `states` below and with the fixed indices 2, 3 and 4 used for the
    // rifles: entry i must end in states[i].
    const Pose poses[] = {{false, {}, 0.5f},
                          {true, {}, 0.0f},
                          {false, {"playerDetected"}, 0.15f},
                          {false, {"playerDetected", "isClose"}, 0.5f},
                          {false, {"playerDetected", "isClose", "isHit"}, 0.1f},
                          {false, {"playerDetected", "isDead"}, 3},
                          {false, {"isHeadshot"}, 3}};
    const auto looks = content::opponents::soldierLooks();
    std::vector<SoldierParts> squad;
    for (int i = 0; i < 7; ++i) {
        // Soldiers stand 1.55 apart around x = 0, and the two dying ones get extra room: index 0
        // is at -4.65, index 3 at 0, index 5 at 3.1 + 0.6 = 3.7 and index 6 at 4.65 + 1.2 = 5.85.
        // The looks repeat when there are fewer than seven.
        auto& s = buildSoldier(scene, looks[std::size_t(i) % looks.size()],
                               {.where = {.position = {(i - 3) * 1.55f + (i > 4 ? (i - 4) * 0.6f : 0), 0, 0}, .rotation = {0, 235, 0}},
                                .patrols = poses[i].patrols});
        squad.push_back(soldierParts(s));
        // All parameters are set before the first frame here, not a frame apart as in the state
        // table.
        for (const char* p : poses[i].set) squad.back().animator->setBool(p, true);
    }
    putRifleAt(squad[2], *squad[2].run);
    for (int i : {3, 4}) putRifleAt(squad[std::size_t(i)], *squad[std::size_t(i)].shooting);
    // The flash is built switched off, so this is the one soldier shown firing.
    squad[3].muzzleFlash->setActive(true);
    // Each soldier stops at its own time into its state.
    for (float t = 0; t < 3; t += 0.05f) {
        // The step of t equals the frame length, so t is the time already played. For 0.1 seconds
        // the speed is 1 at t = 0 and 0.05 and 0 from t = 0.1 on, which makes two frames of 0.05.
        // Poses of 3 seconds run through the whole loop.
        for (int i = 0; i < 7; ++i) squad[std::size_t(i)].animator->speed = t < poses[i].seconds ? 1.0f : 0.0f;
        game.frame(0.05f);
    }
    const char* states[] = {"idle", "walk", "run", "aim", "hit", "death", "headshot-death"};
    // The walking soldier had speed 0 from the first frame and must have entered its state all the
    // same.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(squad[std::size_t(i)].animator->currentState(), states[i]);
    const engine::ImageData img = renderer.capture();
    engine::ImageFile::savePng(img, test::artifactPath("soldier_poses.png"));
    // Something other than sky and ground stands where each upright soldier is.
    auto body = [](test::Rgb c) { return c.r < 110 && c.g < 110 && c.b < 90; };
    EXPECT_GT(test::share(img, 560, 240, 720, 560, body), 0.05f);

    // A second, closer picture, for looking at only. It needs another frame to be drawn from the
    // new place, and the soldiers stopped above hold their poses because their speed is still 0.
    cam.transform().setPosition({-2.3f, 1.5f, -2.8f});
    cam.transform().setEulerAngles({8, 0, 0});
    game.frame(0.05f);
    engine::ImageFile::savePng(renderer.capture(), test::artifactPath("soldier_poses_close.png"));
}

}  // namespace
