#pragma once
// What makes a built soldier (soldier_body.hpp) a foot soldier in play: its
// colliders (body box, detection sphere, head), a rigid body, a navigation
// agent, a minimap marker, and EnemyAI wired to its rifle, pose anchors,
// health bar and sounds, with ColliderDetection and PlayerDetect beside it.
// The placing code makes the gun (its MuzzleFire) and adds what is its own:
// a patrol, a shooting zone, aiming scripts.
#include "content/opponents/soldier_body.hpp"

namespace match {
class GamePlayManager;
}
namespace opponents {
class EnemyAI;
class MuzzleFire;
}  // namespace opponents

namespace content::opponents {

struct SoldierKit {
    float detectionRadius = 14;     // metres: the trigger sphere that notices the player
    float closeRange = 8;           // EnemyAI's `solider`: aims at or below it
    int layer = -1;                 // physics layer of the soldier and its head; -1 keeps the object's
    bool heldUntilEngaged = false;  // body kinematic until EnemyAI lets it go (a patrol carries it)
    float agentSpeed = 3.5f;        // m/s
    float markerSize = 10;          // minimap dot, canvas units
    float probeRange = 50;          // PlayerDetect's forward ray, metres
    engine::Vec3 healthBarAt{0, 0, 0};
};

::opponents::EnemyAI& armSoldier(engine::Scene& scene, engine::GameObject& soldier, const SoldierParts& parts,
                                 match::GamePlayManager& gpm, ::opponents::MuzzleFire& gun, const SoldierKit& kit = {});

}  // namespace content::opponents
