#include "packages/vehicle/football_driver.hpp"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kBallClearance = 2.8f;  // ball radius + half a car + room, metres
constexpr float kTurnRoom = 3.0f;       // places to drive to stay this far from the walls
constexpr float kPatience = 6.5f;       // seconds of manoeuvring before it just goes for the ball
constexpr float kKeeperLine = 3.0f;     // metres out of the goal where a keeper stands, across the mouth
constexpr float kBackOutTime = 2.0f;    // seconds at most a blocked car drives the other way,
constexpr float kBackOutRoom = 1.5f;    // until it is this many metres from where it was blocked
// Metres from its own goal beyond which a back that keeps goal joins the
// attack: at keeping 0 never on this pitch, at keeping 1 from 8 m into the
// other half.
constexpr float kPushUpNever = 60.0f;
constexpr float kPushUpBest = 38.0f;

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }
Vec3 lift(const Vec2& v) { return {v.x, 0, v.y}; }
Vec2 unit(const Vec2& v, const Vec2& fallback = {0, 1}) {
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : fallback;
}
Vec2 perp(const Vec2& v) { return {-v.y, v.x}; }
// The car's right in the plane for a heading f (x right, z forward).
Vec2 rightOf(const Vec2& f) { return {f.y, -f.x}; }

// Metres from c along unit heading f to the pitch's edge.
float wallAhead(const Vec2& c, const Vec2& f, const PitchView& pitch) {
    const Vec2 centre = flat(pitch.center);
    float best = 1e9f;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(f[i]) < 1e-4f) continue;
        const float edge = centre[i] + (f[i] > 0 ? pitch.halfSize[i] : -pitch.halfSize[i]);
        best = std::min(best, (edge - c[i]) / f[i]);
    }
    return std::max(best, 0.0f);
}

Vec2 clampToPitch(const Vec2& p, const PitchView& pitch, float margin) {
    const Vec2 c = flat(pitch.center);
    const Vec2 h = glm::max(pitch.halfSize - Vec2(margin), Vec2(0.5f));
    Vec2 q{std::clamp(p.x, c.x - h.x, c.x + h.x), std::clamp(p.y, c.y - h.y, c.y + h.y)};
    if (pitch.cornerCut > 0) {
        // Inside the cut-off corner's face: x' + z' <= hx + hz - cut, less the margin.
        const Vec2 r = q - c;
        const Vec2 s{r.x >= 0 ? 1.0f : -1.0f, r.y >= 0 ? 1.0f : -1.0f};
        const float limit = pitch.halfSize.x + pitch.halfSize.y - pitch.cornerCut - margin * 1.41421356f;
        const float over = s.x * r.x + s.y * r.y - limit;
        if (over > 0) q -= s * (over * 0.5f);
    }
    return q;
}

// Would a ball at b pushed along dir roll into the goal g?
bool headsIntoGoal(const Vec2& b, const Vec2& dir, const GoalView& g) {
    const Vec2 out = unit(flat(g.outward));
    const float towards = -glm::dot(dir, out);
    if (towards < 0.2f) return false;
    const float depth = glm::dot(b - flat(g.mouth), out);  // distance in front of the goal line
    if (depth < 0) return false;
    const Vec2 atLine = b + dir * (depth / towards);
    return std::fabs(glm::dot(atLine - flat(g.mouth), perp(out))) < g.width * 0.5f + 2.0f;
}

// Where a car at c, covering about `reach` m/s, first gets to a ball at b
// rolling at vb (looking up to 3 s ahead; walls and drag ignored).
Vec2 meetBall(const Vec2& c, float reach, const Vec2& b, const Vec2& vb, const PitchView& pitch) {
    constexpr float kContact = 2.5f;  // metres between the car's and the ball's middles at a touch
    float t = 0;
    for (; t < 3; t += 0.1f)
        if (glm::length(b + vb * t - c) <= reach * t + kContact) break;
    return clampToPitch(b + vb * t, pitch, 0.6f);
}

}  // namespace

const char* toString(DriverMode mode) {
    switch (mode) {
        case DriverMode::Shoot: return "shoot";
        case DriverMode::Approach: return "approach";
        case DriverMode::Circle: return "circle";
        case DriverMode::Guard: return "guard";
        case DriverMode::Clear: return "clear";
        case DriverMode::Save: return "save";
        case DriverMode::BackOut: return "back out";
        case DriverMode::Wait: return "wait";
    }
    return "?";
}

FootballDriver::FootballDriver(const Settings& s) : settings_(s) {
    settings_.difficulty = std::clamp(s.difficulty, 0.0f, 1.0f);
    setCraft(s.keeping, s.challenge);
    rng_ = s.seed ? s.seed : 0x9e3779b9u;
}

void FootballDriver::setDifficulty(float d) { settings_.difficulty = std::clamp(d, 0.0f, 1.0f); }

void FootballDriver::setCraft(float keeping, float challenge) {
    settings_.keeping = std::clamp(keeping, 0.0f, 1.0f);
    settings_.challenge = std::clamp(challenge, 0.0f, 1.0f);
}

float FootballDriver::reactionTime() const { return 0.45f + (0.08f - 0.45f) * settings_.difficulty; }

void FootballDriver::reset() {
    mode_ = DriverMode::Wait;
    nextPlan_ = -1;
    stuckTime_ = 0;
    backOutLeft_ = 0;
    failedBackOuts_ = 0;
    sinceProgress_ = 0;
    reversing_ = false;
    sinceStrike_ = 0;
    boostAllowed_ = false;
    jumpWanted_ = false;
}

float FootballDriver::nextNoise() {
    // xorshift32: the same sequence on every platform for a given seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 23) - 1.0f;
}

CarInput FootballDriver::drive(const CarView& car, const BallView& ball, const GoalView& attack,
                               const GoalView& defend, const PitchView& pitch, double now, float dt) {
    if (now >= nextAim_) {
        aimNoise_ = nextNoise();
        nextAim_ = now + 2.5;
    }
    pitch_ = pitch;
    // Patience runs out unless the car gets to the ball (touching distance,
    // or the ball is rolling anyway) or stands guard.
    const bool atBall = glm::length(flat(ball.position - car.position)) < 2.2f || glm::length(ball.velocity) > 2;
    sinceStrike_ = atBall || mode_ == DriverMode::Guard ? 0.0f : sinceStrike_ + dt;
    if (now >= nextPlan_ && backOutLeft_ <= 0) {
        plan(car, ball, attack, defend, pitch);
        nextPlan_ = now + reactionTime();
    }
    return steerTo(car, ball, defend, dt);
}

void FootballDriver::plan(const CarView& car, const BallView& ball, const GoalView& attack, const GoalView& defend,
                          const PitchView& pitch) {
    const Vec2 c = flat(car.position);
    const Vec2 bNow = flat(ball.position);
    const Vec2 vb = flat(ball.velocity);
    // Lead the ball by about the time it takes to get there.
    const float speed = std::max(glm::length(flat(car.velocity)), 6.0f);
    const float lead = std::clamp(glm::length(bNow - c) / (speed + 4), 0.0f, 1.2f);
    const Vec2 b = clampToPitch(bNow + vb * lead, pitch, 0.6f);

    const Vec2 oppOut = unit(flat(attack.outward));
    const float spread = attack.width * (0.05f + 0.3f * (1 - settings_.difficulty));
    // Aim where the car's line through the ball already meets the goal, kept
    // inside the posts: the smaller the turn still to make, the sooner the shot.
    const Vec2 mouth = flat(attack.mouth), across = perp(oppOut);
    const float inside = std::max(0.5f, attack.width * 0.5f - 1.5f);
    float aimAt = aimNoise_ * spread;
    const Vec2 through = unit(b - c);
    const float towards = -glm::dot(through, oppOut);
    const float depth = glm::dot(b - mouth, oppOut);
    if (towards > 0.3f && depth > 0) aimAt += glm::dot(b + through * (depth / towards) - mouth, across);
    // Just behind the line; deep in the net for a ball in front of the mouth,
    // so one lying on the line is pushed in, not along it.
    const bool atMouth = glm::dot(b - mouth, oppOut) < 5 && std::fabs(glm::dot(b - mouth, across)) < attack.width * 0.5f;
    const Vec2 aim = mouth + across * std::clamp(aimAt, -inside, inside) - oppOut * (atMouth ? 3.0f : 1.0f);
    // How far off the line a strike may start: near the goal what the posts
    // allow from there; far out any touch up the pitch will do.
    const float range = glm::length(aim - b);
    aimTolerance_ = range > 22 ? 0.2f : std::clamp(0.7f * std::atan2(inside, range), 0.06f, 0.2f);

    boostAllowed_ = false;
    jumpWanted_ = false;
    if (settings_.role == DriverRole::Defender && pushesUp(bNow, defend)) {
        planStrike(car, b, aim, defend, pitch, false);
        return;
    }
    if (settings_.role == DriverRole::Defender && settings_.keeping > 0 && planKeeping(bNow, vb, defend, pitch))
        return;
    if (settings_.role == DriverRole::Defender) {
        if (settings_.challenge > 0 && planChallenge(car, bNow, vb, defend, pitch, true)) return;
        const Vec2 own = flat(defend.mouth);
        const Vec2 ownOut = unit(flat(defend.outward));
        const float ballToGoal = glm::length(b - own);
        const bool coming = glm::dot(vb, -ownOut) > 4 && ballToGoal < 35;
        if (ballToGoal > 22 && !coming) {
            // Stand in front of the goal, shifted towards the ball's side.
            const float side = std::clamp(glm::dot(b - own, perp(ownOut)) * 0.35f, -defend.width * 0.4f,
                                          defend.width * 0.4f);
            target_ = lift(clampToPitch(own + ownOut * 6.0f + perp(ownOut) * side, pitch, 1.5f));
            mode_ = DriverMode::Guard;
            arriveSpeed_ = 0;
            return;
        }
        aimTolerance_ = 0.3f;  // a clearance only has to go away from the goal
        planStrike(car, b, aim, defend, pitch, true);
        return;
    }
    // A striker who reads the play meets a ball coming at its goal head-on,
    // which frees a carried one; from behind it it plays on as usual.
    if (settings_.challenge > 0 && planChallenge(car, bNow, vb, defend, pitch, false)) return;
    planStrike(car, b, aim, defend, pitch, false);

    // A ball bouncing in front of the nose: jump for it.
    if (mode_ == DriverMode::Shoot && ball.position.y > 1.6f && ball.position.y < 4.0f) {
        const Vec2 f = unit(flat(car.forward));
        const Vec2 to = bNow - c;
        const float d = glm::length(to);
        jumpWanted_ = d < 6.5f && glm::dot(unit(to), f) > 0.9f && car.wheelsOnGround >= 3;
    }
}

bool FootballDriver::pushesUp(Vec2 bNow, const GoalView& defend) const {
    if (settings_.keeping <= 0) return false;
    const float from = kPushUpNever + (kPushUpBest - kPushUpNever) * settings_.keeping;
    return glm::dot(bNow - flat(defend.mouth), unit(flat(defend.outward))) > from;
}

bool FootballDriver::planKeeping(Vec2 bNow, Vec2 vb, const GoalView& defend, const PitchView& pitch) {
    const Vec2 own = flat(defend.mouth), out = unit(flat(defend.outward)), across = perp(out);
    const Vec2 rel = bNow - own;
    const float depth = glm::dot(rel, out), side = glm::dot(rel, across);
    const float half = defend.width * 0.5f;
    const float towards = -glm::dot(vb, out);
    // A loose ball close in is cleared; the better the keeper, the farther
    // out it comes for one.
    const float dist = glm::length(rel);
    const bool shot = towards > 5 && depth > kKeeperLine && depth < 32 && headsIntoGoal(bNow, unit(vb), defend);
    // One beside the goal, off the mouth, is left alone: chasing it round
    // there pulls the keeper off its line for the next touch.
    const bool wide = std::fabs(side) > half + 1;
    if (!shot && !wide && dist < 7 + 4 * settings_.keeping) return false;
    // Where the ball will cross the keeper's line: for a shot along its
    // path; else on the line from the ball to the goal's middle.
    // A ball that creeps along near the goal line brings the keeper's line
    // in with it, so it cannot slip behind the car.
    keeperLine_ = std::clamp(depth - 1.5f, 1.4f, kKeeperLine);
    float x = side * keeperLine_ / std::max(depth, keeperLine_);
    if (shot) x = side + glm::dot(vb, across) * (depth - keeperLine_) / towards;
    const float reach = shot ? half + 0.5f : half - 1.0f;
    x = std::clamp(x, -reach, reach);
    const Vec2 spot = own + out * keeperLine_ + across * x;
    target_ = lift(clampToPitch(spot, pitch, 1.0f));
    mode_ = shot ? DriverMode::Save : DriverMode::Guard;
    arriveSpeed_ = 0;
    return true;
}

bool FootballDriver::planChallenge(const CarView& car, Vec2 bNow, Vec2 vb, const GoalView& defend,
                                   const PitchView& pitch, bool raceBack) {
    const Vec2 own = flat(defend.mouth), out = unit(flat(defend.outward));
    if (-glm::dot(vb, out) < 3) return false;  // not coming at the goal
    const float reach = 30 + 30 * settings_.challenge;  // metres from the goal it reads the threat
    if (glm::dot(bNow - own, out) > reach) return false;
    const Vec2 c = flat(car.position);
    const float speed = std::max(glm::length(flat(car.velocity)), 10.0f);
    const Vec2 meet = meetBall(c, speed, bNow, vb, pitch);
    // Only from the goal's side of where they meet: from behind it would
    // push the ball on at the goal. Behind it, race back past the ball, wide
    // of it on the car's side, to a place between it and the goal.
    if (glm::dot(c - own, out) > glm::dot(meet - own, out) - 1) {
        if (!raceBack) return false;
        const Vec2 home = unit(own - bNow);
        const float room = glm::length(own - bNow);
        if (room < 10) return false;
        const Vec2 wide = perp(home) * (glm::dot(c - bNow, perp(home)) >= 0 ? 5.0f : -5.0f);
        target_ = lift(clampToPitch(bNow + home * std::min(14.0f, room - 4) + wide, pitch, 2.0f));
        mode_ = DriverMode::Approach;
        arriveSpeed_ = 40;
        boostAllowed_ = settings_.challenge > 0.5f;
        return true;
    }
    const Vec2 to = unit(meet - c);
    if (headsIntoGoal(meet, to, defend)) return false;
    mode_ = DriverMode::Clear;
    target_ = lift(meet + to * 2.0f);
    arriveSpeed_ = 40;
    boostAllowed_ = settings_.challenge > 0.5f && glm::length(meet - c) > 10;
    return true;
}

void FootballDriver::planStrike(const CarView& car, Vec2 b, Vec2 aim, const GoalView& defend,
                                const PitchView& pitch, bool clearing) {
    const Vec2 c = flat(car.position);
    Vec2 dir = unit(aim - b);
    const Vec2 toBall = b - c;
    const float dist = glm::length(toBall);
    const Vec2 f = unit(flat(car.forward));
    arriveSpeed_ = 40;

    // No room behind the ball to line up (it lies near a wall): play it
    // along that wall instead, towards the aim's end and never across the
    // own goal.
    const Vec2 back = b - dir * 6.0f;
    if (glm::length(clampToPitch(back, pitch, 3.0f) - back) > 0.5f) {
        const Vec2 rel = b - flat(pitch.center);
        const bool sideWall = pitch.halfSize.x - std::fabs(rel.x) < pitch.halfSize.y - std::fabs(rel.y);
        const Vec2 toAim = aim - b;
        Vec2 wallDir = sideWall ? Vec2(0, toAim.y >= 0 ? 1 : -1) : Vec2(toAim.x >= 0 ? 1 : -1, 0);
        if (headsIntoGoal(b, wallDir, defend)) wallDir = -wallDir;
        // Up the wall towards the aim when that is the way it lies, else straight along it.
        if (glm::dot(wallDir, dir) > 0) dir = unit(wallDir + dir);
        else dir = wallDir;
    }

    // Manoeuvring for too long (the ball in a corner, a car in the way):
    // just go for the ball, unless that would send it at the own goal.
    const bool forwards = glm::dot(unit(toBall), dir) > -0.2f;
    if (sinceStrike_ > kPatience && forwards && !headsIntoGoal(b, unit(toBall), defend)) {
        mode_ = clearing ? DriverMode::Clear : DriverMode::Shoot;
        target_ = lift(b + unit(toBall) * 2.0f);
        offLine_ = 0;
        return;
    }

    // Follow a heading field that bends every path onto the shot line from
    // behind the ball: head at the ball, turned away from the line by more
    // than the car is off it, so it swings round and arrives along it (and,
    // on the wrong side, goes round the ball instead of through it). On the
    // line it heads straight at the ball: that is the shot.
    const float toBallYaw = std::atan2(toBall.x, toBall.y);
    const float lineYaw = std::atan2(dir.x, dir.y);
    const float off = std::remainder(toBallYaw - lineYaw, 6.2831853f);
    offLine_ = std::fabs(off);
    // Far from the ball head roughly at it; the swing grows as it closes in.
    // At most a little past square to the ball: the car circles it rather
    // than spiralling away.
    const float limit = 1.7f - 0.75f * std::clamp((dist - 8) / 20, 0.0f, 1.0f);
    const float swing = std::clamp(off, -limit, limit);
    float heading = toBallYaw + swing;
    Vec2 ahead{std::sin(heading), std::cos(heading)};

    const float headingOff = std::acos(std::clamp(glm::dot(f, dir), -1.0f, 1.0f));
    const bool lined = offLine_ < aimTolerance_ && headingOff < 2.5f * aimTolerance_ && dist < 30;
    if (lined && !headsIntoGoal(b, unit(toBall), defend)) {
        mode_ = clearing ? DriverMode::Clear : DriverMode::Shoot;
        target_ = lift(b + ahead * 2.0f);  // through the ball's middle
        boostAllowed_ = settings_.difficulty > 0.3f && offLine_ < 0.6f * aimTolerance_ &&
                        headingOff < 1.5f * aimTolerance_ && glm::length(aim - b) < 40;
        return;
    }

    // Close to the ball and not lined up: keep clear of it.
    if (dist < kBallClearance + 1 && offLine_ > 0.9f && glm::dot(ahead, unit(toBall)) > 0.2f) {
        heading = toBallYaw + (off >= 0 ? 1.9f : -1.9f);
        ahead = {std::sin(heading), std::cos(heading)};
    }
    // Where the heading runs into a wall, follow the wall instead (unless
    // it heads at the ball there). Near a ball by the wall the car may come
    // as close to the wall as the ball is, or it would pass it by.
    const Vec2 rel = glm::abs(b - flat(pitch.center));
    const float ballToWall = std::min(pitch.halfSize.x - rel.x, pitch.halfSize.y - rel.y);
    const float room = dist < 15 ? std::clamp(ballToWall, 1.2f, kTurnRoom) : kTurnRoom;
    Vec2 wanted = c + ahead * 7.0f;
    const Vec2 inside = clampToPitch(wanted, pitch, room);
    if (std::fabs(swing) < 0.35f && dist < 9) {
        wanted = b + ahead * 2.0f;
    } else if (glm::length(inside - wanted) > 1.0f) {
        // Along the wall, the way that leads towards the ball.
        const Vec2 blocked = glm::abs(inside - wanted);
        Vec2 along = blocked.x > blocked.y ? Vec2(0, 1) : Vec2(1, 0);
        if (glm::dot(along, b - c) < 0) along = -along;
        wanted = clampToPitch(c + along * 7.0f, pitch, room);
        if (glm::length(wanted - c) < 2.0f) wanted = b;  // cornered: straight for the ball
    } else {
        wanted = inside;
    }
    mode_ = offLine_ > 1.5707963f ? DriverMode::Circle : DriverMode::Approach;
    target_ = lift(wanted);
}

bool FootballDriver::shuttle(const CarView& car, const GoalView& defend, CarInput& in) const {
    const Vec2 own = flat(defend.mouth), out = unit(flat(defend.outward)), across = perp(out);
    const Vec2 c = flat(car.position), f = unit(flat(car.forward));
    const float along = glm::dot(f, across);
    const float depth = glm::dot(c - own, out);
    if (std::fabs(along) < 0.7f || std::fabs(depth - keeperLine_) > 2.5f) return false;
    const Vec2 g = across * (along > 0 ? 1.0f : -1.0f);  // the line's way the nose points
    const float gap = glm::dot(flat(target_) - c, g);     // metres to go, + ahead of the nose
    const float vf = glm::dot(flat(car.velocity), f);
    // The better the keeper, the harder it throws itself across a shot.
    const float top = mode_ == DriverMode::Save ? 8 + 17 * settings_.keeping : 8.0f;
    const bool sharp = mode_ == DriverMode::Save;
    const float wanted = std::clamp(gap * (sharp ? 6.0f : 3.0f), -top, top);
    float pedal = std::clamp((wanted - vf) * (sharp ? 1.0f : 0.5f), -1.0f, 1.0f);
    // At its spot it stands: a touch of pedal there only rocks it on the spot.
    if (!sharp && std::fabs(gap) < 0.5f && std::fabs(vf) < 1.0f) pedal = 0;
    in.throttle = std::max(pedal, 0.0f);
    in.brake = std::max(-pedal, 0.0f);
    // Hold the line: the nose turned a little towards it, by the way the car moves.
    const float way = std::fabs(vf) > 0.5f ? (vf > 0 ? 1.0f : -1.0f) : (wanted >= 0 ? 1.0f : -1.0f);
    const float drift = std::clamp((depth - keeperLine_) * 0.3f, -0.5f, 0.5f);
    const Vec2 nose = unit(g - out * (drift * way));
    const float angle = std::atan2(glm::dot(nose, rightOf(f)), glm::dot(nose, f)) * kRadToDeg;
    in.steer = std::clamp(angle / 15.0f, -1.0f, 1.0f) * way;
    return true;
}

CarInput FootballDriver::steerTo(const CarView& car, const BallView& ball, const GoalView& defend, float dt) {
    CarInput in;
    if (car.upDot < kLyingUpDot) {
        stuckTime_ = 0;
        return in;  // lying on its side, roof or tail: the car rights itself
    }
    const Vec2 f = unit(flat(car.forward));
    const float vf = glm::dot(flat(car.velocity), f);
    // A driver who reads the play never reverses into a ball behind it
    // that would roll on into its own goal.
    const Vec2 ballAt = flat(ball.position), fromCar = ballAt - flat(car.position);
    const bool ballBehind = settings_.challenge > 0 && glm::length(fromCar) < 4.5f &&
                            glm::dot(unit(fromCar), f) < -0.3f && headsIntoGoal(ballAt, -f, defend);
    // Seconds since the car last got a couple of metres anywhere, whatever
    // it was doing: for the last resort below.
    if (glm::length(flat(car.position) - progressAnchor_) > 2.0f) {
        progressAnchor_ = flat(car.position);
        sinceProgress_ = 0;
    } else {
        sinceProgress_ += dt;
    }
    if (backOutLeft_ > 0) {
        backOutLeft_ -= dt;
        in.steer = backOutSteer_;
        (backOutForward_ || ballBehind ? in.throttle : in.brake) = 1;
        // Backing out again and again in the same few metres (beached on a
        // ramp's edge, jammed against another car): hop as it starts.
        in.jump = sinceProgress_ > 3.0f && backOutLeft_ > kBackOutTime - 0.1f;
        // Half a second and not a few hand-breadths from where it started:
        // this way is blocked too (wedged between a post and the side net,
        // say). Else it goes on until it has room to turn, or time is up.
        const float moved = glm::length(flat(car.position) - backOutFrom_);
        const bool nowhere = backOutLeft_ <= kBackOutTime - 0.5f && moved < 0.3f;
        if (nowhere || moved >= kBackOutRoom || backOutLeft_ <= 0) {
            backOutLeft_ = 0;
            failedBackOuts_ = nowhere ? failedBackOuts_ + 1 : 0;
            // Two cars jammed against each other would otherwise retry in step
            // and meet again: each waits its own while.
            retryAfter_ = 0.5f + 0.3f * nextNoise();
            nextPlan_ = -1;
        }
        return in;
    }

    const Vec2 c = flat(car.position);
    Vec2 d = flat(target_) - c;
    bool takingLine = false;
    if (settings_.keeping > 0 && (mode_ == DriverMode::Guard || mode_ == DriverMode::Save)) {
        // A keeper shuttling on its line can be pinned against a post or in
        // the net too: it backs out as any driver does.
        if (shuttle(car, defend, in)) {
            watchForStuck(in, flat(car.position), vf, dt);
            return in;
        }
        // Not across the mouth yet: come onto the line heading along it, by
        // a place on it past the keeper's spot, on the way there (the way
        // the nose points when the car is level with the spot).
        const Vec2 own = flat(defend.mouth), out = unit(flat(defend.outward)), across = perp(out);
        const float toSpot = glm::dot(flat(target_) - c, across);
        const float way = std::fabs(toSpot) > 2 ? (toSpot > 0 ? 1.0f : -1.0f) : (glm::dot(f, across) >= 0 ? 1.0f : -1.0f);
        const Vec2 onLine = own + out * keeperLine_ + across * (glm::dot(flat(target_) - own, across) + way * 4.0f);
        d = clampToPitch(onLine, pitch_, 1.5f) - c;
        takingLine = true;
    }
    // Last look before contact: never push the ball towards the own goal.
    const Vec2 toBall = flat(ball.position) - c;
    const float ballDist = glm::length(toBall);
    if (ballDist < 5 && glm::dot(unit(toBall), f) > 0.8f && vf > 2 && headsIntoGoal(flat(ball.position), f, defend)) {
        const Vec2 n = perp(f);
        d = toBall + (glm::dot(d, n) >= 0 ? n : -n) * 4.0f;
    }
    const float dist = glm::length(d);
    const float angle = std::atan2(glm::dot(d, rightOf(f)), glm::dot(d, f)) * kRadToDeg;
    const float cap = 0.72f + 0.28f * settings_.difficulty;
    const float turn = std::fabs(angle);
    const bool striking = mode_ == DriverMode::Shoot || mode_ == DriverMode::Clear || mode_ == DriverMode::Save;

    // Reverse into a place close behind; once started it goes on until the
    // nose points near enough, so it does not flip between the two.
    if (reversing_) {
        reverseTime_ += dt;
        const bool done = turn < 50 || dist > 12 || reverseTime_ > 2.0f;
        if (striking || ballBehind || (reverseTime_ > 0.6f && done)) reversing_ = false;
    } else if (!striking && !ballBehind && std::fabs(vf) < 8 &&
               ((turn > 130 && dist < 7) || (turn > 45 && wallAhead(c, f, pitch_) < 4.0f))) {
        // Close behind, or a wall in front of the nose with a turn to make.
        reversing_ = true;
        reverseTime_ = 0;
    }

    if (reversing_) {
        in.brake = cap;
        in.steer = angle > 0 ? -1.0f : 1.0f;  // the tail swings away, the nose round to it
    } else {
        in.steer = std::clamp(angle / 15.0f, -1.0f, 1.0f);
        // A speed the turn ahead allows: slow for a sharp turn, flat out on the straight.
        float desired = 40;
        if (striking) {
            if (turn > 30) desired = 10;
        } else if (turn > 25) {
            desired = 14 + (6 - 14) * std::min(1.0f, (turn - 25) / 65);
        }
        if (takingLine) desired = std::min(desired, 12.0f);
        else if (mode_ == DriverMode::Guard) desired = std::min(desired, dist * 0.8f);
        // Coming up on the ball off its line: slow, so the turn onto the line fits.
        if (!striking && mode_ != DriverMode::Guard && offLine_ > 0.3f && ballDist < 12)
            desired = std::min(desired, 5 + ballDist * 0.6f);
        // A place inside the turning circle is never reached by turning: slow
        // down for a tighter circle, and if even that is too wide drive
        // straight on for room (turning radius grows with speed squared).
        const float radius = 3.6f + 0.03f * vf * vf;
        const Vec2 side = angle > 0 ? rightOf(f) : -rightOf(f);
        const float fromCentre = glm::length((takingLine ? c + d : flat(target_)) - (c + side * radius));
        if (turn > 20 && fromCentre < radius) {
            desired = std::min(desired, 5.0f);
            if (vf < 6) in.steer = 0;
        }
        // Brake in time for the speed wanted on arrival (about 10 m/s² of braking).
        desired = std::min(desired, std::sqrt(arriveSpeed_ * arriveSpeed_ + 20 * dist));
        if (vf < desired - 1) {
            in.throttle = cap;
        } else if (vf > desired + 2) {
            in.brake = std::min(1.0f, (vf - desired) / 6);
        } else {
            in.throttle = cap * 0.35f;
        }
        in.handbrake = turn > 85 && vf > 8 && mode_ != DriverMode::Guard;
        if (mode_ == DriverMode::Guard && dist < 3 && !takingLine) {
            in.throttle = 0;
            in.brake = vf > 1.5f ? 0.6f : 0;
            in.steer = 0;
        }
        in.boost = boostAllowed_ && turn < 10 && vf > 8 && car.boostMeter > 0.15f && car.wheelsOnGround >= 3;
        in.jump = jumpWanted_ && turn < 20;
    }

    watchForStuck(in, c, vf, dt);
    return in;
}

void FootballDriver::watchForStuck(const CarInput& in, Vec2 c, float vf, float dt) {
    // Wanting to move but not getting a metre anywhere for 1.5 s (against a
    // wall, a post or a car, or see-sawing in a corner): back out the other way.
    const bool forward = in.throttle > 0.3f, backward = in.brake > 0.5f && vf < 1.0f;
    const bool gotAnywhere = glm::length(c - stuckAnchor_) > 1.0f;
    if (gotAnywhere) failedBackOuts_ = 0;
    if (!(forward || backward) || gotAnywhere) {
        stuckAnchor_ = c;
        stuckTime_ = 0;
    } else {
        stuckTime_ += dt;
    }
    // Right after a back-out that got nowhere it tries again soon, each time
    // another way: the other way with the wheels turned the other way, then
    // straight, then straight on the way it wanted, then that way turned.
    if (stuckTime_ >= (failedBackOuts_ > 0 ? retryAfter_ : 1.5f)) {
        const int way = failedBackOuts_ % 4;
        const float away = in.steer > 0 ? -1.0f : 1.0f;
        backOutLeft_ = kBackOutTime;
        backOutFrom_ = c;
        backOutSteer_ = way == 0 || way == 3 ? away : 0.0f;
        backOutForward_ = way < 2 ? !forward : forward;
        stuckTime_ = 0;
        mode_ = DriverMode::BackOut;
    }
}

}  // namespace vehicle
