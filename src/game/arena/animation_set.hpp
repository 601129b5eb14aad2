#pragma once
// The pole prop: its animator's "goBack" flag flips every `time` seconds for
// as long as the scene runs, and "goUp" is set for good once a car tagged
// "Player" enters the trigger of a pole tagged "pole".
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Animator;
}

namespace arena {

class AnimationSet : public engine::Script {
public:
    engine::Ref<engine::Animator> animator;
    float time = 4;  // seconds "goBack" stays true, then false

    void goBack();
    void goBackAgain();

protected:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace arena
