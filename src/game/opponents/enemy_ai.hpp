#pragma once
// A foot soldier's behaviour and health. Unaware until alerted (its
// detection sphere, a fellow's call or any damage); then it leaves its
// patrol and, every physics step, faces the player and aims when within
// `solider` metres or runs with its rifle across the chest farther away.
// The first damage kills it: a normal death, or a headshot death when 1
// health or less is left; each death is counted in the shared
// enemyDeadCount, the gun holds its fire from then on and the body is
// removed 2.2 s later.
//
// Besides its Animator ("playerDetected", "isClose", "isHit", "isDead",
// "isHeadshot") the soldier's object carries a box collider, its detection
// sphere, a rigid body, a navigation agent, a path-follow mover and a
// minimap marker, with a sphere collider on a child; a soldier placed
// without the agent, mover or marker simply has none to stop or hide.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class Animator;
class GameObject;
class Slider;
class Transform;
}  // namespace engine
namespace match {
class GamePlayManager;
}

namespace opponents {

class MuzzleFire;

class EnemyAI : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    int currentHealth = 100;
    engine::Ref<engine::GameObject> target;  // the player, refreshed every physics step
    engine::Ref<MuzzleFire> muzzleFire;      // only its firing switch is used
    engine::Ref<engine::GameObject> rifle;   // moved between the pose anchors
    std::vector<engine::Ref<engine::GameObject>> enemyFellow;  // not read
    float distance = 0;                      // to target, metres
    bool playerDetected = false;
    bool isDead = false;
    engine::Ref<engine::Slider> enemyHealthbar;
    bool alertCheck = false;   // take the alerted pose at the next physics step
    float solider = 10;        // close range and navigation stopping distance, metres
    int animNumer = 1;         // not read
    bool oneTimeCheck = false; // the death has run
    bool fellowDetected = false;
    engine::Ref<engine::AudioSource> zombieHitSound;
    engine::Ref<engine::AudioSource> zombieAttackSound;  // never played
    engine::Ref<engine::AudioSource> zombieDeathSound;
    engine::Ref<engine::Transform> walk;      // pose anchors; walk is not used
    engine::Ref<engine::Transform> run;
    engine::Ref<engine::Transform> shooting;

    static constexpr float kHitSeconds = 0.5f;
    static constexpr float kHeadshotTextSeconds = 2;
    static constexpr float kRemoveSeconds = 2.2f;

    void changeAnimatorBool(const std::string& boolName, bool state);
    void Damage(int damageAmount);
    void notHitted();
    void headShotText() {}
    void destroyBody();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    engine::Animator& animator() const;
    void putRifleAt(const engine::Ref<engine::Transform>& anchor);
    void faceTarget();
    void die(bool headshot);
};

}  // namespace opponents
