#pragma once
// A path's points turned into a curve measured by length: a Catmull-Rom
// spline through the points (or straight legs), sampled finely enough that
// a mover at a steady speed keeps a steady pace on the ground.
#include <vector>

#include "engine/core/math.hpp"

namespace pathfollow {

class PathCurve {
public:
    PathCurve() = default;
    // closed: the last point leads back to the first. curved: a spline
    // through the points; otherwise straight legs between them.
    PathCurve(const std::vector<engine::Vec3>& points, bool closed, bool curved);

    bool empty() const { return samples_.empty(); }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    bool closed() const { return closed_; }
    // Position and heading at a distance along the curve, clamped to [0, length].
    engine::Vec3 pointAt(float distance) const;
    engine::Vec3 directionAt(float distance) const;  // unit; zero when the curve has no length

private:
    std::size_t segmentAt(float distance) const;  // index i of samples_[i]..samples_[i+1]

    std::vector<engine::Vec3> samples_;
    std::vector<float> lengths_;  // distance from the start to each sample
    bool closed_ = false;
};

}  // namespace pathfollow
