#pragma once
// A trigger kept for scene wiring: an object tagged "Action" carries it, and
// whatever enters changes nothing.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace match {
class GamePlayManager;
}

namespace opponents {

class PlayersHealth : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    float hitAmount = 5;  // not used

    // Whether the last object to enter an "Action" trigger was tagged "Player"
    // (read by nothing in the game).
    bool playerEntered() const { return playerEntered_; }

protected:
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool playerEntered_ = false;
};

}  // namespace opponents
