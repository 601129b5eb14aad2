/*
 * Plays a controller's states on its object. A frame moves the clip time on, takes at most one
 * transition, writes the pose and then runs the events that were passed. Parameter values share
 * their indices with the controller's parameters, and bindings share theirs with the current
 * clip's tracks. Activation joins the AnimationSystem, while deactivation leaves it and rewinds,
 * so playback then starts again from state 0. A generation count tells a running event loop that
 * its animator was rewound or destroyed.
 */
#include "engine/anim/animator.hpp"

#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {
// currentState returns a reference, so the name for no state needs storage that outlives the call.
const std::string kNoState;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// The copy shares the controller but not the playback: it starts without a state and with the
// parameters at their initial values.
Animator::Animator(const Animator& o) : Component(o), updateMode(o.updateMode), speed(o.speed), enabled(o.enabled) {
    setController(o.controller_);
}

Animator::~Animator() { leaveSystem(); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    rewind();
}

void Animator::rewind() {
    ++generation_;
    state_ = -1;
    time_ = 0;
    justEntered_ = false;
    bindings_.clear();
    // These point into the clips of the controller that was playing, so they must not survive a
    // change of controller.
    dueEvents_.clear();
    values_.clear();
    if (controller_)
        for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.initial);
}

// Gives -1 for an unknown name, or for any name without a controller, and logs `what` as the
// method that asked. Callers must check the index before using it on values_.
int Animator::parameter(std::string_view name, const char* what) const {
    const int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) {
        const std::string owner = hasOwner() ? gameObject().name() : std::string("?");
        Debug::logWarning(std::string("Animator.") + what + " on \"" + owner + "\": no parameter \"" + std::string(name) + "\"");
    }
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int i = parameter(name, "setBool"); i >= 0) values_[std::size_t(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, "getBool");
    return i >= 0 && values_[std::size_t(i)];
}

void Animator::setTrigger(std::string_view name) {
    // Stays set over frames until a transition that has it as a condition is taken, or until
    // resetTrigger or a rewind clears it.
    if (const int i = parameter(name, "setTrigger"); i >= 0) values_[std::size_t(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (const int i = parameter(name, "resetTrigger"); i >= 0) values_[std::size_t(i)] = false;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

void Animator::play(std::string_view name) {
    const int i = controller_ ? controller_->stateIndex(name) : -1;
    if (i < 0) {
        Debug::logWarning("Animator.play on \"" + (hasOwner() ? gameObject().name() : std::string("?")) +
                          "\": no state \"" + std::string(name) + "\"");
        return;
    }
    // No transition is consulted, and naming the current state restarts it. The next animate call
    // then shows time 0 instead of advancing, and fires the events at 0.
    enter(i);
}

const AnimatorState* Animator::state() const {
    return controller_ && state_ >= 0 ? &controller_->states()[std::size_t(state_)] : nullptr;
}

const std::string& Animator::currentState() const {
    const AnimatorState* s = state();
    return s ? s->name : kNoState;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    const float length = s && s->clip ? s->clip->length() : 0.0f;
    // A state without a clip, or with one of zero length, counts as finished. Loops are not
    // wrapped: 2.5 seconds into a one-second loop gives 2.5.
    return length > 0 ? time_ / length : 1.0f;
}

void Animator::onOwnerActivated() {
    if (Application::exists()) AnimationSystem::current().add(*this);
}

void Animator::onOwnerDeactivated() {
    leaveSystem();
    rewind();
}

void Animator::onOwnerDestroyed() {
    leaveSystem();
    // Stops an event loop in animate after the event that destroyed the owner.
    ++generation_;
}

void Animator::leaveSystem() {
    if (systemSlot < 0) return;
    // find() makes no new system, as current() would, so leaving also works when the application
    // is already gone.
    if (AnimationSystem* sys = AnimationSystem::find()) sys->remove(*this);
    systemSlot = -1;
}

void Animator::enter(int index) {
    state_ = index;
    time_ = 0;
    justEntered_ = true;
    bindings_.clear();
    const AnimatorState& s = controller_->states()[std::size_t(index)];
    if (!s.clip || !hasOwner()) return;
    for (const AnimationClip::Track& track : s.clip->tracks()) {
        Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
        if (!t) {
            Debug::logDebug("Animator on \"" + gameObject().name() + "\": clip \"" + s.clip->name() + "\" finds no \"" +
                            track.path + "\"");
            // An empty binding holds the place of the missing child, so later bindings still match
            // their tracks; sample skips it.
            bindings_.emplace_back();
            continue;
        }
        bindings_.push_back(PropertyBinding::bind(t->gameObject(), track.property));
    }
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorTransition::Condition& c : t.conditions()) {
        const bool v = values_[std::size_t(c.parameter)];
        const bool trigger = controller_->parameters()[std::size_t(c.parameter)].kind == ParameterKind::Trigger;
        // A trigger only has to be set, whatever value the condition carries; a bool has to equal
        // that value.
        if (trigger ? !v : v != c.value) return false;
    }
    if (t.exitTime() && normalizedTime() < *t.exitTime()) return false;
    return true;
}

const AnimatorTransition* Animator::pickTransition() const {
    // Transitions from any state are tried before those of the current state; within a pass the
    // controller's order decides.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (anyState != (t.from() == AnimatorTransition::kAnyState)) continue;
            // An any-state transition into the current state is skipped, or it would restart that
            // state every frame while its conditions hold.
            if (anyState ? t.to() == state_ : t.from() != state_) continue;
            if (conditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

// Events passed going from clip time `from` (exclusive) to `to` (inclusive),
// both unwrapped; a loop repeats them every length.
void Animator::collectEvents(float from, float to) {
    const AnimatorState* s = state();
    // A speed of zero or below gives no forward step, so no events fire.
    if (!s || !s->clip || s->clip->events().empty() || to <= from) return;
    const AnimationClip& clip = *s->clip;
    const float length = clip.length();
    if (clip.wrapMode() == WrapMode::Hold || length <= 0) {
        for (const AnimationClip::Event& e : clip.events())
            if (e.time > from && e.time <= to) dueEvents_.push_back(&e);
        return;
    }
    // A long frame over a short loop fires each event a few times at most.
    constexpr int kMaxRounds = 4;
    // With length 1, going from 0.9 to 2.1 starts at round 0: an event at 0.5 fires once, at 1.5,
    // and one at 0 fires at 1 and at 2. The max turns the -1 used on entry into round 0.
    const float first = std::max(0.0f, std::floor(from / length));
    for (int k = 0; k < kMaxRounds; ++k) {
        const float base = (first + float(k)) * length;
        if (base > to) break;
        for (const AnimationClip::Event& e : clip.events())
            if (base + e.time > from && base + e.time <= to) dueEvents_.push_back(&e);
    }
}

void Animator::sample() {
    const AnimatorState* s = state();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    const float length = clip.length();
    float t = time_;
    // A loop wraps to its start at exactly its length: with length 1, time 1 samples 0 and time
    // 2.5 samples 0.5.
    if (clip.wrapMode() == WrapMode::Loop && length > 0) t = std::fmod(time_, length);
    else t = std::min(time_, length);
    const auto& tracks = clip.tracks();
    for (std::size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i)
        if (bindings_[i].alive()) bindings_[i].write(tracks[i].curve.evaluate(t));
}

void Animator::animate(float frameSeconds) {
    if (!enabled || !controller_ || controller_->states().empty()) return;
    dueEvents_.clear();
    if (state_ < 0) {
        enter(0);
        // The lower bound is exclusive, so starting from -1 is what lets an event at time 0 fire.
        collectEvents(-1, 0);
    } else if (!justEntered_) {
        const float before = time_;
        // Both speeds multiply: a frame of 0.02 seconds at 2 and 1.5 moves the clip by 0.06.
        time_ += frameSeconds * speed * state()->speed;
        collectEvents(before, time_);
    } else {
        collectEvents(-1, 0);
    }
    justEntered_ = false;

    // Picked after the time has moved, so exit times see this frame. Triggers among the conditions
    // are used up here, and events already collected from the old state stay queued ahead of the
    // new state's.
    if (const AnimatorTransition* t = pickTransition()) {
        for (const AnimatorTransition::Condition& c : t->conditions())
            if (controller_->parameters()[std::size_t(c.parameter)].kind == ParameterKind::Trigger)
                values_[std::size_t(c.parameter)] = false;
        enter(t->to());
        // The new state's time 0 is shown in this very frame, so the next one must advance.
        justEntered_ = false;
        collectEvents(-1, 0);
    }

    sample();
    // Bone curves are sampled with the other tracks above; the IK pass
    // (Script::onAnimatorIK of this object's scripts, which then set goals
    // for the bones) goes here, before the pose is final and events run.

    if (dueEvents_.empty()) return;
    // play() inside an event leaves the generation unchanged, so the remaining events still run; a
    // rewind raises it and ends the loop.
    const std::uint64_t generation = generation_;
    const auto keep = controller_;  // an event may swap the controller that holds the clips
    // Moved to a local list because a rewind inside an event clears the member, which would break
    // the loop over it.
    const auto events = std::move(dueEvents_);
    dueEvents_.clear();
    for (const AnimationClip::Event* e : events) {
        guarded(HookSite(*this, "animation event"), [&] { e->fn(*this); });
        if (generation != generation_) break;  // rewound or destroyed by the event
    }
}

}  // namespace engine
