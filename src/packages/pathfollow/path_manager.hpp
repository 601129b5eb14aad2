#pragma once
// A path for movers: its waypoints are its object's children, in order.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/script.hpp"
#include "packages/pathfollow/path_curve.hpp"

namespace pathfollow {

class PathManager : public engine::Script {
public:
    // The world positions of the children, in order.
    std::vector<engine::Vec3> waypoints() const;
    // The curve a mover rides, built from the waypoints as they stand now.
    PathCurve curve() const { return PathCurve(waypoints(), closed, curved); }

    bool closed = false;  // the last waypoint leads back to the first
    bool curved = true;   // a smooth spline through the waypoints, else straight legs
};

}  // namespace pathfollow
