#pragma once
// An animation: curves of properties of an object and of its children, and
// events at given times. Clips are built once and shared, read-only, by
// every animator state that plays them (AnimationClipPtr).
//
//   auto grow = std::make_shared<AnimationClip>("grow-in");
//   grow->curve("", AnimatedProperty::LocalScale,
//               {{0, 0.0f, Ease::Smooth}, {0.25f, 1.08f, Ease::Smooth}, {0.35f, 1.0f}});
//
// Bone curves address a bone of the animator's Skeleton instead of a path:
//   walk->boneRotation(HumanBone::LeftUpperLeg, {{0, Vec3(-25, 0, 0)}, {0.5f, Vec3(25, 0, 0)}, {1, Vec3(-25, 0, 0)}});
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/anim/skeleton.hpp"

namespace engine {

class Animator;

enum class WrapMode {
    Hold,  // plays once and stays on its last frame
    Loop,  // starts over at the end
};

class AnimationClip {
public:
    struct Track {
        std::string path;  // child path below the animator's object: "" itself, "Panel/Icon" a grandchild
        AnimatedProperty property;
        AnimationCurve curve;  // values sized for the property
        int bone = -1;         // a HumanBone of the animator's Skeleton instead of `path`
    };
    struct Event {
        float time;  // seconds from the clip's start
        std::function<void(Animator&)> fn;
    };

    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Hold);

    // Adds a curve of one property of the object at `path`. Each key's value
    // has the property's component count, or one number for all of them;
    // anything else throws std::invalid_argument.
    AnimationClip& curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    // A bone's local rotation, keys given as Euler degrees (3 numbers) and
    // blended as rotations (the short way between neighbouring keys).
    AnimationClip& boneRotation(HumanBone bone, std::vector<Keyframe> eulerKeys);
    // A bone's local position (the hips dropping in a fall, say).
    AnimationClip& bonePosition(HumanBone bone, std::vector<Keyframe> keys);
    // Calls fn with the playing animator when playback passes `time` (again
    // on every loop); an event at 0 runs as the state starts. It runs in the
    // animation phase after the frame's pose is written, guarded like a hook.
    AnimationClip& event(float time, std::function<void(Animator&)> fn);
    // Length in seconds: by default the latest key or event.
    AnimationClip& setLength(float seconds);

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrap_; }
    float length() const;
    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Event>& events() const { return events_; }

private:
    std::string name_;
    WrapMode wrap_;
    float length_ = -1;  // negative: from the keys and events
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
