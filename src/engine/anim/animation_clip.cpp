/*
 * Builds clips step by step: each builder call adds a track or event, or sets the length, and
 * returns the clip for chaining. Tracks are brought to a uniform form on entry, with keys sized,
 * sorted and rotations aligned, so playback can blend neighbouring keys directly. The bone
 * builders go through curve and then mark the track it appended.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, WrapMode wrap) : name_(std::move(name)), wrap_(wrap) {}

namespace {

// Neighbouring rotation keys on the same side of the quaternion sphere, so
// blending between them takes the short way round.
void alignRotations(std::vector<Keyframe>& keys) {
    // q and -q are the same rotation, but a negative dot product would blend the long way. Each
    // key is compared with its already flipped predecessor, so one pass from the front aligns them
    // all.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (glm::dot(keys[i - 1].value.v, keys[i].value.v) < 0) keys[i].value.v = -keys[i].value.v;
}

}  // namespace

AnimationClip& AnimationClip::curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    const int n = componentCount(property);
    for (Keyframe& k : keys) k.value = k.value.sizedFor(n);
    AnimationCurve curve(std::move(keys));  // time order first
    if (property == AnimatedProperty::LocalRotation) {
        // Alignment needs neighbours in time, so it works on the curve's sorted keys and not on
        // the order the caller gave.
        std::vector<Keyframe> sorted = curve.keys();
        alignRotations(sorted);
        curve = AnimationCurve(std::move(sorted));
    }
    tracks_.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::boneRotation(HumanBone bone, std::vector<Keyframe> eulerKeys) {
    // Converted before curve() is called, since that expects four numbers for a LocalRotation key.
    for (Keyframe& k : eulerKeys) k.value = AnimValue(fromEuler(k.value.sizedFor(3).xyz()));
    curve("", AnimatedProperty::LocalRotation, std::move(eulerKeys));
    tracks_.back().bone = int(bone);
    return *this;
}

AnimationClip& AnimationClip::bonePosition(HumanBone bone, std::vector<Keyframe> keys) {
    curve("", AnimatedProperty::LocalPosition, std::move(keys));
    tracks_.back().bone = int(bone);
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::function<void(Animator&)> fn) {
    events_.push_back({std::max(0.0f, time), std::move(fn)});
    // The stable sort keeps events of equal time in the order they were added.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    return *this;
}

AnimationClip& AnimationClip::setLength(float seconds) {
    length_ = std::max(0.0f, seconds);
    return *this;
}

float AnimationClip::length() const {
    // A length of 0 set on purpose counts as set; only the initial -1 falls through to the latest
    // key or event.
    if (length_ >= 0) return length_;
    float l = 0;
    for (const Track& t : tracks_) l = std::max(l, t.curve.duration());
    for (const Event& e : events_) l = std::max(l, e.time);
    return l;
}

}  // namespace engine
