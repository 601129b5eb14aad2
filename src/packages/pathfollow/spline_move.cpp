/*
 * Carries an object along a sampled curve by advancing distance_ each update and placing the
 * object there. startMove takes a snapshot of the path, so waypoints moved later have no effect
 * until the next start. Pausing keeps the ride, while stopping ends it; the loop type decides what
 * happens at an end.
 */
#include "packages/pathfollow/spline_move.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace pathfollow {

SplineMove::SplineMove(const SplineMove& o)
    : engine::Script(o),
      pathContainer(o.pathContainer),
      speed(o.speed),
      loopType(o.loopType),
      onStart(o.onStart),
      orientToPath(o.orientToPath),
      curve_(o.curve_),
      distance_(o.distance_),
      direction_(o.direction_),
      moving_(o.moving_),
      paused_(o.paused_),
      pauseLeft_(o.pauseLeft_) {}

void SplineMove::start() {
    // A ride already under way, such as one begun by setPath or copied from a moving template, is
    // not restarted.
    if (onStart && pathContainer && !moving_) startMove();
}

void SplineMove::setPath(engine::Ref<PathManager> path) {
    pathContainer = path;
    stop();
    if (pathContainer) startMove();
}

void SplineMove::startMove() {
    curve_ = pathContainer->curve();
    distance_ = 0;
    direction_ = 1;
    paused_ = false;
    pauseLeft_ = 0;
    moving_ = !curve_.empty();
    if (moving_) place();
}

void SplineMove::pause(float seconds) {
    if (!moving_) return;
    paused_ = true;
    pauseLeft_ = seconds > 0 ? seconds : 0;
}

void SplineMove::resume() {
    paused_ = false;
    pauseLeft_ = 0;
}

void SplineMove::stop() {
    moving_ = false;
    paused_ = false;
    pauseLeft_ = 0;
}

void SplineMove::update() {
    if (!moving_) return;
    const float dt = engine::Time::deltaTime();
    if (paused_) {
        // A timed pause ends within the frame; the rest of the frame stays still.
        if (pauseLeft_ <= 0) return;
        pauseLeft_ -= dt;
        if (pauseLeft_ > 0) return;
        resume();
        return;
    }
    const float length = curve_.length();
    if (length <= 0) {  // a path of one point: nothing to ride
        if (loopType == LoopType::None) reachEnd();
        return;
    }
    const float step = speed * dt;
    if (loopType == LoopType::PingPong) {
        // A there-and-back lap is one period whose first half runs forward.
        const float period = 2 * length;
        // Unfolds the position into one lap. With length 10, going back at distance 4 is 16 of 20;
        // a step of 5 gives 21, which wraps to phase 1: forward again, at distance 1.
        const float was = direction_ > 0 ? distance_ : period - distance_;
        const float phase = std::fmod(std::fmod(was + step, period) + period, period);
        const bool back = phase > length;
        // A step of a whole period or more can land in the same half, yet it has passed an end.
        const bool turned = back != (direction_ < 0) || std::abs(step) >= period;
        distance_ = back ? period - phase : phase;
        direction_ = back ? -1.0f : 1.0f;
        place();
        if (turned) onPathEnd.raise();
        return;
    }
    distance_ += step;
    // The end that counts depends on the sign of the step, so a negative speed finishes at 0 and a
    // zero step never finishes.
    const bool pastEnd = step > 0 ? distance_ >= length : step < 0 && distance_ <= 0;
    if (!pastEnd) {
        place();
        return;
    }
    if (loopType == LoopType::None) {
        distance_ = distance_ >= length ? length : 0;
        place();
        reachEnd();
        return;
    }
    // fmod keeps the sign, hence the second pass: with length 10, 12 becomes 2 and -3 becomes 7.
    distance_ = std::fmod(std::fmod(distance_, length) + length, length);  // Loop: round again
    place();
    onPathEnd.raise();
}

void SplineMove::reachEnd() {
    // Cleared before the event, so that a listener may call startMove and its new ride stands.
    moving_ = false;
    onPathEnd.raise();
}

void SplineMove::place() {
    engine::Transform& t = transform();
    const engine::Vec3 p = curve_.pointAt(distance_);
    const engine::Vec3 dir = curve_.directionAt(distance_) * direction_;
    if (orientToPath && glm::length(dir) > 0) t.setPositionAndRotation(p, engine::lookRotation(dir));
    else t.setPosition(p);
}

}  // namespace pathfollow
