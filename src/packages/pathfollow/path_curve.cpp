/*
 * Turns waypoints into samples with a running length beside each, so that a distance can be found
 * by binary search. The constructor fills both arrays once; the lookups clamp the distance, find
 * its segment and then blend its two ends or take its direction.
 */
#include "packages/pathfollow/path_curve.hpp"

#include <algorithm>

namespace pathfollow {

namespace {

constexpr int kSamplesPerLeg = 16;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend, so neighbouring legs meet at
// the waypoint.
engine::Vec3 catmullRom(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                        const engine::Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

PathCurve::PathCurve(const std::vector<engine::Vec3>& points, bool closed, bool curved)
    : closed_(closed && points.size() > 2) {
    const std::size_t n = points.size();
    if (n == 0) return;
    samples_.push_back(points[0]);
    const std::size_t legs = closed_ ? n : n - 1;
    // Neighbours beyond an end wrap round on a closed path and repeat the end point on an open
    // one: with 4 points, at(-1) is point 3 when closed and point 0 when open.
    auto at = [&](long i) -> const engine::Vec3& {
        if (closed_) return points[static_cast<std::size_t>((i % long(n) + long(n)) % long(n))];
        return points[static_cast<std::size_t>(std::clamp(i, 0L, long(n) - 1))];
    };
    for (std::size_t leg = 0; leg < legs; ++leg) {
        const long i = long(leg);
        if (!curved) {
            samples_.push_back(at(i + 1));
            continue;
        }
        for (int s = 1; s <= kSamplesPerLeg; ++s)
            samples_.push_back(catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(s) / kSamplesPerLeg));
    }
    lengths_.reserve(samples_.size());
    lengths_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        lengths_.push_back(lengths_.back() + glm::length(samples_[i] - samples_[i - 1]));
}

std::size_t PathCurve::segmentAt(float distance) const {
    // The first sample whose distance lies beyond d ends the segment holding d.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    std::size_t end = static_cast<std::size_t>(it - lengths_.begin());
    // Needs at least two samples. At d = length the search runs off the end: with 5 samples, end
    // drops from 5 to 4 and segment 3 is returned.
    end = std::clamp<std::size_t>(end, 1, samples_.size() - 1);
    return end - 1;
}

engine::Vec3 PathCurve::pointAt(float distance) const {
    if (samples_.empty()) return {0, 0, 0};
    if (samples_.size() == 1) return samples_[0];
    const float d = std::clamp(distance, 0.0f, length());
    const std::size_t i = segmentAt(d);
    const float span = lengths_[i + 1] - lengths_[i];
    // Coincident samples give a zero span, which must not be divided by.
    const float t = span > 1e-6f ? (d - lengths_[i]) / span : 0.0f;
    return engine::lerp(samples_[i], samples_[i + 1], std::clamp(t, 0.0f, 1.0f));
}

engine::Vec3 PathCurve::directionAt(float distance) const {
    if (samples_.size() < 2 || length() <= 1e-6f) return {0, 0, 0};
    std::size_t i = segmentAt(std::clamp(distance, 0.0f, length()));
    // Points on top of each other make zero-length pieces: look ahead past them.
    for (std::size_t k = i; k + 1 < samples_.size(); ++k) {
        const engine::Vec3 d = samples_[k + 1] - samples_[k];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    // Only zero-length pieces lie ahead, so the last real heading behind is used.
    for (std::size_t k = i; k > 0; --k) {
        const engine::Vec3 d = samples_[k] - samples_[k - 1];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    return {0, 0, 0};
}

}  // namespace pathfollow
