#pragma once
// A forward probe on a soldier: every frame a ray of `Range` metres along
// its forward, noting whether it meets the ground. Nothing in the game acts
// on it and it shows nothing, so a release build casts no ray (about 1.5 us
// a frame per soldier in a busy scene).
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace match {
class GamePlayManager;
}

namespace opponents {

class PlayerDetect : public engine::Script {
public:
    float Angle = 70;  // not used
    float speed = 2;   // not used
    float Range = 50;  // metres
    engine::Vec3 pointA{0, 0, 0}, pointB{0, 0, 0};  // not used
    engine::Ref<match::GamePlayManager> gpm;        // not used

#ifdef NDEBUG
    static constexpr bool kProbes = false;
#else
    static constexpr bool kProbes = true;
#endif

    // What the last probe met: something at all, and whether it was tagged "ground".
    bool sawSomething() const { return sawSomething_; }
    bool sawGround() const { return sawGround_; }

protected:
    void update() override;

private:
    bool sawSomething_ = false;
    bool sawGround_ = false;
};

}  // namespace opponents
