#pragma once
// The state machine an Animator runs: parameters, states that each play a
// clip, and transitions between states on parameter conditions. Built once
// (by a scene builder) and shared, read-only, by every animator that runs it;
// the parameter values live in each Animator.
//
//   auto box = std::make_shared<AnimatorController>();
//   box->addBool("complete");
//   box->addState("grow-in", growIn);        // the first state is where it starts
//   box->addState("shrink-away", shrinkAway);
//   box->addTransition("grow-in", "shrink-away").when("complete", true);
//   box->addTransition("shrink-away", "grow-in").when("complete", false);
//
// Names are exact strings. Naming an unknown state or parameter while
// building throws std::invalid_argument.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"

namespace engine {

class AnimatorController;

enum class ParameterKind {
    Bool,
    Trigger,  // a bool that a transition taking it sets back to false
};

struct AnimatorParameter {
    std::string name;
    ParameterKind kind;
    bool initial;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be null: the state animates nothing
    float speed = 1;        // playback speed of the clip
};

class AnimatorTransition {
public:
    struct Condition {
        int parameter;
        bool value;  // the bool must equal it; a trigger must be set
    };
    static constexpr int kAnyState = -1;

    // Taken only while the parameter has this value (a trigger: while set).
    AnimatorTransition& when(std::string_view parameter, bool value = true);
    // Taken only once the source state has played this many times its clip's
    // length (1: to its end; 0.5: half way). Without it: at once.
    AnimatorTransition& afterExitTime(float normalizedTime);
    // Blends from the pose the old state left to the new state's clip over
    // this many seconds (at the animator's speed). Without it: at once.
    AnimatorTransition& crossFade(float seconds);

    int from() const { return from_; }
    int to() const { return to_; }
    const std::vector<Condition>& conditions() const { return conditions_; }
    const std::optional<float>& exitTime() const { return exitTime_; }
    float fadeSeconds() const { return fade_; }

private:
    friend class AnimatorController;
    AnimatorTransition(const AnimatorController& owner, int from, int to) : owner_(&owner), from_(from), to_(to) {}

    const AnimatorController* owner_;
    int from_;
    int to_;
    std::vector<Condition> conditions_;
    std::optional<float> exitTime_;
    float fade_ = 0;
};

class AnimatorController {
public:
    AnimatorController() = default;
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    AnimatorController& addBool(std::string name, bool initial = false);
    AnimatorController& addTrigger(std::string name);
    AnimatorController& addState(std::string name, AnimationClipPtr clip, float speed = 1);
    // Transitions are tried in the order added, those from any state first;
    // one from any state never re-enters the state that is playing.
    AnimatorTransition& addTransition(std::string_view from, std::string_view to);
    AnimatorTransition& addTransitionFromAnyState(std::string_view to);

    // Lookups: -1 when absent.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

private:
    int requireState(std::string_view name) const;
    void addParameter(std::string name, ParameterKind kind, bool initial);

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;  // a deque: builders keep references
};

}  // namespace engine
