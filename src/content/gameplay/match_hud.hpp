#pragma once
// What the match's HUD does beside the flow manager's own readouts: the kick
// on its key (K, or the controller's Y) as well as its button, pause and
// resume on Esc (the phone's back key) or P, the boost meter of the player's
// car, the clock's plate while the clock runs, and the key help while no
// on-screen controls show.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
namespace match {
class BallScript;
class GamePlayManager;
}  // namespace match

namespace content::gameplay {

class MatchHud : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    std::vector<engine::Ref<match::BallScript>> balls;
    engine::Ref<engine::Image> boostFill;       // Filled image: the meter
    engine::Ref<engine::GameObject> clockPlate;  // shown while the clock's object is active
    engine::Ref<engine::GameObject> keyHelp;     // shown while the on-screen controls are not

    // The kick button's action: a caught ball is kicked away from the car.
    // Every ball hears it, as a caught one cannot tell it was not meant.
    void kick();
    // Esc / P: pause in play, resume when paused; nothing over a dialog, a
    // goal view, a result or the loading cover (the pause button is not on
    // screen then either).
    void pauseKey();

protected:
    void update() override;
    void lateUpdate() override;
};

}  // namespace content::gameplay
