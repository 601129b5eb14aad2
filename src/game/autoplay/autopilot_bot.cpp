/*
 * Plays a match in place of a player: start picks the aim point once, update answers open panels,
 * and fixedUpdate overrides the car's input while it carries the ball or backs away. At other
 * times fixedUpdate writes no input, which leaves the computer driver's own in place. Panel waits
 * and driving keep separate timers, so neither delays the other.
 */
#include "game/autoplay/autopilot_bot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace autoplay {

void AutopilotBot::start() {
    aim_ = attackGoal;
    if (GameConstants::activeMode != match::kPenalty || !aimLeft || !aimRight) return;
    // The task's own computer car nearest the goal attacked is its keeper or defender.
    engine::GameObject* keeper = nullptr;
    float nearest = 1e9f;
    for (auto* ai : engine::findObjectsOfType<vehicle::AICarController>())
        if (ai->gameObject().compareTag("Enemy")) {
            const float d = glm::distance(ai->transform().position(), attackGoal->position());
            if (d < nearest) nearest = d, keeper = &ai->gameObject();
        }
    // With no car tagged Enemy the aim stays on attackGoal, as it does outside penalty mode.
    if (!keeper) return;
    const float x = keeper->transform().position().x;
    const engine::Vec3 l = aimLeft->position(), r = aimRight->position();
    // Compares gaps along world x only, so the goal line has to run along x. Posts at -3 and 3
    // with the keeper at 1 give gaps of 4 and 2, so aimLeft is taken; a tie goes to aimRight.
    aim_ = std::fabs(l.x - x) > std::fabs(r.x - x) ? aimLeft : aimRight;
    if (auto* ai = gpm->player ? gpm->player->get<vehicle::AICarController>() : nullptr) {
        ai->attackGoal = aim_;
        ai->goalWidth = postAimWidth;
    }
}

bool AutopilotBot::due(bool waiting) {
    if (!waiting) return false;
    waitedFor_ += engine::Time::unscaledDeltaTime();
    if (waitedFor_ < thinkSeconds) return false;
    waitedFor_ = 0;
    return true;
}

void AutopilotBot::update() {
    match::GamePlayManager& m = *gpm;
    const bool box = dialog && dialog->gameObject().activeInHierarchy();
    const bool halfTime = m.halfTimePanel && m.halfTimePanel->activeSelf();
    const bool won = m.levelCompletePanel && m.levelCompletePanel->activeSelf();
    const bool lost = m.levelFailPanel && m.levelFailPanel->activeSelf();
    if (!box && !halfTime && !won && !lost) {
        // Each panel gets a full thinkSeconds; a leftover wait would shorten the next one.
        waitedFor_ = 0;
        return;
    }
    if (!due(true)) return;
    if (box) {
        dialog->hideObjBox();
    } else if (halfTime) {
        m.timeScaleNetural();
        m.halfTimePanel->setActive(false);
    } else if (won && playOn) {
        // The last level of the last mode has no next one: play it again.
        if (m.nextBtn && !m.nextBtn->activeSelf()) m.restartGame();
        else m.continueBtn();
    } else if (lost && playOn) {
        m.restartGame();
    }
}

void AutopilotBot::fixedUpdate() {
    match::BallScript* b = ball.get();
    engine::GameObject* car = gpm->player.get();
    auto* controller = car ? car->get<vehicle::CarController>() : nullptr;
    if (backAwayLeft_ > 0 && controller && controller->canControl) {
        // Pinned with the ball in a corner, the kick only bounces it off the
        // wall back onto the nose, which catches it again: get clear first.
        backAwayLeft_ -= engine::Time::deltaTime();
        controller->input = {.brake = 1};
        return;
    }
    // Also reached when the car is gone or may not be controlled: the rest of the reversing is
    // dropped, so it cannot resume once control returns.
    backAwayLeft_ = 0;
    if (!b || !b->ballAttached || !controller || !controller->canControl || !aim_) {
        carriedFor_ = 0;
        stuckFor_ = 0;
        return;
    }
    carriedFor_ += engine::Time::deltaTime();
    // Aim at the middle of the goal, a metre behind its line.
    const engine::Vec3 aim = aim_->position() - aim_->forward();
    const engine::Vec3 c = car->transform().position();
    // Zero stuckFor_ doubles as the mark for "no anchor yet". Circling within one metre of the
    // anchor still counts as stuck.
    if (stuckFor_ == 0 || glm::length(c - stuckAnchor_) > 1) {
        stuckAnchor_ = c;
        stuckFor_ = 0;
    }
    stuckFor_ += engine::Time::deltaTime();
    const engine::Vec3 nose = car->transform().forward();
    // The tiny offset keeps normalize from dividing by zero when the nose points straight up or
    // down.
    const engine::Vec2 f = glm::normalize(engine::Vec2(nose.x, nose.z) + engine::Vec2(1e-6f, 0));
    const engine::Vec2 d(aim.x - c.x, aim.z - c.z);
    const engine::Vec2 right(f.y, -f.x);
    // Positive means the goal lies to the right. With f (0, 1), right is (1, 0), and d (10, 10)
    // gives 45 degrees; steering is already full from 20 degrees on.
    const float angle = std::atan2(glm::dot(d, right), glm::dot(d, f)) * 57.29578f;
    const float distance = glm::length(d);
    const float turn = std::fabs(angle);
    vehicle::CarInput in;
    in.steer = std::clamp(angle / 20, -1.0f, 1.0f);
    in.throttle = turn > 60 ? 0.5f : 1.0f;  // a tight turn slowly, or the ball rolls off the nose
    in.boost = turn < 8 && distance > kickRange + 10;
    controller->input = in;
    if ((distance < kickRange && turn < kickAngle) || carriedFor_ > longestCarry || stuckFor_ > stuckCarry) {
        // Must come before stuckFor_ is cleared below. A kick in range or after a long carry
        // starts no reversing.
        if (stuckFor_ > stuckCarry) backAwayLeft_ = backAway;
        b->pushingBall(false);
        carriedFor_ = 0;
        stuckFor_ = 0;
    }
}

}  // namespace autoplay
