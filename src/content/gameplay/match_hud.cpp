/*
 * Handles the match's keys in update and refreshes the HUD's state in lateUpdate. Keys are checked
 * against what is on screen, so a key works only where its button would. Objects are reached
 * through references that may be empty, and the helpers treat an empty one as hidden.
 */
#include "content/gameplay/match_hud.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/timer.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace content::gameplay {

using engine::Input;
using engine::KeyCode;

namespace {

bool shown(const engine::Ref<engine::GameObject>& obj) {
    const engine::GameObject* g = obj.get();
    return g && g->activeInHierarchy();
}

void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    // Compares the object's own switch, not its visibility: under a hidden parent the latter would
    // differ from `on` every frame and repeat the call.
    if (engine::GameObject* g = obj.get(); g && g->activeSelf() != on) g->setActive(on);
}

}  // namespace

void MatchHud::kick() {
    for (const auto& ball : balls)
        if (match::BallScript* b = ball.get()) b->pushingBall(false);
}

void MatchHud::pauseKey() {
    if (shown(gpm->pausePanel)) gpm->resumeGame();
    // Not while a scene change runs under the loading cover: a pause would freeze it there.
    else if (engine::Time::timeScale() > 0 && shown(gpm->mainCanvas) && !shown(gpm->loadingPanel)) gpm->pauseGame();
}

void MatchHud::update() {
    if (Input::getKeyDown(KeyCode::Escape) || Input::getKeyDown(KeyCode::P)) pauseKey();
    const bool kickKey = Input::getKeyDown(KeyCode::K) || Input::getKeyDown(KeyCode::JoystickButton3);
    // Time stands still during a pause, so the key is ignored then even if the button is still
    // showing.
    if (kickKey && engine::Time::timeScale() > 0 && shown(gpm->kickBallBtn)) kick();
}

void MatchHud::lateUpdate() {
    if (engine::Image* fillImage = boostFill.get()) {
        const engine::GameObject* car = gpm->player.get();
        const vehicle::CarController* c = car ? car->get<vehicle::CarController>() : nullptr;
        // With no car, or one without a controller, the meter reads empty.
        fillImage->fillAmount = c ? std::clamp(c->boostMeter(), 0.0f, 1.0f) : 0.0f;
    }
    const match::Timer* clock = gpm->time.get();
    setActive(clockPlate, clock && clock->gameObject().activeInHierarchy());
    setActive(keyHelp, vehicle::VehicleSettings::controllerType() != vehicle::ControllerType::Mobile);
}

}  // namespace content::gameplay
