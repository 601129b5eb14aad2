/*
 * Switches the ball between loose and attached: a slow touch by the player catches it, an enemy's
 * touch or a kick frees it. While attached, it is pulled toward target by a force in update, not
 * fixed to it, so it can lag or roll away. The kick button is shown and hidden along with the
 * catch.
 */
#include "game/match/ball_script.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace match {

using GC = GameConstants;

void BallScript::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = collision.gameObject();
    if (other.compareTag("Player")) {
        const float speed = gpm->player->get<vehicle::CarController>()->speed();
        // A touch above the catch speed, or any touch while isPlentyModeAcitvate is set, strikes
        // the ball instead.
        if (speed <= kCatchSpeedKmh && !GC::isPlentyModeAcitvate) {
            ballAttached = true;
            gpm->kickBallBtn->setActive(true);
        } else {
            const int level = GC::activeLevel;
            // In penalty levels 7 to 9 the first such strike also schedules the level's
            // completion; oneTimeCheck keeps later strikes from scheduling it again.
            if (GC::activeMode == kPenalty && level >= 7 && level <= 9 && !oneTimeCheck) {
                gpm->DefendedText->setActive(true);
                invoke(&BallScript::Complete, 3);
                oneTimeCheck = true;
                engine::Debug::log("1");
            }
            BR->addExplosionForce(float(force), collision.contact(0).point, kStrikeRadius);
        }
    }
    if (other.compareTag("Enemy")) {
        gpm->kickBallBtn->setActive(false);
        ballAttached = false;
    }
}

void BallScript::update() {
    if (!ballAttached) return;
    const engine::Vec3 to = target->transform().position() - transform().position();
    const float length = glm::length(to);
    // Already at the target: dividing by a length near zero would give a useless direction.
    if (length < 1e-4f) return;
    BR->addForce(to / length * float(force));
}

void BallScript::pushingBall(bool val) {
    ballAttached = val;
    // The stronger force is for this one strike; 300 is set again below for the pull in update and
    // for later strikes.
    force = 550;
    BR->addExplosionForce(float(force), target->transform().position(), kStrikeRadius);
    gpm->kickBallBtn->setActive(false);
    force = 300;
}

void BallScript::Complete() {
    gpm->LevelComplete();
    engine::Debug::log("2");
}

}  // namespace match
