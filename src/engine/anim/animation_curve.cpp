/*
 * Sorts keyframes by time once, then finds the pair around a given moment by binary search and
 * blends their values through the earlier key's ease.
 */
#include "engine/anim/animation_curve.hpp"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimValue AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return AnimValue{};
    if (time <= keys_.front().time) return keys_.front().value;
    // The first key after `time`; the segment runs from the one before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.end()) return keys_.back().value;
    // There is a key before next, because times up to the first key have already returned.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    // Between keys at 0.25 and 0.35, time 0.3 gives 0.05 / 0.1 = 0.5 before easing.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return AnimValue::lerp(a.value, b.value, ease(a.ease, t));
}

}  // namespace engine
