// The match screen run headless: every UI field of the flow manager is
// wired and only the HUD shows at the start; the panels' buttons, tapped
// through the real EventSystem, call their operations; the keys kick and
// pause only in play; dismissing the objective box starts the countdown
// that hands the cars over; on a desktop the on-screen controls wait for a
// touch.
#include <gtest/gtest.h>

#include <functional>

#include "content/gameplay/match_hud.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/goal_banner.hpp"
#include "game/match/kickoff_countdown.hpp"
#include "match_screen_fixture.hpp"
#include "packages/vehicle/onscreen/onscreen_controls.hpp"
#include "support/ui_tap.hpp"

namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Time;
using match_screen::MatchScreen;

// A null reference counts as hidden, and so does an active object under an inactive parent. An
// unset field would therefore pass a check that it is hidden, which is why the first test looks at
// the wiring separately.
bool on(const engine::Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }

// The key stays down for one frame so that the scripts' updates see it, and another frame runs
// after the release so that the next press of the same key counts as a new one. The pause test
// depends on this when it sends Esc twice in a row.
void press(test::Game& game, KeyCode key) {
    Input::testing::pressKey(key);
    game.frame();
    Input::testing::releaseKey(key);
    game.frame();
}

TEST_F(MatchScreen, WiresEveryFieldAndShowsOnlyTheHudAtTheStart) {
    open();
    match::GamePlayManager& g = gpm();
    // Base-class pointers let references of different types go through one loop. The index in a
    // failure message is the position in this list, counted from 0, so "field 8" is kickBallBtn.
    const engine::RefBase* wired[] = {&g.mainCanvas,   &g.pausePanel,   &g.levelFailPanel,   &g.levelCompletePanel,
                                      &g.confirmPanel, &g.rateUsPanel,  &g.loadingPanel,     &g.halfTimePanel,
                                      &g.kickBallBtn,  &g.speedTextObj, &g.offscreenObj,     &g.DefendedText,
                                      &g.fadeInImg,    &g.tutorial1,    &g.rewardText,       &g.rewardedCoinText,
                                      &g.playerSpeedText, &g.playerGoalText, &g.enemyGoalText, &g.nextBtn,
                                      &g.skipBtn,      &g.BtnSound,     &g.dialogScript};
    for (std::size_t i = 0; i < std::size(wired); ++i) EXPECT_NE(wired[i]->object(), nullptr) << "field " << i;
    EXPECT_EQ(g.BtnSound->clip(), engine::AudioClips::buttonClick());

    for (const engine::Ref<GameObject>* hidden :
         {&g.pausePanel, &g.levelFailPanel, &g.levelCompletePanel, &g.confirmPanel, &g.rateUsPanel, &g.loadingPanel,
          &g.halfTimePanel, &g.tutorial1, &g.kickBallBtn, &g.fadeInImg, &g.DefendedText})
        EXPECT_FALSE(on(*hidden)) << (*hidden)->name();
    // This reads the box's own flag, not its state in the hierarchy, so an inactive parent cannot
    // make the check pass by accident.
    EXPECT_FALSE(g.dialogScript->gameObject().activeSelf()) << "the level set-up opens the box";
    EXPECT_FALSE(screen().ui.goalBanner->showing());
    EXPECT_TRUE(on(g.mainCanvas));
    EXPECT_TRUE(on(g.speedTextObj));

    // The readouts the flow manager and the clock write land on the HUD.
    EXPECT_EQ(g.playerSpeedText->text, "0KMPH");
    // The two scores differ so that swapped readouts would fail. The frame after them gives the
    // scripts a chance to write the texts.
    GameConstants::EnemyGoals = 2;
    GameConstants::PlayerGoals = 1;
    game.frame();
    EXPECT_EQ(g.enemyGoalText->text, "2");
    EXPECT_EQ(g.playerGoalText->text, "1");
    EXPECT_EQ(screen().timer->text->text, "0:59") << "the clock's display is the HUD's";
    EXPECT_TRUE(screen().timer->text->gameObject().activeInHierarchy());
}

// The cases share one match and run in table order, several starting from what the one before
// left: "resume" needs the pause panel opened by the first case, and "confirm: no" needs the
// confirm panel opened from the fail panel. Moving or removing a case can break those after it.
TEST_F(MatchScreen, PanelButtonsCallTheFlowManagersOperations) {
    open();
    game.advance(3.5f);  // the countdown is over: the match is in play
    match::GamePlayManager& g = gpm();
    // The ASSERT returns from this lambda only, so after a missed tap the case's check still runs
    // and the loop goes on to the next case.
    auto tap = [&](GameObject& button) {
        game.advance(0.4f);  // the panel's card has popped up
        ASSERT_TRUE(test::tapObject(game, button)) << button.name();
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        // A function, so that the button is looked up when its case runs, after the set-up step,
        // and not while the table is being built.
        std::function<GameObject&()> button;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"pause button", [] {}, [&]() -> GameObject& { return child(g.mainCanvas, "HUD/Pause button"); },
         [&] {
             EXPECT_TRUE(on(g.pausePanel));
             EXPECT_EQ(Time::timeScale(), 0);
         }},
        {"resume", [] {}, [&]() -> GameObject& { return child(g.pausePanel, "Card/Resume"); },
         [&] {
             EXPECT_FALSE(on(g.pausePanel));
             EXPECT_EQ(Time::timeScale(), 1);
         }},
        {"control switch", [] {}, [&]() -> GameObject& { return child(g.mainCanvas, "HUD/Controls button"); },
         [&] { EXPECT_TRUE(g.steeringCheck) << "changeControls ran"; }},
        {"flip the car", [] {}, [&]() -> GameObject& { return child(g.mainCanvas, "HUD/Flip button"); },
         [&] { EXPECT_GT(screen().player->transform().position().y, 2.5f); }},
        {"kick", [&] {
             // A catch set up by hand, with the flag and the button together. The button has to be
             // active for a tap to reach it, and the kick must clear both.
             screen().ballScript->ballAttached = true;
             g.kickBallBtn->setActive(true);
         },
         [&]() -> GameObject& { return *g.kickBallBtn; },
         [&] {
             EXPECT_FALSE(screen().ballScript->ballAttached);
             EXPECT_FALSE(on(g.kickBallBtn));
         }},
        {"fail panel's menu asks first", [&] { g.levelFailPanel->setActive(true); },
         [&]() -> GameObject& { return child(g.levelFailPanel, "Card/Menu"); },
         [&] {
             EXPECT_TRUE(on(g.confirmPanel));
             EXPECT_FALSE(on(g.levelFailPanel));
         }},
        {"confirm: no", [] {}, [&]() -> GameObject& { return child(g.confirmPanel, "Card/No"); },
         [&] {
             EXPECT_FALSE(on(g.confirmPanel));
             EXPECT_TRUE(on(g.levelFailPanel));
         }},
        {"skip by video", [] {}, [&]() -> GameObject& { return *g.skipBtn; },
         [&] { EXPECT_EQ(g.rewardText->text, "No Reward at the Moment or No Internet!") << "no network started"; }},
        {"rate later", [&] {
             // "confirm: no" brought the fail panel back, so it is put away here before the rate
             // panel comes up.
             g.levelFailPanel->setActive(false);
             g.rateUsPanel->setActive(true);
         },
         [&]() -> GameObject& { return child(g.rateUsPanel, "Card/Later"); }, [&] { EXPECT_FALSE(on(g.rateUsPanel)); }},
        {"rate", [&] { g.rateUsPanel->setActive(true); },
         [&]() -> GameObject& { return child(g.rateUsPanel, "Card/Rate"); },
         [&] {
             EXPECT_EQ(engine::PlayerPrefs::getInt(GameConstants::rateUs, 0), 1);
             // The count covers the whole test so far, so a total of one also shows that "rate
             // later" opened no link.
             EXPECT_EQ(engine::Application::openedURLs().size(), 1u);
             EXPECT_FALSE(on(g.rateUsPanel));
         }},
        {"half-time: play on", [&] {
             g.halfTimePanel->setActive(true);
             // Time is stopped by hand, as no real half-time was played. The scale of 1 checked
             // below can then only come from the button.
             Time::setTimeScale(0);
         },
         [&]() -> GameObject& { return child(g.halfTimePanel, "Card/Continue"); },
         [&] {
             EXPECT_FALSE(on(g.halfTimePanel));
             EXPECT_EQ(Time::timeScale(), 1);
         }},
        {"tutorial: got it", [&] { g.tutorial1->setActive(true); },
         [&]() -> GameObject& { return child(g.tutorial1, "Got it"); }, [&] { EXPECT_FALSE(on(g.tutorial1)); }},
        {"the objective box's start", [&] { g.dialogScript->gameObject().setActive(true); },
         [&]() -> GameObject& { return child(box(), "Card/Start"); },
         [&] {
             EXPECT_FALSE(g.dialogScript->gameObject().activeSelf());
             EXPECT_TRUE(on(g.mainCanvas));
             // The open box holds time at 0, so a scale of 1 shows that the button set the match
             // going again.
             EXPECT_EQ(Time::timeScale(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        tap(c.button());
        c.check();
    }

    // The win panel: its coins line, then "next" plays the level now open.
    g.LevelComplete();
    game.frame();
    EXPECT_TRUE(on(g.levelCompletePanel));
    EXPECT_EQ(g.rewardedCoinText->text, "获得金币 : 400");
    // Kept for its address alone. The tap on "next" loads a new scene, after which neither g nor
    // this pointer may be dereferenced.
    const match::GamePlayManager* before = &g;
    tap(child(g.levelCompletePanel, "Card/Next"));
    // LevelComplete had already moved the level from 1 to 2; the button only loads what is now
    // active.
    EXPECT_EQ(GameConstants::activeLevel, 2);
    EXPECT_NE(screen().gpm, before) << "the match scene was loaded again";
}

TEST_F(MatchScreen, NavigationButtonsLeaveTheMatchOrPlayItAgain) {
    struct Case {
        const char* name;
        void (*show)(match::GamePlayManager&);
        // A pointer to member, because each case opens a new match with its own manager: the panel
        // is picked from that manager with before->*c.panel.
        engine::Ref<GameObject> match::GamePlayManager::*panel;
        const char* button;
        const char* scene;  // where the button leads; "GamePlay" is a new match
    };
    const Case cases[] = {
        {"pause: restart", [](match::GamePlayManager& g) { g.pauseGame(); }, &match::GamePlayManager::pausePanel,
         "Card/Restart", "GamePlay"},
        {"pause: main menu", [](match::GamePlayManager& g) { g.pauseGame(); }, &match::GamePlayManager::pausePanel,
         "Card/Menu", "MainMenu"},
        {"win: replay", [](match::GamePlayManager& g) { g.LevelComplete(); },
         &match::GamePlayManager::levelCompletePanel, "Card/Replay", "GamePlay"},
        {"win: menu", [](match::GamePlayManager& g) { g.LevelComplete(); },
         &match::GamePlayManager::levelCompletePanel, "Card/Menu", "MainMenu"},
        {"loss: retry", [](match::GamePlayManager& g) { g.GameOver(); }, &match::GamePlayManager::levelFailPanel,
         "Card/Retry", "GamePlay"},
        {"leave: yes", [](match::GamePlayManager& g) { g.toggleConfirmPanel(true); },
         &match::GamePlayManager::confirmPanel, "Card/Yes", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, since the one before ended in another scene or a new
        // match, and a win also moved the active level on.
        resetState();
        open();
        game.advance(3.5f);
        match::GamePlayManager* before = &gpm();
        c.show(*before);
        game.advance(0.4f);
        ASSERT_TRUE(test::tapObject(game, child(before->*c.panel, c.button)));
        // Long enough for the slowest way out, the change to the main menu behind its loading
        // cover. A restart is over well before that.
        game.advance(3.2f);
        EXPECT_EQ(engine::SceneManager::activeScene().name(), c.scene);
        if (std::string(c.scene) == "GamePlay") {
            EXPECT_NE(screen().gpm, before);
            // For "win: replay" this is more than an unchanged value: the win moved the level to
            // 2, and the replay has to bring it back to 1.
            EXPECT_EQ(GameConstants::activeLevel, 1) << "the same level again";
        }
    }
}

TEST_F(MatchScreen, KeysKickAndPauseOnlyInPlay) {
    open();
    match::GamePlayManager& g = gpm();
    match::BallScript& ball = *screen().ballScript;

    // The objective box is up: time stands, and neither key does anything.
    g.dialogScript->gameObject().setActive(true);
    game.frame();
    ASSERT_EQ(Time::timeScale(), 0);
    press(game, KeyCode::Escape);
    EXPECT_FALSE(on(g.pausePanel));
    // Closes the box directly instead of tapping its button. The wait that follows outlasts the
    // countdown, because the keys below work only once the match is in play.
    g.dialogScript->hideObjBox();
    game.advance(3.5f);

    // K and the controller's Y kick a caught ball; without a catch they do nothing.
    for (KeyCode key : {KeyCode::K, KeyCode::JoystickButton3}) {
        // Both are set again for each key, since the kick before cleared them.
        ball.ballAttached = true;
        g.kickBallBtn->setActive(true);
        press(game, key);
        EXPECT_FALSE(ball.ballAttached);
        EXPECT_FALSE(on(g.kickBallBtn));
    }
    // Only the flag is set this time. The last kick left the button hidden, and the key must go by
    // the button as well as by the catch.
    ball.ballAttached = true;
    press(game, KeyCode::K);
    EXPECT_TRUE(ball.ballAttached) << "no kick button on screen, no kick";
    ball.ballAttached = false;

    // Esc and P pause and resume.
    for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
        press(game, key);
        EXPECT_TRUE(on(g.pausePanel));
        EXPECT_EQ(Time::timeScale(), 0);
        // The same key again: the first press opened the panel and stopped time, the second must
        // undo both.
        press(game, key);
        EXPECT_FALSE(on(g.pausePanel));
        EXPECT_EQ(Time::timeScale(), 1);
    }

    // On the way to the menu the loading cover is up and the change runs in game time: no pause.
    g.toMainMenu();
    press(game, KeyCode::Escape);
    EXPECT_FALSE(on(g.pausePanel));
    // The change to the menu counts game time, so it would never finish if the key press above had
    // stopped the clock.
    game.advance(3.2f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "MainMenu");
}

TEST_F(MatchScreen, DismissingTheObjectiveBoxStartsTheCountdownThatHandsTheCarsOver) {
    openWithBox();
    match::GamePlayManager& g = gpm();
    // Adds up one flag per car, so 0 means that none can be driven and 3 that the player, the
    // opponent and the team-mate all can.
    auto drivable = [&] {
        int n = 0;
        for (GameObject* car : {screen().player, screen().opponent, screen().teamMate})
            n += car->get<vehicle::CarController>()->canControl;
        return n;
    };
    EXPECT_EQ(drivable(), 0);
    game.advance(0.5f);
    EXPECT_FALSE(g.dialogScript->dialogText->text.empty()) << "the objective is written";
    ASSERT_TRUE(test::tapObject(game, child(box(), "Card/Start")));
    // Read straight after the tap, before more time is run: the count stands at 3 and the cars are
    // still held.
    EXPECT_EQ(screen().ui.countdown->showing(), 3);
    EXPECT_EQ(drivable(), 0);
    // Just past the three seconds of the count, so the cars must be handed over as it ends and not
    // noticeably later.
    game.advance(3.1f);
    EXPECT_EQ(screen().ui.countdown->showing(), 0);
    EXPECT_EQ(drivable(), 3);
    EXPECT_TRUE(on(g.mainCanvas));
}

TEST_F(MatchScreen, OnADesktopTheOnscreenControlsWaitForATouch) {
    open();
    game.frame();
    vehicle::OnscreenControls& controls = *screen().ui.controls;
    EXPECT_EQ(vehicle::VehicleSettings::controllerType(), vehicle::ControllerType::Keyboard);
    EXPECT_FALSE(controls.gas->activeInHierarchy());
    EXPECT_TRUE(on(screen().ui.hud->keyHelp));
    // A tap at a bare screen position, aimed at no particular button: the touch itself is what
    // switches the controller type. The next frame lets the controls and the key help follow.
    test::tap(game, {640, 420});
    game.frame();
    EXPECT_EQ(vehicle::VehicleSettings::controllerType(), vehicle::ControllerType::Mobile);
    EXPECT_TRUE(controls.gas->activeInHierarchy());
    EXPECT_FALSE(on(screen().ui.hud->keyHelp));
}

TEST_F(MatchScreen, AGoalShowsTheBannerWithTheCheerUntilTheKickOff) {
    open();
    // The goal's event is raised directly, with no ball moved into the net. The argument true goes
    // with the caption for the player's own goal.
    screen().attacked->scored().raise(true);
    game.frame();
    content::gameplay::MatchUi& ui = screen().ui;
    EXPECT_TRUE(ui.goalBanner->showing());
    EXPECT_EQ(ui.goalBanner->caption->text, "YOU SCORED!");
    EXPECT_EQ(ui.goalBanner->cheer->clip(), engine::AudioClips::goalHorn());
    EXPECT_TRUE(ui.goalBanner->cheer->isPlaying());
    screen().attacked->kickedOff().raise();
    // No frame runs between the kick-off event and this check, so the banner has to close within
    // the event call itself.
    EXPECT_FALSE(ui.goalBanner->showing());
    EXPECT_TRUE(ui.goalBanner->cheer->isPlaying()) << "the crowd cheers on past the banner";
}

}  // namespace

namespace {

TEST_F(MatchScreen, TheObjectiveBoxGrowsInWhileTimeStandsAndShrinksAwayOnComplete) {
    openWithBox();
    ASSERT_EQ(Time::timeScale(), 0);
    engine::Transform& card = child(box(), "Card").transform();
    game.frame(0.1f);
    const float early = card.localScale().x;
    // The two bounds catch a card that has not begun to grow as well as one that jumped to full
    // size. After 0.1 s it must be somewhere between.
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(early, 0.95f) << "growing, though game time stands";
    game.advance(0.5f);
    EXPECT_NEAR(card.localScale().x, 1, 1e-3f);

    // The self-closing banner: "complete" shrinks the card away, in real time too.
    gpm().dialogScript->scaleDown();
    game.advance(0.32f);
    // Partway through, at 0.32 s, the card must be visibly smaller; the further 0.2 s brings it to
    // 0.52 s in all, by when it must be gone.
    EXPECT_LT(card.localScale().x, 0.9f);
    game.advance(0.2f);
    EXPECT_NEAR(card.localScale().x, 0, 1e-3f);
}

}  // namespace
