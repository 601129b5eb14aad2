#pragma once
// A soldier's detection sphere: the first time the player enters it the
// sphere switches itself off, and a soldier tagged "Enemy" is alerted
// (crouching and position-changing soldiers only note it).
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace match {
class GamePlayManager;
}

namespace opponents {

class ColliderDetection : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    bool fellowEnemies = false;  // the sphere has fired

    // Alerts this soldier as if the player had entered, once its sphere has fired.
    void fellowEnemyCalled();

protected:
    void onTriggerEnter(engine::Collider& other) override;

private:
    void alert();
};

}  // namespace opponents
