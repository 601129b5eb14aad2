/*
 * Advances the animators and then the tweens each frame, and lets callbacks change both lists
 * while they are being walked. An animator keeps its list index in systemSlot, so it can leave
 * without a search; its place turns null and is closed up at the end of a pass. Tweens are marked
 * done or lose their target first, and are erased after the loop.
 */
#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween_state.hpp"
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"

namespace engine {

AnimationSystem::AnimationSystem() = default;

AnimationSystem::~AnimationSystem() {
    // An animator may outlive the system; without this it would still count itself as listed.
    for (Animator* a : animators_)
        if (a) a->systemSlot = -1;
}

AnimationSystem& AnimationSystem::current() { return Application::current().subsystem<AnimationSystem>(); }

AnimationSystem* AnimationSystem::find() {
    return Application::exists() ? Application::current().findSubsystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::add(Animator& a) {
    // A slot of 0 or more means it is already listed, so a second add does nothing.
    if (a.systemSlot >= 0) return;
    a.systemSlot = int(animators_.size());
    animators_.push_back(&a);
    ++animatorCount_;
}

void AnimationSystem::remove(Animator& a) {
    if (a.systemSlot < 0 || std::size_t(a.systemSlot) >= animators_.size() || animators_[std::size_t(a.systemSlot)] != &a)
        return;
    // Erasing here would shift the entries under a running pass and make the other animators'
    // slots wrong.
    animators_[std::size_t(a.systemSlot)] = nullptr;
    a.systemSlot = -1;
    --animatorCount_;
    compact_ = true;
}

void AnimationSystem::addTween(std::shared_ptr<TweenState> t) {
    // A newer tween of the same property of the same object replaces the older.
    for (auto& old : tweens_)
        if (!old->done && old->target.target() == t->target.target() && old->target.property() == t->target.property())
            old->done = true;
    tweens_.push_back(std::move(t));
}

std::size_t AnimationSystem::tweenCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                     [](const auto& t) { return !t->done && t->target.alive(); }));
}

void AnimationSystem::onAnimate() {
    runAnimators();
    runTweens();
}

void AnimationSystem::runAnimators() {
    const float game = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // By index: an animation event may activate (append) or deactivate (null) animators.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a) a->animate(a->updateMode == Animator::UpdateMode::UnscaledTime ? real : game);
    }
    if (!compact_) return;
    compact_ = false;
    // Closing the gaps moves later animators down, so the slots are written again: with slot 1 of
    // three gone, the animator from slot 2 gets slot 1.
    std::erase(animators_, nullptr);
    for (std::size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot = int(i);
}

void AnimationSystem::runTweens() {
    const float game = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // By index: onComplete may start tweens; they are reached this pass too
    // (shown at their start) and move from the next frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, not a reference: a tween started by onComplete can reallocate the
        // vector while this one is still in use.
        const std::shared_ptr<TweenState> t = tweens_[i];
        if (t->done || !t->target.alive()) continue;
        if (t->fresh) {
            t->fresh = false;
            continue;
        }
        t->elapsed += t->options.unscaledTime ? real : game;
        if (t->apply()) t->finish();
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done || !t->target.alive(); });
}

}  // namespace engine
