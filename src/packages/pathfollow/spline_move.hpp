#pragma once
// Moves its object along a PathManager's curve at `speed` m/s, facing along
// the path. Starts on its own at start() when `onStart` is set.
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/pathfollow/path_curve.hpp"
#include "packages/pathfollow/path_manager.hpp"

namespace pathfollow {

class SplineMove : public engine::Script {
public:
    enum class LoopType { None, Loop, PingPong };

    SplineMove() = default;
    // A copy (a spawned template) takes the settings and the ride, not the listeners.
    SplineMove(const SplineMove& o);

    engine::Ref<PathManager> pathContainer;
    float speed = 5;
    LoopType loopType = LoopType::Loop;
    bool onStart = true;       // start moving at start()
    bool orientToPath = true;  // face along the path while moving

    // Raised each time the mover reaches an end of its path (also on a looping path).
    engine::Event<> onPathEnd;

    // Rides `path` from its first point (an empty Ref stops the mover).
    void setPath(engine::Ref<PathManager> path);
    // From the first point of pathContainer; the path's waypoints are read now.
    void startMove();
    // Holds the mover where it is: for `seconds` of game time, or until resume() when 0.
    void pause(float seconds = 0);
    void resume();
    void stop();  // off the path; startMove() begins again from the first point

    bool isMoving() const { return moving_ && !paused_; }
    bool isPaused() const { return moving_ && paused_; }
    float distance() const { return distance_; }  // along the curve from its first point
    const PathCurve& curve() const { return curve_; }

    void start() override;
    void update() override;

private:
    void place();
    void reachEnd();

    PathCurve curve_;
    float distance_ = 0;
    float direction_ = 1;  // +1 toward the last point, -1 back (ping-pong)
    bool moving_ = false;
    bool paused_ = false;
    float pauseLeft_ = 0;  // > 0: a timed pause
};

}  // namespace pathfollow
