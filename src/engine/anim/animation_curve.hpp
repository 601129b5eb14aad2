#pragma once
// A value over time through keyframes. Between two keys the value goes by
// the earlier key's ease (Linear or Smooth for keyframes, any Ease works);
// before the first key it is the first key's value, after the last the last's.
#include <vector>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/easing.hpp"

namespace engine {

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    AnimValue value;
    Ease ease = Ease::Linear;  // from this key to the next
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are put in time order (keys of equal time keep theirs: a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    AnimValue evaluate(float time) const;  // zero for a curve without keys
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
