#pragma once
// A small match scene for the match screen's tests: the flow manager (on),
// the level set-up (off: the tests stand in for it), the clock, the
// sandbox's pitch with its ball, the player's car, a computer opponent and
// team-mate, both goals (raised by hand), the match camera and the screen.
// The scene is "GamePlay" in a build list with "MainMenu", so the panels'
// scene changes have somewhere to go.
#include <gtest/gtest.h>

#include <string>

#include "content/art/ball_model.hpp"
#include "content/art/car_models.hpp"
#include "content/gameplay/match_ui.hpp"
#include "content/play/play_art.hpp"
#include "content/play/team_colors.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/timer.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/game_tags.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "support/test_game.hpp"

namespace match_screen {

using engine::GameObject;
using engine::Vec3;

struct Screen {
    match::GamePlayManager* gpm = nullptr;
    match::LevelManager* lm = nullptr;
    match::Timer* timer = nullptr;
    GameObject* player = nullptr;
    GameObject* ball = nullptr;
    match::BallScript* ballScript = nullptr;
    GameObject* opponent = nullptr;
    GameObject* teamMate = nullptr;
    match::DestinationPoint* attacked = nullptr;
    match::DestinationPoint* own = nullptr;
    engine::Camera* camera = nullptr;
    content::gameplay::MatchUi ui;
};

// The scene last built (a reload builds a new one).
inline Screen& current() {
    static Screen s;
    return s;
}

inline GameObject& computerCar(engine::Scene& s, const std::string& name, Vec3 at, float yaw, bool opponent, int model) {
    GameObject& car = s.create(name, {.position = at, .rotation = {0, yaw, 0}});
    vehicle::CarController::addTo(car);
    content::play::dressCar(s, car, art::carModel(model, opponent ? content::play::kOrange : content::play::kBlue));
    return car;
}

inline void buildScreen(engine::Scene& s) {
    Screen& out = current();
    out = {};
    s.create("AdCalls").add<AdCalls>();
    out.gpm = &s.create("GamePlayManager").add<match::GamePlayManager>();
    out.lm = &s.create("LevelManager", {.active = false}).add<match::LevelManager>();
    out.lm->gpm = *out.gpm;
    out.gpm->lm = *out.lm;
    GameObject& clock = s.create("Clock");
    out.timer = &clock.add<match::Timer>();
    out.timer->gpm = *out.gpm;
    out.gpm->time = *out.timer;

    s.create("Sun", {.rotation = {50, -30, 0}}).add<engine::Light>(engine::LightType::Directional);
    const sandbox::PitchParts pitch = sandbox::buildPitch(s, true);
    out.ball = pitch.ball;
    out.ball->transform().setPosition({17, 0.5f, -18});  // beside the camera: out of view, to the right
    art::addBallRenderer(*out.ball, sandbox::kBallRadius);

    GameObject& player = s.create("Player", {.position = {0, 0, -14}});
    vehicle::CarController::addTo(player).canControl = false;
    content::play::dressCar(s, player, art::carModel(1));
    GameObject& target = s.create("Ball target", {.parent = player, .position = {0, 0.5f, 1.9f}});
    out.player = &player;
    out.gpm->player = player;

    out.ballScript = &out.ball->add<match::BallScript>();
    out.ballScript->gpm = *out.gpm;
    out.ballScript->BR = *out.ball->get<engine::RigidBody>();
    out.ballScript->target = target;
    out.ballScript->force = 300;
    out.lm->balls.push_back(*out.ball);

    out.opponent = &computerCar(s, "Opponent", {4, 0, -2}, 200, true, 2);
    out.teamMate = &computerCar(s, "Team-mate", {-7, 0, -8}, 20, false, 3);
    out.lm->friends.push_back(*out.teamMate);

    GameObject& goals = s.create("Goals", {.active = false});
    out.attacked = &goals.add<match::DestinationPoint>();
    out.own = &goals.add<match::DestinationPoint>();

    GameObject& cam = s.create("Main Camera", {.position = {0, 3.4f, -21}, .tag = "MainCamera"});
    cam.transform().lookAt({0, 1, -6});
    out.camera = &cam.add<engine::Camera>();
    out.camera->fieldOfView = 62;
    out.camera->farClip = 600;
    out.gpm->mainCam = cam;

    content::gameplay::MatchUiOptions o;
    o.balls = out.lm->balls;
    o.timer = *out.timer;
    o.levelManager = *out.lm;
    o.goals = {*out.attacked, *out.own};
    o.markedCars = {{*out.opponent, true}, {*out.teamMate, false}};
    o.pitchHalfSize = {sandbox::kPitchHalfWidth, sandbox::kPitchHalfLength};
    out.ui = content::gameplay::buildMatchUi(s, *out.gpm, o);
}

inline test::GameOptions gameOptions() {
    test::GameOptions o;
    o.buildList = {{"GamePlay", buildScreen}, {"MainMenu", [](engine::Scene&) {}}};
    return o;
}

// A fresh game on the match scene, with the process-wide state at first-use
// values before and after.
class MatchScreen : public ::testing::Test {
protected:
    MatchScreen() { resetState(); }
    ~MatchScreen() override { resetState(); }

    void open() {
        game.loadScene("GamePlay");
        game.frame();
    }
    // As the level set-up of a level with an objective: the box up, the match controls hidden.
    void openWithBox() {
        game.loadScene("GamePlay");
        gpm().mainCanvas->setActive(false);
        box()->setActive(true);
        game.frame();
    }
    Screen& screen() { return current(); }
    match::GamePlayManager& gpm() { return *screen().gpm; }
    engine::Ref<GameObject> box() { return gpm().dialogScript->gameObject(); }
    // An object by its path under a root object ("Card/Resume").
    static GameObject& child(const engine::Ref<GameObject>& root, const std::string& path) {
        engine::Transform* t = root->transform().find(path);
        if (!t) throw std::runtime_error("no " + path + " under " + root->name());
        return t->gameObject();
    }

    static void resetState() {
        GameConstants::resetToInitialValues();
        vehicle::VehicleSettings::reset();
        AdCalls::instance = nullptr;
    }

    test::Game game{gameOptions()};
};

}  // namespace match_screen
