/*
 * Builds the state graph by appending to three lists, turning names into indices on the way.
 * Parameters and states have to be added before a transition names them, since each name is looked
 * up at the call and only its index is kept. Nothing here removes or reorders entries, so stored
 * indices stay valid. A transition finds parameters through its pointer back to the controller.
 */
#include "engine/anim/animator_controller.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

AnimatorTransition& AnimatorTransition::when(std::string_view parameter, bool value) {
    const int index = owner_->parameterIndex(parameter);
    if (index < 0) throw std::invalid_argument("animator transition on unknown parameter \"" + std::string(parameter) + "\"");
    conditions_.push_back({index, value});
    return *this;
}

AnimatorTransition& AnimatorTransition::afterExitTime(float normalizedTime) {
    // A negative time becomes 0, which still sets the optional: exitTime() then holds 0 rather
    // than being empty.
    exitTime_ = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorTransition& AnimatorTransition::crossFade(float seconds) {
    fade_ = std::max(0.0f, seconds);
    return *this;
}

void AnimatorController::addParameter(std::string name, ParameterKind kind, bool initial) {
    // Bools and triggers share one list, so they cannot share a name either.
    if (parameterIndex(name) >= 0) throw std::invalid_argument("animator parameter \"" + name + "\" added twice");
    parameters_.push_back({std::move(name), kind, initial});
}

AnimatorController& AnimatorController::addBool(std::string name, bool initial) {
    addParameter(std::move(name), ParameterKind::Bool, initial);
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    addParameter(std::move(name), ParameterKind::Trigger, false);
    return *this;
}

AnimatorController& AnimatorController::addState(std::string name, AnimationClipPtr clip, float speed) {
    if (stateIndex(name) >= 0) throw std::invalid_argument("animator state \"" + name + "\" added twice");
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

int AnimatorController::requireState(std::string_view name) const {
    const int index = stateIndex(name);
    if (index < 0) throw std::invalid_argument("unknown animator state \"" + std::string(name) + "\"");
    return index;
}

AnimatorTransition& AnimatorController::addTransition(std::string_view from, std::string_view to) {
    // Both names resolve before push_back runs, so an unknown state throws and leaves the list as
    // it was.
    transitions_.push_back(AnimatorTransition(*this, requireState(from), requireState(to)));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::addTransitionFromAnyState(std::string_view to) {
    // kAnyState is -1, which is also what stateIndex gives for a missing name; requireState throws
    // on that, so a mistyped source cannot become an any-state transition.
    transitions_.push_back(AnimatorTransition(*this, AnimatorTransition::kAnyState, requireState(to)));
    return transitions_.back();
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

}  // namespace engine
