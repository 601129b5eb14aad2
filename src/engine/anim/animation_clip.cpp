/*
 * Gathers a clip's tracks and events through calls that return the clip, so they can be chained.
 * Key values are sized and events sorted as they are added, so playback needs to do neither.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, WrapMode wrap) : name_(std::move(name)), wrap_(wrap) {}

AnimationClip& AnimationClip::curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    const int n = componentCount(property);
    for (Keyframe& k : keys) k.value = k.value.sizedFor(n);
    tracks_.push_back({std::move(path), property, AnimationCurve(std::move(keys))});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::function<void(Animator&)> fn) {
    events_.push_back({std::max(0.0f, time), std::move(fn)});
    // Stable, so events with equal times fire in the order they were added.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::setLength(float seconds) {
    length_ = std::max(0.0f, seconds);
    return *this;
}

float AnimationClip::length() const {
    // Zero counts as a set length; only the initial -1 falls through to the latest key or event.
    if (length_ >= 0) return length_;
    float l = 0;
    for (const Track& t : tracks_) l = std::max(l, t.curve.duration());
    for (const Event& e : events_) l = std::max(l, e.time);
    return l;
}

}  // namespace engine
