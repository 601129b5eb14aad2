#include "game/autoplay/autopilot_bot.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/game_play_manager.hpp"

namespace autoplay {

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
        waitedFor_ = 0;
        kickWhenAimed();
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

void AutopilotBot::kickWhenAimed() {
    match::BallScript* b = ball.get();
    engine::GameObject* car = gpm->player.get();
    if (!b || !b->ballAttached || !car || !attackGoal) return;
    const engine::Vec3 carPos = car->transform().position();
    engine::Vec3 toGoal = attackGoal->position() - carPos;
    toGoal.y = 0;
    const float distance = glm::length(toGoal);
    if (distance > kickRange || distance < 1e-3f) return;
    engine::Vec3 nose = car->transform().forward();
    nose.y = 0;
    if (glm::length(nose) < 1e-3f) return;
    const float cosine = glm::dot(glm::normalize(nose), toGoal / distance);
    if (cosine > std::cos(0.35f)) b->pushingBall(false);
}

}  // namespace autoplay
