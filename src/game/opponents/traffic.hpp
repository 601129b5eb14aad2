#pragma once
// A traffic car on a path-follow path: while the player's car or another
// traffic car is in its trigger (ahead of it) it stands, its path mover
// paused and its constant movers (wheels, beacons) stopped; 6 s after
// anything leaves the trigger it drives on.
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace match {
class GamePlayManager;
}

namespace opponents {

class Traffic : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;    // wired by the scene; not used
    engine::Ref<engine::GameObject> otherObj;   // the last object that stopped the car

    void resumeMove();

protected:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void setConstantMovers(bool on);
};

}  // namespace opponents
