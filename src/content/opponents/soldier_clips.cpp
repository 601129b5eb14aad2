/*
 * Writes the soldier's keyframed clips in code and wires them into an animator controller. Each
 * clip function fills a ClipMaker with Euler rotations per bone and positions for the hips, and
 * done() completes the bones it left out. The run, aim and hit clips take their arms from the
 * poses solved on the rifle, while the others key the arms by hand. makeSoldierController adds the
 * states, then the transitions; both orders matter, for the starting state and for which of
 * several matching transitions is taken.
 */
#include "content/opponents/soldier_clips.hpp"

#include <initializer_list>
#include <vector>

#include "engine/anim/animation_clip.hpp"

namespace content::opponents {
namespace {

using engine::AnimationClip;
using engine::Ease;
using engine::HumanBone;
using engine::Keyframe;
using engine::Vec3;
using engine::WrapMode;
using B = HumanBone;

// Must equal the hips' offset in the soldier's bone table; otherwise a clip without hip keys, such
// as idle, would lift or sink the body.
constexpr Vec3 kHipsRest{0, 1.0f, 0};

// Every clip writes the same bones, so a state never leaves one posed by
// the state before it.
constexpr HumanBone kAnimated[] = {B::Hips,         B::Spine,         B::Chest,         B::Head,
                                   B::LeftUpperArm, B::LeftLowerArm,  B::RightUpperArm, B::RightLowerArm,
                                   B::LeftUpperLeg, B::LeftLowerLeg,  B::RightUpperLeg, B::RightLowerLeg};

// Gathers one clip's tracks and notes which bones have been written. Call done() last, once all
// keys are in, because it fills the gaps from those notes.
class ClipMaker {
public:
    ClipMaker(const char* name, WrapMode wrap) : clip_(std::make_shared<AnimationClip>(name, wrap)) {}

    ClipMaker& rot(HumanBone b, std::vector<Keyframe> keys) {
        clip_->boneRotation(b, std::move(keys));
        written_[std::size_t(b)] = true;
        return *this;
    }
    // A single key at time 0 keeps the bone still for the whole clip. The quaternion is turned
    // into Euler angles because that is what the keys hold.
    ClipMaker& hold(HumanBone b, const engine::Quat& q) { return rot(b, {{0, engine::toEuler(q)}}); }
    // Positions are in the root's space, not offsets from the rest: a y of 0.99 puts the hips 1 cm
    // below their normal height.
    ClipMaker& hips(std::vector<Keyframe> keys) {
        clip_->bonePosition(B::Hips, std::move(keys));
        hipsMoved_ = true;
        return *this;
    }
    // Bones without keys get one zero rotation, the pose they are built in. Aim turns the chest by
    // 20 degrees and run has no chest keys, so without this the chest could stay turned after a
    // change from aim to run.
    std::shared_ptr<AnimationClip> done(float length) {
        for (HumanBone b : kAnimated)
            if (!written_[std::size_t(b)]) clip_->boneRotation(b, {{0, Vec3(0)}});
        if (!hipsMoved_) clip_->bonePosition(B::Hips, {{0, kHipsRest}});
        clip_->setLength(length);
        return clip_;
    }

private:
    std::shared_ptr<AnimationClip> clip_;
    bool written_[engine::kHumanBoneCount] = {};
    // Kept apart from written_, since the hips have a rotation track and a position track, and a
    // clip may set one without the other.
    bool hipsMoved_ = false;
};

// Arms and legs mirror across the body: a left-side x swing is the same,
// the y and z turns flip.
Vec3 mirror(const Vec3& e) { return {e.x, -e.y, -e.z}; }

// A slow breath with a glance to the side. First and last keys are equal, so the loop closes
// without a jump.
std::shared_ptr<AnimationClip> idle() {
    ClipMaker m("idle", WrapMode::Loop);
    m.rot(B::Spine, {{0, Vec3(2, 0, 0), Ease::Smooth}, {1.5f, Vec3(4, 0, 0), Ease::Smooth}, {3, Vec3(2, 0, 0)}});
    m.rot(B::Head, {{0, Vec3(0, 0, 0), Ease::Smooth}, {1.5f, Vec3(-2, 10, 0), Ease::Smooth}, {3, Vec3(0, 0, 0)}});
    // The upper arm is mirrored for the left side, z 7 becoming -7. The forearm turns about x
    // alone, which mirror() would leave unchanged, so both sides use it as it is.
    const Vec3 arm{-3, 0, 7}, fore{-12, 0, 0};
    m.rot(B::RightUpperArm, {{0, arm}}).rot(B::LeftUpperArm, {{0, mirror(arm)}});
    m.rot(B::RightLowerArm, {{0, fore}}).rot(B::LeftLowerArm, {{0, fore}});
    m.rot(B::RightUpperLeg, {{0, Vec3(0, 0, 3)}}).rot(B::LeftUpperLeg, {{0, Vec3(0, 0, -3)}});
    m.rot(B::RightLowerLeg, {{0, Vec3(3, 0, 0)}}).rot(B::LeftLowerLeg, {{0, Vec3(3, 0, 0)}});
    return m.done(3);
}

// A stride cycle: the left leg forward at 0, back at half time.
std::shared_ptr<AnimationClip> walk() {
    // With a leg of 0.45 + 0.44 = 0.89 m, a foot sweeps about 0.89 * (sin 25 + sin 22) = 0.71 m in
    // half a second, roughly 1.4 m/s. That is near kSoldierWalkSpeed, so new leg angles or a new T
    // call for a new speed there.
    ClipMaker m("walk", WrapMode::Loop);
    const float T = 1.0f, h = T / 2, q = T / 4;
    m.rot(B::LeftUpperLeg, {{0, Vec3(-25, 0, -2)}, {h, Vec3(22, 0, -2)}, {T, Vec3(-25, 0, -2)}});
    m.rot(B::RightUpperLeg, {{0, Vec3(22, 0, 2)}, {h, Vec3(-25, 0, 2)}, {T, Vec3(22, 0, 2)}});
    // The knee bends most, 50 degrees, at three quarters of the cycle, while the left leg swings
    // forward and its foot has to clear the ground. The right knee does the same half a cycle
    // earlier, at q.
    m.rot(B::LeftLowerLeg, {{0, Vec3(5, 0, 0)}, {h, Vec3(12, 0, 0)}, {h + q, Vec3(50, 0, 0)}, {T, Vec3(5, 0, 0)}});
    m.rot(B::RightLowerLeg, {{0, Vec3(12, 0, 0)}, {q, Vec3(50, 0, 0)}, {h, Vec3(5, 0, 0)}, {T, Vec3(12, 0, 0)}});
    // Arms swing against the legs: at 0 the right arm is forward together with the left leg.
    m.rot(B::RightUpperArm, {{0, Vec3(-18, 0, 7)}, {h, Vec3(18, 0, 7)}, {T, Vec3(-18, 0, 7)}});
    m.rot(B::LeftUpperArm, {{0, Vec3(18, 0, -7)}, {h, Vec3(-18, 0, -7)}, {T, Vec3(18, 0, -7)}});
    m.rot(B::RightLowerArm, {{0, Vec3(-25, 0, 0)}, {h, Vec3(-12, 0, 0)}, {T, Vec3(-25, 0, 0)}});
    m.rot(B::LeftLowerArm, {{0, Vec3(-12, 0, 0)}, {h, Vec3(-25, 0, 0)}, {T, Vec3(-12, 0, 0)}});
    m.rot(B::Hips, {{0, Vec3(0, 6, 0), Ease::Smooth}, {h, Vec3(0, -6, 0), Ease::Smooth}, {T, Vec3(0, 6, 0)}});
    // The spine's yaw of -4 works against the hips' 6, so the chest turns only 2 degrees with the
    // stride.
    m.rot(B::Spine, {{0, Vec3(4, -4, 0), Ease::Smooth}, {h, Vec3(4, 4, 0), Ease::Smooth}, {T, Vec3(4, -4, 0)}});
    // Two bobs a cycle: low at 0 and h, when the legs are spread, and high at the quarters, when
    // they pass each other.
    m.hips({{0, Vec3(0, 0.99f, 0), Ease::Smooth},
            {q, Vec3(0, 1.02f, 0), Ease::Smooth},
            {h, Vec3(0, 0.99f, 0), Ease::Smooth},
            {h + q, Vec3(0, 1.02f, 0), Ease::Smooth},
            {T, Vec3(0, 0.99f, 0)}});
    return m.done(T);
}

// Rifle held across the chest (the "run" anchor), leaning into the stride.
std::shared_ptr<AnimationClip> run(const SoldierArmPoses& a) {
    // The same cycle as walk at 0.6 s, with wider angles and deeper knees: 0.89 * (sin 42 + sin
    // 34) is about 1.09 m in 0.3 s, or 3.6 m/s, near kSoldierRunSpeed.
    ClipMaker m("run", WrapMode::Loop);
    const float T = 0.6f, h = T / 2, q = T / 4;
    m.rot(B::LeftUpperLeg, {{0, Vec3(-42, 0, -2)}, {h, Vec3(34, 0, -2)}, {T, Vec3(-42, 0, -2)}});
    m.rot(B::RightUpperLeg, {{0, Vec3(34, 0, 2)}, {h, Vec3(-42, 0, 2)}, {T, Vec3(34, 0, 2)}});
    m.rot(B::LeftLowerLeg, {{0, Vec3(15, 0, 0)}, {h, Vec3(25, 0, 0)}, {h + q, Vec3(95, 0, 0)}, {T, Vec3(15, 0, 0)}});
    m.rot(B::RightLowerLeg, {{0, Vec3(25, 0, 0)}, {q, Vec3(95, 0, 0)}, {h, Vec3(15, 0, 0)}, {T, Vec3(25, 0, 0)}});
    m.rot(B::Spine, {{0, Vec3(14, -5, 0), Ease::Smooth}, {h, Vec3(14, 5, 0), Ease::Smooth}, {T, Vec3(14, -5, 0)}});
    // Takes back most of the spine's 14 degree lean, so the face stays up and ahead.
    m.rot(B::Head, {{0, Vec3(-12, 0, 0)}});
    // The arms stay still on purpose: they and the rifle both hang on the chest, so fixed local
    // rotations keep the hands on the grips however the spine sways.
    m.hold(B::RightUpperArm, a.runRight.upper).hold(B::RightLowerArm, a.runRight.lower);
    m.hold(B::LeftUpperArm, a.runLeft.upper).hold(B::LeftLowerArm, a.runLeft.lower);
    m.hips({{0, Vec3(0, 0.96f, 0), Ease::Smooth},
            {q, Vec3(0, 1.03f, 0), Ease::Smooth},
            {h, Vec3(0, 0.96f, 0), Ease::Smooth},
            {h + q, Vec3(0, 1.03f, 0), Ease::Smooth},
            {T, Vec3(0, 0.96f, 0)}});
    return m.done(T);
}

// Feet apart, torso turned right behind the rifle at the shoulder, head back to the front.
void aimStance(ClipMaker& m, const SoldierArmPoses& a) {
    // Shared by aim and hit. It leaves spine, head and hips to the caller, which must give the
    // spine a yaw of 10, or done() would set it to zero and the rifle would point 10 degrees off.
    m.rot(B::LeftUpperLeg, {{0, Vec3(-14, 0, -5)}}).rot(B::LeftLowerLeg, {{0, Vec3(16, 0, 0)}});
    m.rot(B::RightUpperLeg, {{0, Vec3(8, 0, 7)}}).rot(B::RightLowerLeg, {{0, Vec3(12, 0, 0)}});
    // 30 - 10 = 20 degrees here; the callers' spine keys add the other 10.
    m.rot(B::Chest, {{0, Vec3(0, kAimTorsoYaw - 10, 0)}});
    m.hold(B::RightUpperArm, a.aimRight.upper).hold(B::RightLowerArm, a.aimRight.lower);
    m.hold(B::LeftUpperArm, a.aimLeft.upper).hold(B::LeftLowerArm, a.aimLeft.lower);
}

std::shared_ptr<AnimationClip> aim(const SoldierArmPoses& a) {
    ClipMaker m("aim", WrapMode::Loop);
    aimStance(m, a);
    m.rot(B::Spine, {{0, Vec3(5, 10, 0), Ease::Smooth}, {1, Vec3(6, 10, 0), Ease::Smooth}, {2, Vec3(5, 10, 0)}});
    // Undoes the torso's 30 degrees, so the face looks ahead while the chest stays turned.
    m.rot(B::Head, {{0, Vec3(6, -kAimTorsoYaw, 0)}});
    m.hips({{0, Vec3(0, 0.97f, 0), Ease::Smooth}, {1, Vec3(0, 0.96f, 0), Ease::Smooth}, {2, Vec3(0, 0.97f, 0)}});
    return m.done(2);
}

// A flinch back and a return to the aim.
std::shared_ptr<AnimationClip> hit(const SoldierArmPoses& a) {
    // Starts and ends on aim's first pose (spine 5, 10, 0 and hips at 0.97), so blending from or
    // back to aim shows no jump. Hold keeps the last frame while the controller waits for isHit to
    // clear.
    ClipMaker m("hit", WrapMode::Hold);
    aimStance(m, a);
    m.rot(B::Spine, {{0, Vec3(5, 10, 0)}, {0.1f, Vec3(-20, 14, 0), Ease::Smooth}, {0.5f, Vec3(5, 10, 0)}});
    m.rot(B::Head, {{0, Vec3(6, -kAimTorsoYaw, 0)}, {0.08f, Vec3(-28, -kAimTorsoYaw, 6), Ease::Smooth},
                    {0.5f, Vec3(6, -kAimTorsoYaw, 0)}});
    m.hips({{0, Vec3(0, 0.97f, 0)}, {0.1f, Vec3(0, 0.95f, -0.06f), Ease::Smooth}, {0.5f, Vec3(0, 0.97f, 0)}});
    return m.done(0.5f);
}

// Knees give, then the body topples backwards and lies on its back, arms out.
std::shared_ptr<AnimationClip> deathBack() {
    // Hold leaves the body lying once the clip has ended; a loop would stand it up again.
    ClipMaker m("death", WrapMode::Hold);
    m.rot(B::Hips, {{0, Vec3(0, 0, 0)}, {0.35f, Vec3(-18, 0, 0), Ease::Smooth}, {1.0f, Vec3(-88, 0, 0)}});
    // The hips turn about their own joint, so they must also be lowered, or the body would lie
    // flat in the air at 1 m. They land at 0.13 at 1.0 s, bounce to 0.18 and settle by 1.25 s,
    // after the rotations have finished.
    m.hips({{0, Vec3(0, 1, 0)},
            {0.35f, Vec3(0, 0.8f, -0.1f), Ease::Smooth},
            {1.0f, Vec3(0, 0.13f, -0.5f), Ease::Smooth},
            {1.12f, Vec3(0, 0.18f, -0.5f), Ease::Smooth},
            {1.25f, Vec3(0, 0.13f, -0.5f)}});
    // One pass for each side: s flips the z angles, so both limbs spread outwards. The knees end
    // at 28 and 10 degrees, so the body does not lie perfectly symmetrical.
    for (float s : {1.0f, -1.0f}) {
        const bool right = s > 0;
        m.rot(right ? B::RightUpperLeg : B::LeftUpperLeg,
              {{0, Vec3(0, 0, 3 * s)}, {0.35f, Vec3(-38, 0, 5 * s)}, {1.0f, Vec3(-12, 0, 14 * s)}});
        m.rot(right ? B::RightLowerLeg : B::LeftLowerLeg,
              {{0, Vec3(5, 0, 0)}, {0.35f, Vec3(60, 0, 0)}, {1.0f, Vec3(right ? 28.f : 10.f, 0, 0)}});
        m.rot(right ? B::RightUpperArm : B::LeftUpperArm,
              {{0, Vec3(-20, 0, 15 * s)}, {0.4f, Vec3(-70, 0, 40 * s)}, {1.0f, Vec3(-10, 0, 80 * s)}});
        m.rot(right ? B::RightLowerArm : B::LeftLowerArm,
              {{0, Vec3(-40, 0, 0)}, {0.4f, Vec3(-10, 0, 0)}, {1.0f, Vec3(-25, 0, 0)}});
    }
    m.rot(B::Spine, {{0, Vec3(0, 0, 0)}, {0.35f, Vec3(-12, 0, 0)}, {1.0f, Vec3(-4, 0, 0)}});
    m.rot(B::Head, {{0, Vec3(0, 0, 0)}, {0.2f, Vec3(-30, 0, 0)}, {1.0f, Vec3(-8, 25, 0)}});
    return m.done(1.25f);
}

// The head snaps back, the body sinks to its knees and falls on its face.
std::shared_ptr<AnimationClip> deathHeadshot() {
    ClipMaker m("headshot-death", WrapMode::Hold);
    // The head is thrown back within 0.08 s, long before the hips reach their kneeling height at
    // 0.55 s, so the shot seems to start the fall.
    m.rot(B::Head, {{0, Vec3(0, 0, 0)}, {0.08f, Vec3(-45, 0, 10)}, {0.45f, Vec3(25, 0, 0)}, {1.3f, Vec3(0, 40, 0)}});
    // At 0.55 s the hips are at 0.58; less 0.05 to the leg joint and about 0.44 of tilted thigh,
    // the knees are some 0.09 above the ground. From there the hips move forward to z 0.55 as the
    // body falls on its face.
    m.hips({{0, Vec3(0, 1, 0)},
            {0.55f, Vec3(0, 0.58f, -0.05f), Ease::Smooth},
            {1.3f, Vec3(0, 0.15f, 0.55f), Ease::Smooth},
            {1.42f, Vec3(0, 0.19f, 0.55f), Ease::Smooth},
            {1.55f, Vec3(0, 0.15f, 0.55f)}});
    m.rot(B::Hips, {{0, Vec3(0, 0, 0)}, {0.55f, Vec3(8, 0, 0), Ease::Smooth}, {1.3f, Vec3(84, 0, 6)}});
    for (float s : {1.0f, -1.0f}) {
        const bool right = s > 0;
        m.rot(right ? B::RightUpperLeg : B::LeftUpperLeg,
              {{0, Vec3(0, 0, 3 * s)}, {0.55f, Vec3(-22, 0, 6 * s)}, {1.3f, Vec3(-6, 0, 9 * s)}});
        m.rot(right ? B::RightLowerLeg : B::LeftLowerLeg,
              {{0, Vec3(5, 0, 0)}, {0.55f, Vec3(95, 0, 0)}, {1.3f, Vec3(right ? 12.f : 30.f, 0, 0)}});
        m.rot(right ? B::RightUpperArm : B::LeftUpperArm,
              {{0, Vec3(-20, 0, 15 * s)}, {0.45f, Vec3(5, 0, 10 * s)}, {1.3f, Vec3(8, 0, 40 * s)}});
        m.rot(right ? B::RightLowerArm : B::LeftLowerArm,
              {{0, Vec3(-40, 0, 0)}, {0.45f, Vec3(-10, 0, 0)}, {1.3f, Vec3(-8, 0, 0)}});
    }
    // At 0.55 s hips, spine and chest pitch 8 + 28 + 14 = 50 degrees, the bow from which the body
    // tips over.
    m.rot(B::Spine, {{0, Vec3(0, 0, 0)}, {0.55f, Vec3(28, 0, 0)}, {1.3f, Vec3(8, 0, 0)}});
    m.rot(B::Chest, {{0, Vec3(0, 0, 0)}, {0.55f, Vec3(14, 0, 0)}, {1.3f, Vec3(4, 0, 0)}});
    return m.done(1.55f);
}

}  // namespace

// The caller shares the result between soldiers, so it holds just the clips, rules and starting
// values. The arm poses must already be solved, since run, aim and hit copy them into keys.
std::shared_ptr<engine::AnimatorController> makeSoldierController(const SoldierArmPoses& arms, bool patrols) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* p : {"playerDetected", "isClose", "isHit", "isDead", "isHeadshot"}) c->addBool(p);
    c->addBool("isWalking", patrols);
    // The first state added is the one the soldier starts in, hence the two orders. It has to
    // agree with the starting value of isWalking, or the soldier would change state at once.
    if (patrols) c->addState("walk", walk()).addState("idle", idle());
    else c->addState("idle", idle()).addState("walk", walk());
    c->addState("run", run(arms)).addState("aim", aim(arms)).addState("hit", hit(arms));
    c->addState("death", deathBack()).addState("headshot-death", deathHeadshot());

    // Listed before death, so a soldier with both isHeadshot and isDead set falls forward.
    c->addTransitionFromAnyState("headshot-death").when("isHeadshot").crossFade(0.1f);
    c->addTransitionFromAnyState("death").when("isDead").crossFade(0.12f);
    // Both death flags must be off, or a hit arriving with the fatal shot could pull the soldier
    // out of its fall.
    c->addTransitionFromAnyState("hit").when("isHit").when("isDead", false).when("isHeadshot", false).crossFade(0.05f);
    for (const char* unaware : {"idle", "walk"}) {
        // Aim goes before run because run's condition also holds when the player is close: with
        // playerDetected and isClose both set, the order picks aim. Both precede the isWalking
        // switches below, so noticing the player comes before strolling.
        c->addTransition(unaware, "aim").when("playerDetected").when("isClose").crossFade(0.25f);
        c->addTransition(unaware, "run").when("playerDetected").crossFade(0.2f);
    }
    c->addTransition("idle", "walk").when("isWalking").crossFade(0.25f);
    c->addTransition("walk", "idle").when("isWalking", false).crossFade(0.25f);
    // From here distance alone decides. No transition leads from run, aim or hit back to idle or
    // walk, so an alerted soldier stays alerted even if playerDetected is cleared.
    c->addTransition("run", "aim").when("isClose").crossFade(0.15f);
    c->addTransition("aim", "run").when("isClose", false).crossFade(0.15f);
    // Waits for the flinch to play through and for isHit to be cleared; a script that leaves isHit
    // set keeps the soldier in this state. The run rule below catches the case where the player is
    // not close.
    c->addTransition("hit", "aim").when("isHit", false).when("isClose").afterExitTime(1).crossFade(0.1f);
    c->addTransition("hit", "run").when("isHit", false).afterExitTime(1).crossFade(0.1f);
    return c;
}

}  // namespace content::opponents
