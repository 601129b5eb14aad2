#pragma once
// Plays an AnimatorController on its object: keeps the parameter values,
// the current state and its time, and writes the state's clip into the
// properties of the object and its children once a frame, in the animation
// phase (after lateUpdate, before render; see application.hpp).
//
// Each frame: the state's time advances by the frame time (game time, or
// real time with UpdateMode::UnscaledTime) times `speed` and the state's
// speed; then the first transition whose conditions hold is taken (one a
// frame; the new state starts at time 0); then the clip is sampled and
// written; then the clip events passed are called. A state entered by a
// transition, by play() or by activation shows its time-0 pose that very
// frame and advances from the next. A parameter set in update therefore
// shows in the same frame.
//
// With a Skeleton on the object, bone curves write its bones, and after the
// clip the IK pass runs: the goals' weights go back to 0, every started,
// enabled script of the object gets onAnimatorIK(0) to set goals
// (setIKPositionWeight, setIKPosition), then each weighted limb is bent
// towards its goal (solveTwoBoneIK). Then onAfterAnimate is raised: the pose
// is final there, and a listener may still turn bones before render.
//
// Deactivating the object rewinds the animator: on the next activation it
// starts in the first state with the parameters at their initial values
// (values set while it is inactive are kept). The animated properties keep
// what was last written. A copy (instantiate) shares the controller and
// starts afresh.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Transform;

// The limbs' ends the IK pass can pull.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
public:
    enum class UpdateMode {
        Normal,        // game time: stands still at time scale 0
        UnscaledTime,  // real time: runs on at time scale 0 (the objective box, pause panels)
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& o);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;
    bool enabled = true;  // off: holds its state and writes nothing

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    void setController(std::shared_ptr<const AnimatorController> controller);  // rewinds

    // Parameters by exact name. An unknown name logs a warning and does nothing
    // (reads give false).
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);    // set until a transition takes it
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Jumps into a state from its start (no transition needed); an unknown
    // name logs a warning.
    void play(std::string_view state);
    // The playing state's name; empty before the first animation phase or
    // without a controller.
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    float stateTime() const { return time_; }  // seconds into the state, at its speed; not wrapped
    // stateTime over the clip's length: 1 at the end of one play, 2.5 half way
    // through a loop's third round. 1 for a clip of no length.
    float normalizedTime() const;

    // The bone of the Skeleton on this object; null without one or unmapped.
    Transform* getBoneTransform(HumanBone bone) const;

    // IK goals, for onAnimatorIK: a position in world space and how much the
    // limb follows it (0: the clip's pose, 1: on the goal).
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKPosition(AvatarIKGoal goal, const Vec3& position);
    float getIKPositionWeight(AvatarIKGoal goal) const { return ik_[std::size_t(goal)].weight; }
    Vec3 getIKPosition(AvatarIKGoal goal) const { return ik_[std::size_t(goal)].position; }

    // Raised each frame this animator has written its pose (after the IK pass).
    Event<> onAfterAnimate;

    // Engine use.
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;
    void animate(float frameSeconds);  // by AnimationSystem; frameSeconds as updateMode says
    int systemSlot = -1;               // index in AnimationSystem's list

private:
    const AnimatorState* state() const;
    int parameter(std::string_view name, const char* what) const;
    void rewind();
    void enter(int state);
    const AnimatorTransition* pickTransition() const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void collectEvents(float from, float to);
    void sample();
    void leaveSystem();
    Skeleton* skeleton() const;
    void runIK(Skeleton& skeleton);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<char> values_;  // per controller parameter
    int state_ = -1;
    float time_ = 0;
    bool justEntered_ = false;
    std::vector<PropertyBinding> bindings_;  // the state clip's tracks, in order
    std::vector<const AnimationClip::Event*> dueEvents_;
    std::uint64_t generation_ = 0;  // bumped by every rewind: events stop firing

    struct IKGoal {
        Vec3 position{0};
        float weight = 0;
    };
    std::array<IKGoal, 4> ik_{};
    mutable Ref<Skeleton> skeleton_;  // found on first need
    std::vector<AnimValue> fadeFrom_;  // per binding: the pose a cross-fade starts from
    float fadeLength_ = 0;
    float fadeTime_ = 0;
};

}  // namespace engine
