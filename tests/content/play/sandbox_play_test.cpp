// The windowed sandbox scene, run headless: it builds from the build list and
// plays without errors, its HUD follows the player's car and the score, the
// pause panel freezes the game, the on-screen controls and the keyboard drive
// the player's car, and the sounds follow what happens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/build_list.hpp"
#include "content/play/ball_cam_toggle.hpp"
#include "content/play/ball_hit_sound.hpp"
#include "content/play/car_sounds.hpp"
#include "content/play/match_sounds.hpp"
#include "content/play/pause_menu.hpp"
#include "content/play/sandbox_hud.hpp"
#include "content/play/sandbox_play.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/onscreen/onscreen_controls.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace {

using content::play::SandboxPlay;
using engine::Input;
using engine::KeyCode;
using engine::Vec3;
using sandbox::Team;
using vehicle::VehicleSettings;

constexpr float kFrame = 1.0f / 30;  // frames of the headless runs: fast, a fixed step or two each

// The play scene on a fresh headless game, the player's car left to the test.
class PlayScene : public ::testing::Test {
protected:
    // The vehicle settings are shared by the whole process, so they are reset before the scene is
    // built. The one frame run here means a test body starts with the scene already going: the
    // kick-off whistle, for one, has been blown.
    PlayScene() {
        VehicleSettings::reset();
        content::play::PlayOptions o;
        o.format = "1v1";
        play = content::play::buildSandboxPlay(game.scene(), o);
        game.frame(kFrame);
    }
    // Tests leave the settings changed, such as the pause test with its steering wheel, and the
    // next test must not inherit that.
    ~PlayScene() override { VehicleSettings::reset(); }

    sandbox::SandboxMatch& match() { return *play.match; }
    engine::GameObject& player() { return *match().player; }
    vehicle::CarController& car() { return *player().get<vehicle::CarController>(); }
    engine::RigidBody& body(engine::GameObject& obj) { return *obj.get<engine::RigidBody>(); }
    const std::string& hudText(const engine::Ref<engine::Text>& t) { return t->text; }

    // Puts the ball just inside the goal that `defender` defends, rolling in.
    void shootInto(Team defender) {
        // Blue defends the goal at negative z and Orange the one at positive z. Shooting into
        // Orange's goal therefore puts the ball 1.2 m past the +z goal line, moving at +6 m/s, and
        // the point goes to Blue.
        const float s = defender == Team::Blue ? -1.0f : 1.0f;
        engine::GameObject& ball = *match().ball;
        ball.transform().setPosition({0, 1, s * (sandbox::kPitchHalfLength + 1.2f)});
        body(ball).setVelocity({0, 0, s * 6});
    }

    // Members are destroyed in reverse order, so play, which refers to objects in the game's
    // scene, must stay declared after game.
    test::Game game;
    SandboxPlay play;
};

// Builds its own game instead of using the fixture, because the scene has to come from the build
// list by its name. The autopilot drives the player's car, so no input is needed for ten seconds
// of play.
TEST(SandboxPlayScene, BuildsFromTheBuildListAndPlaysTenSecondsWithoutErrors) {
    VehicleSettings::reset();
    content::ContentOptions o;
    o.sandbox.format = "2v2";
    o.sandbox.autopilot = true;
    test::GameOptions options;
    options.buildList = content::buildList(o);
    test::Game game(std::move(options));
    game.loadScene("Sandbox");
    game.advance(10, kFrame);

    // Only lines logged as errors fail the test; warnings may occur. The text of the line is shown
    // with the failure.
    for (const engine::LogLine& l : engine::Debug::captured())
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    auto* match = engine::findObjectOfType<sandbox::SandboxMatch>();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->cars.size(), 4u);
    EXPECT_EQ(match->ballEscapes(), 0);
    // Dressed by the art: the stadium, a model on every car, the football.
    EXPECT_NE(engine::findByName("Stadium"), nullptr);
    for (const auto& slot : match->cars)
        EXPECT_NE(slot.car->getInChildren<engine::MeshRenderer>(), nullptr) << slot.car->name();
    EXPECT_NE(match->ball->get<engine::MeshRenderer>(), nullptr);
    // The chase camera is on the player's car, and the clock ran with the game.
    auto* cam = engine::findObjectOfType<vehicle::CarCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target.get(), match->player.get());
    auto* hud = engine::findObjectOfType<content::play::SandboxHud>();
    ASSERT_NE(hud, nullptr);
    // Ten seconds are 300 frames of 1/30 s; the 299 counted ones make about 9.97 s, and the label
    // drops the fraction.
    EXPECT_EQ(hud->clockText->text, "00:09") << "10 s of frames, less the first one before the clock started";
    // The autopilot drove the player's car somewhere.
    EXPECT_GT(glm::length(match->player->transform().position() - match->cars.front().kickoffPosition), 3.0f);
}

TEST_F(PlayScene, SpeedReadoutFollowsThePlayersCar) {
    struct Case {
        Vec3 velocity;  // m/s
        int kmh;
    };
    // The expected figures are the speeds times 3.6: 20 m/s is 72 km/h and 5.5 m/s is 19.8, shown
    // as 20. Going backwards at 10 m/s must read 36, without a sign.
    for (const Case c : {Case{{0, 0, 20}, 72}, Case{{0, 0, 5.5f}, 20}, Case{{0, 0, -10}, 36}, Case{{0, 0, 0}, 0}}) {
        SCOPED_TRACE(c.kmh);
        body(player()).setVelocity(c.velocity);
        game.frame(kFrame);
        const int shown = std::stoi(hudText(play.hud->speedText));
        // The exact check is against the car's own speed, rounded the same way; the tabled figure
        // only has to be near, since physics has already acted on the velocity.
        EXPECT_EQ(shown, int(std::nearbyint(car().speed())));
        EXPECT_NEAR(shown, c.kmh, 3) << "drag and grip take a little in one frame";
    }
    // The boost meter shows what is left.
    car().setBoostMeter(0.25f);
    game.frame(kFrame);
    EXPECT_NEAR(play.hud->boostFill->fillAmount, 0.25f, 0.02f);
}

TEST_F(PlayScene, GoalsCountOnTheBoardWithBannerHornAndKickOffWhistle) {
    EXPECT_EQ(play.matchSounds->whistles(), 1) << "kick-off whistle at the start";
    EXPECT_EQ(hudText(play.hud->blueScore), "0");
    EXPECT_FALSE(play.hud->goalBanner->activeSelf());

    shootInto(Team::Orange);
    // The ball still has to roll into the goal, so the wait is by condition with a limit of 3 s.
    // The extra frame after it lets the board, banner and horn catch up with the score.
    ASSERT_TRUE(game.advanceUntil([&] { return match().score(Team::Blue) == 1; }, 3, kFrame));
    game.frame(kFrame);
    EXPECT_EQ(hudText(play.hud->blueScore), "1");
    EXPECT_EQ(hudText(play.hud->orangeScore), "0");
    EXPECT_TRUE(play.hud->goalBanner->activeSelf());
    EXPECT_EQ(hudText(play.hud->goalLine), "BLUE SCORES");
    EXPECT_EQ(play.matchSounds->horns(), 1);

    // The player's car wanders off meanwhile; the camera follows it there.
    player().transform().setPosition({15, 0, 20});
    game.advance(1, kFrame);

    // The reset after the pause: the camera is behind the car at once, the
    // banner goes, the whistle blows again.
    ASSERT_TRUE(game.advanceUntil([&] { return !match().waitingForKickoff(); }, match().kickoffDelay + 1, kFrame));
    // The camera's place behind the first car at kick-off: up by its height and back along -z by
    // its distance, as the blue car faces +z. It is compared before another frame runs, leaving no
    // time for a glide.
    const Vec3 rest = match().cars.front().kickoffPosition + Vec3(0, play.camera->height, -play.camera->distance);
    EXPECT_LT(glm::length(play.camera->transform().position() - rest), 0.5f) << "no glide across the pitch";
    game.frame(kFrame);
    EXPECT_FALSE(play.hud->goalBanner->activeSelf());
    EXPECT_EQ(play.matchSounds->whistles(), 2);

    // The second goal goes in at the other end, so Blue's 1 must stand while Orange's count rises.
    // This catches a board that mixes up the sides or clears on a reset.
    shootInto(Team::Blue);
    ASSERT_TRUE(game.advanceUntil([&] { return match().score(Team::Orange) == 1; }, 3, kFrame));
    game.frame(kFrame);
    EXPECT_EQ(hudText(play.hud->blueScore), "1");
    EXPECT_EQ(hudText(play.hud->orangeScore), "1");
    EXPECT_EQ(hudText(play.hud->goalLine), "ORANGE SCORES");
    EXPECT_EQ(play.matchSounds->horns(), 2);
}

TEST_F(PlayScene, PauseFreezesTheGameUntilResumed) {
    engine::GameObject& ball = *match().ball;
    // Up in the air the ball is sure to be falling when the pause comes, which gives the freeze
    // something to stop.
    ball.transform().setPosition({0, 6, 0});
    game.frame(kFrame);
    ASSERT_TRUE(test::tapObject(game, *play.pause->pauseButton));
    EXPECT_TRUE(play.pause->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(play.pause->panel->activeSelf());
    EXPECT_FALSE(play.pause->pauseButton->activeSelf());

    // Taken after the pause has begun. The frames go on for 2 s below, but at a time scale of 0,
    // so position and clock are compared for exact equality, with no tolerance.
    const Vec3 held = ball.transform().position();
    const float clock = engine::Time::time();
    const std::string shown = hudText(play.hud->clockText);
    game.advance(2, kFrame);
    EXPECT_EQ(ball.transform().position(), held) << "physics frozen";
    EXPECT_EQ(engine::Time::time(), clock);
    EXPECT_EQ(hudText(play.hud->clockText), shown);

    // The panel switches the on-screen controls, then "Resume" goes on.
    engine::GameObject* scheme = engine::findByName("Change controls");
    ASSERT_NE(scheme, nullptr);
    ASSERT_TRUE(test::tapObject(game, *scheme));
    EXPECT_EQ(VehicleSettings::mobileController(), vehicle::MobileController::SteeringWheel);
    EXPECT_EQ(play.pause->schemeLabel->text, "Controls: wheel");

    ASSERT_TRUE(test::tapObject(game, *engine::findByName("Resume")));
    EXPECT_FALSE(play.pause->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    game.advance(0.5f, kFrame);
    EXPECT_LT(ball.transform().position().y, held.y - 0.5f) << "falling again";

    // Esc pauses and resumes too.
    Input::testing::pressKey(KeyCode::Escape);
    // A press needs a frame to be noticed, and the release gets a frame of its own so that the
    // second press counts as a new one. The panel must still be open after that frame, so one
    // press may toggle only once.
    game.frame(kFrame);
    Input::testing::releaseKey(KeyCode::Escape);
    game.frame(kFrame);
    EXPECT_TRUE(play.pause->paused());
    Input::testing::pressKey(KeyCode::Escape);
    game.frame(kFrame);
    Input::testing::releaseKey(KeyCode::Escape);
    EXPECT_FALSE(play.pause->paused());
}

TEST_F(PlayScene, OnscreenGasAndTheKeyboardBothDriveThePlayersCar) {
    // The on-screen controls are there only for the Mobile type, so the touch below would mean
    // nothing without this.
    ASSERT_EQ(VehicleSettings::controllerType(), vehicle::ControllerType::Mobile) << "as a match starts";
    ASSERT_TRUE(play.controls->gas->activeInHierarchy());
    const Vec3 start = player().transform().position();
    {
        engine::Vec2 at;
        ASSERT_TRUE(test::screenCenterOf(*play.controls->gas, at));
        test::Finger finger(game, 1);
        finger.down(at);
        game.advance(0.7f, kFrame);  // short of the ball on the centre spot
        EXPECT_GT(car().forwardSpeed(), 3) << "driving forward on the on-screen gas";
        finger.up();
    }
    const float afterTouch = glm::length(player().transform().position() - start);
    EXPECT_GT(afterTouch, 1);

    // The keyboard keeps working beside the on-screen controls.
    body(player()).setVelocity({0, 0, 0});
    Input::testing::pressKey(KeyCode::S);
    game.advance(1, kFrame);
    Input::testing::releaseKey(KeyCode::S);
    EXPECT_LT(car().forwardSpeed(), -1) << "reversing on S";
}

TEST_F(PlayScene, ControllerUseSwitchesFromTheOnscreenControlsAndATouchSwitchesBack) {
    Input::testing::setControllerAxis(engine::ControllerAxis::RightTrigger, 1);
    game.advance(0.5f, kFrame);
    EXPECT_EQ(VehicleSettings::controllerType(), vehicle::ControllerType::Gamepad);
    EXPECT_FALSE(play.controls->gas->activeInHierarchy()) << "no on-screen controls while the controller drives";
    EXPECT_GT(car().input.throttle, 0.9f) << "the trigger drives the car";

    // The trigger is let go before the touch, so the touch is the only input left to decide the
    // type. It is a plain point on the screen, as the gas is hidden at this moment.
    Input::testing::setControllerAxis(engine::ControllerAxis::RightTrigger, 0);
    test::tap(game, {640, 360});
    game.frame(kFrame);
    EXPECT_EQ(VehicleSettings::controllerType(), vehicle::ControllerType::Mobile);
    EXPECT_TRUE(play.controls->gas->activeInHierarchy());
}

TEST_F(PlayScene, BallCamTogglesOnTheKeyAndTheButton) {
    // The camera starts with ball cam off, so the key must turn it on and the button must turn it
    // off again. The frame after the release would show a key that toggled twice.
    ASSERT_FALSE(play.camera->ballCam);
    Input::testing::pressKey(KeyCode::C);
    game.frame(kFrame);
    Input::testing::releaseKey(KeyCode::C);
    game.frame(kFrame);
    EXPECT_TRUE(play.camera->ballCam);
    engine::GameObject* button = engine::findByName("Ball cam button");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(test::tapObject(game, *button));
    EXPECT_FALSE(play.camera->ballCam);
}

TEST_F(PlayScene, EngineNoteFollowsTheSpeedAndBoostRoarsWhileBoosting) {
    content::play::CarSounds& s = *play.carSounds;
    ASSERT_TRUE(s.engineNote->isPlaying());
    EXPECT_NEAR(s.engineNote->pitch(), s.idlePitch, 0.02f);

    struct Case {
        float kmh;
        float pitch;
    };
    // Taken from the car's tuning, so the cases follow a change of top speed. Half of it must give
    // the pitch midway between idle and top, which makes the note linear in speed.
    const float top = car().tuning.topSpeedKmh;
    for (const Case c : {Case{top, s.topPitch}, Case{top / 2, (s.idlePitch + s.topPitch) / 2}, Case{0, s.idlePitch}}) {
        SCOPED_TRACE(c.kmh);
        // Held at the speed, on the spot, for a second: the note glides to it.
        const Vec3 spot = player().transform().position();
        // Thirty frames of 1/30 s make the second. Position and velocity are set again in each
        // frame: otherwise the car would drive off, and drag would lower the speed. Dividing by
        // 3.6 turns km/h into m/s.
        for (int i = 0; i < 30; ++i) {
            player().transform().setPosition(spot);
            body(player()).setVelocity({0, 0, c.kmh / 3.6f});
            game.frame(kFrame);
        }
        EXPECT_NEAR(s.engineNote->pitch(), c.pitch, 0.1f);
    }

    // Silent before, heard while Space is held and silent after, so a roar that never stops fails
    // as surely as one that never starts.
    EXPECT_FALSE(s.boostRoar->isPlaying());
    Input::testing::pressKey(KeyCode::Space);
    game.advance(0.3f, kFrame);
    EXPECT_TRUE(car().boosting());
    EXPECT_TRUE(s.boostRoar->isPlaying());
    Input::testing::releaseKey(KeyCode::Space);
    game.advance(0.3f, kFrame);
    EXPECT_FALSE(s.boostRoar->isPlaying());
}

TEST_F(PlayScene, BallHitsSoundByImpactSpeed) {
    content::play::BallHitSound& hit = *play.ballSound;
    engine::GameObject& ball = *match().ball;
    struct Drop {
        float height;  // metres of the ball's bottom above the grass
        bool heard;
    };
    // For scale, with gravity at 9.8 m/s² a fall of 0.02 m lands at about 0.6 m/s and one of 3 m
    // at about 7.7 m/s, on either side of the least impact that is heard.
    for (const Drop d : {Drop{0.02f, false}, Drop{3, true}}) {
        SCOPED_TRACE(d.height);
        ball.transform().setPosition({5, sandbox::kBallRadius + d.height, 5});
        body(ball).setVelocity({0, 0, 0});
        game.advance(0.2f, kFrame);  // lifted off whatever it touched
        // The counter keeps running across cases, so only its rise counts. The ball is then put
        // back to the full height, because it has already been falling during the 0.2 s.
        const int before = hit.hitsPlayed();
        ball.transform().setPosition({5, sandbox::kBallRadius + d.height, 5});
        body(ball).setVelocity({0, 0, 0});
        game.advance(1.2f, kFrame);
        EXPECT_EQ(hit.hitsPlayed() > before, d.heard);
        if (d.heard) {
            EXPECT_GT(hit.source->volume(), hit.volumeFor(hit.minImpact));
        }
    }
    // The volume is cut off at both ends: an impact of half the minimum is silent, and one of
    // twice the full impact gives 1, not 2.
    EXPECT_EQ(hit.volumeFor(hit.minImpact * 0.5f), 0);
    EXPECT_EQ(hit.volumeFor(hit.fullImpact * 2), 1);
}

TEST(SandboxReport, PrintsEveryGoalAndTheFinalScore) {
    VehicleSettings::reset();
    test::Game game;
    content::play::PlayOptions o;
    o.format = "1v1";
    o.report = true;
    SandboxPlay play = content::play::buildSandboxPlay(game.scene(), o);
    game.frame(kFrame);
    // Output is captured only from here, after the scene has started, and the capture is ended
    // before the checks, so their own messages are not swallowed.
    testing::internal::CaptureStdout();
    // The argument is the side whose goal the ball entered, so Orange here gives Blue the point,
    // as the 1 - 0 below expects.
    play.match->ballInGoal(Team::Orange);
    // The final score is printed once the game quits. The frame of zero length lets the quit be
    // handled without moving the match on.
    engine::Application::quit();
    game.frame(0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(play.match->goalLines().front() + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("final score blue 1 - 0 orange\n"), std::string::npos) << out;
}

// Seconds are cut, not rounded, so 59.99 stays at 00:59. Minutes do not roll over into hours: 3725
// s is 62 times 60 plus 5, shown as 62:05. A negative time shows as zero.
TEST(SandboxHudClock, ShowsMinutesAndSeconds) {
    EXPECT_EQ(content::play::SandboxHud::clockLabel(0), "00:00");
    EXPECT_EQ(content::play::SandboxHud::clockLabel(59.99), "00:59");
    EXPECT_EQ(content::play::SandboxHud::clockLabel(61), "01:01");
    EXPECT_EQ(content::play::SandboxHud::clockLabel(3725), "62:05");
    EXPECT_EQ(content::play::SandboxHud::clockLabel(-3), "00:00");
}

}  // namespace
