#pragma once
// A gun: its muzzle flash blinks on a fixed rhythm (shown `interval`
// seconds, hidden as long) and, while `shouldShow` is on, each shown half
// fires at most one ray shot from `fpsCam` that pushes the body it hits and
// wears down the health bar of an "Enemy" vehicle's shooting zone. The rhythm
// ends for good at the first show step after the match is lost.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class LineRenderer;
class Transform;
struct RaycastHit;
}  // namespace engine
namespace match {
class GamePlayManager;
}

namespace opponents {

class MuzzleFire : public engine::Script {
public:
    float interval = 0.5f;  // seconds of each half of the flash rhythm
    bool shouldShow = false;
    engine::Ref<match::GamePlayManager> gpm;  // looked up at start, not used afterwards
    engine::Ref<engine::GameObject> muzzleFire;  // the flash
    float fireRate = 0.25f;      // least seconds between two shots
    float weaponRange = 50;      // metres
    float hitForce = 100;        // N on a hit body
    engine::Ref<engine::Transform> gunEnd;  // not used
    engine::Ref<engine::GameObject> fpsCam;  // the shot ray starts here, along its forward
    float shotDuration = 0.07f;  // seconds the laser line shows
    engine::Ref<engine::AudioSource> gunAudio;       // taken from this object at start
    engine::Ref<engine::LineRenderer> laserLine;     // taken from this object at start
    engine::Ref<engine::AudioSource> bulletFly;      // played 0.2 s after a shot
    engine::Vec3 torqueTemp{0, 0, 0};                // current spin of TorqueObject, degrees/s
    engine::Ref<engine::GameObject> TorqueObject;    // optional spinning part
    engine::Vec3 TorqueSpeedAxis{0, 0, 0};           // spin given at each firing show step
    float nextFire = 0;          // game time of the earliest next shot
    float amount = 10;           // not used
    float enemyAmount = 10;      // health taken from an enemy vehicle per hit
    engine::Vec3 pos{0, 0, 0};   // not used

    void showMuzzleFire();
    void hideMuzzleFire();
    engine::Routine ShotEffect();
    void bloodEnd() {}
    void hitEffect() {}

protected:
    void start() override;

private:
    void shoot();
    void hitEnemy(engine::GameObject& enemy);
    bool reportedEnemyWithoutZone_ = false;
};

}  // namespace opponents
