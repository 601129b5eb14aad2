#pragma once
// The fortress's garrison on the east side of the harbour arena: soldiers
// patrolling the rampart walk who notice the player's car across the east
// half of the pitch, face it, aim and fire (flashes and tracer lines, into
// the glass), and two turret guns on top of the arena's east wall that fire
// at the car while it is in their zones. Their shots push nothing (a shot
// must never move the ball); each shot that meets the player's car takes
// one of the five health stars shown at the top of the screen. Nothing here
// scores, moves the ball or ends a match.
#include <vector>

#include "content/props/prop_layers.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}
namespace match {
class GamePlayManager;
}
namespace opponents {
class EnemyAI;
class MuzzleFire;
class UserHealth;
}  // namespace opponents

namespace content::harbour {

// Physics layers that keep the soldiers' wide detection spheres from being
// tested against the shooting zones and the poles' triggers every step
// (pairs that can never matter): soldiers on one, zones and poles on the other.
inline constexpr int kSoldierLayer = 9;
inline constexpr int kZoneLayer = props::kPropTriggerLayer;
// Sets the two layers apart (for the running Application's physics).
void separateSoldiersFromZones();

struct FortressOptions {
    float shotForce = 0;        // the guns' hitForce
    float detectionRadius = 34; // the soldiers' detection spheres
    float closeRange = 30;      // EnemyAI::solider: aiming, not running, within it
    bool turretPosts = false;   // columns under the turrets where no arena wall carries them
};

struct Garrison {
    std::vector<::opponents::EnemyAI*> soldiers;
    std::vector<::opponents::MuzzleFire*> guns;   // the soldiers' rifles, then the turrets
    ::opponents::UserHealth* health = nullptr;
};

// Soldiers, turrets, zones and the health stars under `town`. Without a
// flow manager (an arena shown in a menu) the soldiers only stand there.
Garrison buildGarrison(engine::GameObject& town, match::GamePlayManager* gpm, const FortressOptions& options = {});

}  // namespace content::harbour
