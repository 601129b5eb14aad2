#pragma once
// The computer's football player, as pure decisions: from what it sees of
// its car, the ball and the two goals it works out where to go and fills a
// CarInput. AICarController feeds it from the scene; tests can feed it
// directly. Plane coordinates are world x and z (metres); heights are ignored
// except the ball's, for jumps.
#include <cstdint>

#include "engine/core/math.hpp"
#include "packages/vehicle/car_input.hpp"

namespace vehicle {

// A goal as the driver sees it: the centre of its mouth on the goal line,
// the unit direction out of the goal into the pitch, and the mouth's width.
struct GoalView {
    engine::Vec3 mouth{0, 0, 0};
    engine::Vec3 outward{0, 0, 1};
    float width = 8;
};

struct CarView {
    engine::Vec3 position{0, 0, 0};
    engine::Vec3 forward{0, 0, 1};
    engine::Vec3 velocity{0, 0, 0};
    float upDot = 1;          // the car's up against the world's: 1 upright, -1 on its roof
    int wheelsOnGround = 4;
    float boostMeter = 1;     // 0..1
};

struct BallView {
    engine::Vec3 position{0, 0.5f, 0};
    engine::Vec3 velocity{0, 0, 0};
};

// The playing area: a rectangle centred at `center`, `halfSize` metres to
// each side along x and z (to the inside of the walls), its corners cut off
// at 45 degrees `cornerCut` metres along each wall (0: square corners).
struct PitchView {
    engine::Vec3 center{0, 0, 0};
    engine::Vec2 halfSize{30, 20};
    float cornerCut = 0;
};

enum class DriverRole {
    Attacker,  // gets behind the ball and drives it at the goal it attacks
    Defender,  // keeps between the ball and its own goal and clears
};

// What the driver is doing: striking the ball at the goal it attacks (or
// clearing it from its own), coming round onto the line behind the ball
// (Approach, or Circle while still on the ball's far side), standing in
// front of its own goal, throwing itself across a shot at its goal (Save),
// backing out of a blocked spot, or waiting for its first plan.
enum class DriverMode { Shoot, Approach, Circle, Guard, Clear, Save, BackOut, Wait };
const char* toString(DriverMode mode);

class FootballDriver {
public:
    struct Settings {
        DriverRole role = DriverRole::Attacker;
        float difficulty = 0.7f;  // 0..1: top speed, reaction time and aim
        std::uint32_t seed = 1;   // aim noise
        // How well it reads the other side's play, 0 (not at all) .. 1.
        // Keeping: a Defender holds a line across its goal's mouth, side-on,
        // between the ball and the goal's middle, and throws itself across
        // shots instead of chasing the ball out of the box or round beside
        // the goal; the better, the farther out it clears a loose ball, the
        // faster it dives, and the sooner it joins the attack while the ball
        // is deep in the other half (60 m from its goal at 0, 38 m at 1).
        float keeping = 0;
        // Challenge: a Defender meets a ball coming at its goal head-on
        // where their paths meet (which frees a carried one), or races back
        // goal-side of it; an Attacker meets it head-on too, but from behind
        // plays on; any driver with it never reverses into a ball that would
        // roll on into its own goal.
        float challenge = 0;
    };

    FootballDriver() = default;
    explicit FootballDriver(const Settings& s);

    const Settings& settings() const { return settings_; }
    void setRole(DriverRole role) { settings_.role = role; }
    void setDifficulty(float d);
    void setCraft(float keeping, float challenge);

    // One control step of dt seconds at game time `now`. The plan (mode and
    // target) is revised every reaction time; steering follows it each step.
    CarInput drive(const CarView& car, const BallView& ball, const GoalView& attack, const GoalView& defend,
                   const PitchView& pitch, double now, float dt);

    DriverMode mode() const { return mode_; }
    engine::Vec3 target() const { return target_; }
    // Seconds between plan revisions at the current difficulty.
    float reactionTime() const;
    // Forgets plan and stuck timers (after a kick-off reset).
    void reset();

private:
    void plan(const CarView& car, const BallView& ball, const GoalView& attack, const GoalView& defend,
              const PitchView& pitch);
    // Goalkeeping and challenges; each returns false when it leaves the
    // plan to the ordinary strike.
    bool planKeeping(engine::Vec2 ball, engine::Vec2 ballVelocity, const GoalView& defend, const PitchView& pitch);
    // raceBack: once passed by the ball, race back goal-side of it (a back)
    // rather than leave it to the ordinary strike (a striker).
    bool planChallenge(const CarView& car, engine::Vec2 ball, engine::Vec2 ballVelocity, const GoalView& defend,
                       const PitchView& pitch, bool raceBack);
    // A back that keeps goal goes forward while the ball is deep in the
    // other half (see Settings::keeping).
    bool pushesUp(engine::Vec2 ball, const GoalView& defend) const;
    void planStrike(const CarView& car, engine::Vec2 ball, engine::Vec2 aim, const GoalView& defend,
                    const PitchView& pitch, bool clearing);
    // A keeper side-on across its goal's mouth drives along its line,
    // forwards or in reverse, to the target instead of turning: side-on a
    // car covers most of the goal. False when it is not on that line.
    bool shuttle(const CarView& car, const GoalView& defend, CarInput& in) const;
    // Counts the time the car asks to drive without getting a metre anywhere; past 1.5 s it backs out
    // (sooner, and another way, after a back-out that got nowhere).
    void watchForStuck(const CarInput& in, engine::Vec2 c, float vf, float dt);
    CarInput steerTo(const CarView& car, const BallView& ball, const GoalView& attack, float dt);
    float nextNoise();  // -1..1

    Settings settings_;
    DriverMode mode_ = DriverMode::Wait;
    engine::Vec3 target_{0, 0, 0};
    float arriveSpeed_ = 40;  // m/s wanted on reaching the target
    bool boostAllowed_ = false;
    bool jumpWanted_ = false;
    double nextPlan_ = -1;
    double nextAim_ = -1;
    float aimNoise_ = 0;
    std::uint32_t rng_ = 1;
    float stuckTime_ = 0;
    engine::Vec2 stuckAnchor_{0, 0};  // where the car was when it last got anywhere
    float backOutLeft_ = 0;
    engine::Vec2 backOutFrom_{0, 0};
    int failedBackOuts_ = 0;  // back-outs in a row that got nowhere
    float retryAfter_ = 0.5f;  // s of getting nowhere before the next one
    engine::Vec2 progressAnchor_{0, 0};
    float sinceProgress_ = 0;
    float backOutSteer_ = 0;
    bool backOutForward_ = false;
    bool reversing_ = false;
    float circleSide_ = 1;
    float sinceStrike_ = 0;  // s since it last went for the ball
    float offLine_ = 0;      // radians between the car-ball line and the shot line
    float aimTolerance_ = 0.2f;  // radians a shot may be off its line
    PitchView pitch_;
    float reverseTime_ = 0;
    float keeperLine_ = 3;  // metres out of its goal where a keeper holds its line
};

}  // namespace vehicle
