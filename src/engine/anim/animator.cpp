/*
 * Runs a controller's states on one object and turns the current state's clip into component
 * writes. animate drives the frame: it advances time, takes at most one transition, samples the
 * clip, runs IK and then calls the clip events that fell due. enter resolves the clip's tracks
 * into bindings_, which stays index for index with the tracks and with fadeFrom_. Scripts and
 * events can rewind or destroy the animator in the middle of a frame, so generation_ is compared
 * after they run.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/two_bone_ik.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {
// currentState returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// Only the settings and the shared controller carry over. Parameters, state, the system slot, IK
// goals and onAfterAnimate listeners start fresh.
Animator::Animator(const Animator& o) : Component(o), updateMode(o.updateMode), speed(o.speed), enabled(o.enabled) {
    setController(o.controller_);
}

Animator::~Animator() { leaveSystem(); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    rewind();
}

void Animator::rewind() {
    // animate compares this number around hooks and events to learn that its state has been reset
    // beneath it.
    ++generation_;
    state_ = -1;
    time_ = 0;
    justEntered_ = false;
    bindings_.clear();
    dueEvents_.clear();
    fadeFrom_.clear();
    fadeLength_ = 0;
    values_.clear();
    // values_ runs parallel to the controller's parameters, so a parameter's index serves for
    // both.
    if (controller_)
        for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.initial);
}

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
    // A trigger is stored like a bool that is true; animate sets it back when a transition that
    // names it is taken.
    if (const int i = parameter(name, "setTrigger"); i >= 0) values_[std::size_t(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (const int i = parameter(name, "resetTrigger"); i >= 0) values_[std::size_t(i)] = false;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// The state changes at once, cutting any cross-fade, but the pose and the events at time 0 wait
// for the next animate, which recognises the entry by justEntered_.
void Animator::play(std::string_view name) {
    const int i = controller_ ? controller_->stateIndex(name) : -1;
    if (i < 0) {
        Debug::logWarning("Animator.play on \"" + (hasOwner() ? gameObject().name() : std::string("?")) +
                          "\": no state \"" + std::string(name) + "\"");
        return;
    }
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
    // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5. A state without length
    // counts as finished, so exit times up to 1 pass immediately.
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
    // Makes an animate call that is still on the stack stop after the hook or event that destroyed
    // the owner.
    ++generation_;
}

void Animator::leaveSystem() {
    // A negative slot means not registered, so the destructor may call this again after the
    // owner's callbacks did. find() is used so that leaving never creates the system.
    if (systemSlot < 0) return;
    if (AnimationSystem* sys = AnimationSystem::find()) sys->remove(*this);
    systemSlot = -1;
}

// The index must be valid for the current controller. Clearing the fade makes every entry a hard
// cut unless animate sets up a cross-fade afterwards.
void Animator::enter(int index) {
    state_ = index;
    time_ = 0;
    justEntered_ = true;
    bindings_.clear();
    fadeFrom_.clear();
    fadeLength_ = 0;
    const AnimatorState& s = controller_->states()[std::size_t(index)];
    if (!s.clip || !hasOwner()) return;
    for (const AnimationClip::Track& track : s.clip->tracks()) {
        // A bone takes precedence over the path; an empty path means this object's own transform.
        Transform* t = track.bone >= 0        ? getBoneTransform(HumanBone(track.bone))
                       : track.path.empty() ? &transform()
                                            : transform().find(track.path);
        if (!t) {
            const std::string what = track.bone >= 0 ? std::string("bone ") + humanBoneName(HumanBone(track.bone)) : track.path;
            Debug::logDebug("Animator on \"" + gameObject().name() + "\": clip \"" + s.clip->name() + "\" finds no \"" +
                            what + "\"");
            // The empty binding holds the track's place; without it, later tracks would write
            // through the wrong bindings. sample skips it because it is not alive.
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
        // For a trigger only being set counts and c.value is ignored; a bool must equal c.value.
        if (trigger ? !v : v != c.value) return false;
    }
    // An exit time of 0.9 on a 2 second clip holds from 1.8 seconds on. A transition with neither
    // conditions nor exit time holds at once.
    if (t.exitTime() && normalizedTime() < *t.exitTime()) return false;
    return true;
}

const AnimatorTransition* Animator::pickTransition() const {
    // Transitions from any state are tried before those of the current state; within each pass the
    // controller's order decides.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (anyState != (t.from() == AnimatorTransition::kAnyState)) continue;
            // An any-state transition into the current state is skipped, or a bool that stays true
            // would restart the state every frame.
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
    // Time that stands still or runs backwards collects nothing.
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
    // Starts at the round that holds `from`. With length 1, an event at 0.5 and time going from
    // 0.9 to 2.1, the rounds give 0.5, 1.5 and 2.5, and only 1.5 fires. The clamp covers the -1
    // passed on entry, which lets events at 0 through.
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
    // time_ itself keeps growing so that normalizedTime and collectEvents can count rounds; only
    // the sampling time wraps, 2.5 becoming 0.5 for a length of 1.
    if (clip.wrapMode() == WrapMode::Loop && length > 0) t = std::fmod(time_, length);
    else t = std::min(time_, length);
    const auto& tracks = clip.tracks();
    // enter empties fadeFrom_, so the size test keeps a fade from indexing a pose that was not
    // captured for these bindings.
    const bool fading = fadeTime_ < fadeLength_ && fadeFrom_.size() == bindings_.size();
    const float f = fading ? fadeTime_ / fadeLength_ : 1.0f;
    for (std::size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i) {
        if (!bindings_[i].alive()) continue;
        AnimValue v = tracks[i].curve.evaluate(t);
        if (fading) {
            AnimValue from = fadeFrom_[i];
            // Brings the start rotation to the target's side of the quaternion sphere so the fade
            // turns the short way.
            if (tracks[i].property == AnimatedProperty::LocalRotation && glm::dot(from.v, v.v) < 0) from.v = -from.v;
            v = AnimValue::lerp(from, v, f);
        }
        bindings_[i].write(v);
    }
}

Skeleton* Animator::skeleton() const {
    // A missing skeleton is not remembered: the lookup repeats on each call until one is found.
    if (!skeleton_ && hasOwner()) skeleton_ = Ref<Skeleton>(gameObject().get<Skeleton>());
    return skeleton_.get();
}

Transform* Animator::getBoneTransform(HumanBone bone) const {
    const Skeleton* s = skeleton();
    return s ? s->bone(bone) : nullptr;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    ik_[std::size_t(goal)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::setIKPosition(AvatarIKGoal goal, const Vec3& position) { ik_[std::size_t(goal)].position = position; }

void Animator::runIK(Skeleton& sk) {
    // Goals last a single frame, so a script has to set its weights again in each onAnimatorIK.
    // Positions stay but have no effect at weight 0.
    for (IKGoal& g : ik_) g.weight = 0;
    // By index: a script's hook may add components to the object.
    const auto& components = gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Script* s = components[i]->asScript();
        if (!s || !s->started() || !s->isActiveAndEnabled()) continue;
        guarded(HookSite(*s, "onAnimatorIK"), [&] { s->onAnimatorIK(0); });
    }
    struct Limb {
        AvatarIKGoal goal;
        HumanBone upper, lower, end;
        Vec3 bend;  // the middle joint's way when the limb is straight, in the body's axes
    };
    static constexpr Limb kLimbs[] = {
        {AvatarIKGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, {0, 0, 1}},
        {AvatarIKGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, {0, 0, 1}},
        {AvatarIKGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, {0, -1, -1}},
        {AvatarIKGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, {0, -1, -1}},
    };
    for (const Limb& limb : kLimbs) {
        const IKGoal& g = ik_[std::size_t(limb.goal)];
        if (g.weight <= 0) continue;
        Transform* upper = sk.bone(limb.upper);
        Transform* lower = sk.bone(limb.lower);
        Transform* end = sk.bone(limb.end);
        if (!upper || !lower || !end) continue;
        // The bend direction is given in body axes, so it is turned by this object's rotation into
        // world space, where the goal position also lies.
        solveTwoBoneIK(*upper, *lower, *end, g.position, g.weight, transform().rotation() * limb.bend);
    }
}

void Animator::animate(float frameSeconds) {
    if (!enabled || !controller_ || controller_->states().empty()) return;
    dueEvents_.clear();
    if (state_ < 0) {
        enter(0);
        // Starting from -1 makes the exclusive lower bound admit events at time 0.
        collectEvents(-1, 0);
    } else if (!justEntered_) {
        const float before = time_;
        time_ += frameSeconds * speed * state()->speed;
        // The fade follows the animator's speed but not the state's: with a 0.2 second fade at
        // speed 1, 0.05 seconds give a blend of 0.25 whatever the state's speed.
        fadeTime_ += frameSeconds * speed;
        collectEvents(before, time_);
    } else {
        // Entered by play() since the last frame: time stays at 0 for this frame and the entry
        // events are gathered.
        collectEvents(-1, 0);
    }
    justEntered_ = false;

    if (const AnimatorTransition* t = pickTransition()) {
        // Only the triggers of the transition taken are used up; others stay set for a later
        // frame.
        for (const AnimatorTransition::Condition& c : t->conditions())
            if (controller_->parameters()[std::size_t(c.parameter)].kind == ParameterKind::Trigger)
                values_[std::size_t(c.parameter)] = false;
        const float fade = t->fadeSeconds();
        enter(t->to());
        if (fade > 0) {
            fadeFrom_.reserve(bindings_.size());
            // Read after enter has bound the new clip and before sample writes, so this is the
            // pose now shown. Only properties the new clip animates are blended.
            for (const PropertyBinding& b : bindings_) fadeFrom_.push_back(b.read());
            fadeLength_ = fade;
            fadeTime_ = 0;
        }
        // The entry is handled in this frame. Left true, the flag would hold time at 0 for another
        // frame and gather the time-0 events twice. Events already due from the old state stay
        // queued ahead of them.
        justEntered_ = false;
        collectEvents(-1, 0);
    }

    sample();
    if (Skeleton* sk = skeleton()) {
        const std::uint64_t generation = generation_;
        runIK(*sk);
        if (generation != generation_) return;  // a hook rewound or destroyed this animator
    }
    onAfterAnimate.raise();

    if (dueEvents_.empty()) return;
    // Taken again after onAfterAnimate: a listener that rewinds has emptied dueEvents_, so the
    // return above already covers that case.
    const std::uint64_t generation = generation_;
    const auto keep = controller_;  // an event may swap the controller that holds the clips
    // Moved to a local list because an event that rewinds the animator clears dueEvents_ while
    // this loop is still running.
    const auto events = std::move(dueEvents_);
    dueEvents_.clear();
    for (const AnimationClip::Event* e : events) {
        guarded(HookSite(*this, "animation event"), [&] { e->fn(*this); });
        if (generation != generation_) break;  // rewound or destroyed by the event
    }
}

}  // namespace engine
