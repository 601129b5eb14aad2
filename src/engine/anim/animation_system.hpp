#pragma once
// The animation phase of the frame (Subsystem::onAnimate, after lateUpdate
// and before render): every active Animator in the order they became
// active, then every running tween (so a tween wins over a clip on the same
// property). Made on first use by an Animator or a tween.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/subsystem.hpp"

namespace engine {

class Animator;
struct TweenState;

class AnimationSystem : public Subsystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    SubsystemSlot slot() const override { return SubsystemSlot::animation; }

    // The running Application's, made on first use; null from find() when none runs or none was made.
    static AnimationSystem& current();
    static AnimationSystem* find();

    void add(Animator& a);
    void remove(Animator& a);
    std::size_t animatorCount() const { return animatorCount_; }

    void addTween(std::shared_ptr<TweenState> t);
    std::size_t tweenCount() const;  // running, delayed ones included

    void onAnimate() override;

private:
    void runAnimators();
    void runTweens();

    std::vector<Animator*> animators_;  // null: left during a pass
    std::size_t animatorCount_ = 0;
    bool compact_ = false;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
