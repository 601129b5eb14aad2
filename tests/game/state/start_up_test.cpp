/*
 * Checks what the game sets up as it starts: quality settings chosen from device memory, the timed
 * splash scene, the single music object, and game state that outlives scene loads. The scene tests
 * share one build list and move between scenes by stepping game time or loading directly.
 * GameConstants is static, so it is reset around each of them. The last test checks the store
 * links and key names as plain values.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "game/state/bg_sound_controller.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/ram_status.hpp"
#include "game/state/splash_panel.hpp"
#include "support/test_game.hpp"

namespace {

using engine::ShadowQuality;

struct Profile {
    int memoryMB;
    const char* line;
    int level;
    ShadowQuality shadows;
    const char* ramLine;
};

class QualityProfile : public ::testing::TestWithParam<Profile> {};

TEST_P(QualityProfile, FollowsTheDeviceMemory) {
    const Profile p = GetParam();
    test::Game game({.systemMemoryMB = p.memoryMB});
    game.scene().create("RamStatus").add<RamStatus>();
    game.frame();
    // Both lines must appear in this order and nothing else may be logged. For 3073 MB they are
    // "MediumSettings" and "LessThanRequired RAM : 3073".
    EXPECT_EQ(game.infoLines(), (std::vector<std::string>{p.line, std::string(p.ramLine) + std::to_string(p.memoryMB)}));
    EXPECT_EQ(engine::QualitySettings::getQualityLevel(), p.level);
    EXPECT_EQ(engine::QualitySettings::shadows(), p.shadows);
    EXPECT_TRUE(engine::QualitySettings::lastApplyWasExpensive());
}

// The values sit on both sides of each limit: 3072 is still low and 3073 medium, 6143 is still
// medium and 6144 highest. The RAM message changes only at the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, QualityProfile,
    ::testing::Values(Profile{1024, "LowSettings", 0, ShadowQuality::Disable, "LessThanRequired RAM : "},
                      Profile{3072, "LowSettings", 0, ShadowQuality::Disable, "LessThanRequired RAM : "},
                      Profile{3073, "MediumSettings", 2, ShadowQuality::Disable, "LessThanRequired RAM : "},
                      Profile{6143, "MediumSettings", 2, ShadowQuality::Disable, "LessThanRequired RAM : "},
                      Profile{6144, "HighestSettings", 5, ShadowQuality::All, "MoreThanRequired RAM : "},
                      Profile{16000, "HighestSettings", 5, ShadowQuality::All, "MoreThanRequired RAM : "}));

class StartUp : public ::testing::Test {
protected:
    void SetUp() override { GameConstants::resetToInitialValues(); }
    void TearDown() override { GameConstants::resetToInitialValues(); }

    // Order matters: Splash is position 0 and loads position 1, MainMenu. Both scenes create a
    // BgSound object, so reaching the menu produces the second copy that the music test needs.
    static std::vector<engine::SceneEntry> scenes() {
        return {
            {"Splash",
             [](engine::Scene& s) {
                 s.create("SplashPanel").add<SplashPanel>();
                 s.create("BgSound").add<BgSoundController>();
             }},
            {"MainMenu", [](engine::Scene& s) { s.create("BgSound").add<BgSoundController>(); }},
            {"GamePlay", [](engine::Scene&) {}},
        };
    }
};

TEST_F(StartUp, SplashLoadsPositionOneAfterThreeSecondsOfGameTime) {
    test::Game game({.buildList = scenes()});
    game.loadScene(0);
    double loadedAt = -1;
    // Subscribed after Splash has loaded, so the time recorded is that of the menu. If no load
    // happens, -1 remains and the last check fails.
    engine::SceneManager::sceneLoaded().subscribe([&](engine::Scene&) { loadedAt = engine::Time::timeAsDouble(); });
    engine::Time::setTimeScale(0);
    game.advance(5.0f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "Splash") << "the wait counts game time";
    engine::Time::setTimeScale(1);
    // 2.9 seconds fall short of the wait and another 0.2 pass it. Time does not grow while the
    // scale is 0, so the load is expected near 3.0, not 8.0.
    game.advance(2.9f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "Splash");
    game.advance(0.2f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "MainMenu");
    EXPECT_NEAR(loadedAt, 3.0, 0.05);
}

TEST_F(StartUp, OneMusicObjectSurvivesAndLaterCopiesRemoveThemselves) {
    test::Game game({.buildList = scenes()});
    game.loadScene(0);
    BgSoundController* first = BgSoundController::Instance;
    ASSERT_NE(first, nullptr);
    // The reference is kept to tell later whether the object is still alive, which the raw pointer
    // cannot show.
    engine::Ref<engine::GameObject> music = first->gameObject();
    game.advance(3.1f);
    ASSERT_EQ(engine::SceneManager::activeScene().name(), "MainMenu");
    game.frame();
    EXPECT_EQ(BgSoundController::Instance, first);
    EXPECT_TRUE(music);
    EXPECT_EQ(game.scene().find("BgSound"), nullptr) << "the menu's copy removed itself";
    EXPECT_EQ(&music->scene(), &game.app().persistentScene());
}

TEST_F(StartUp, GameStateSurvivesSceneLoads) {
    test::Game game({.buildList = scenes()});
    game.loadScene("MainMenu");
    GameConstants::activeMode = 2;
    GameConstants::activeLevel = 7;
    GameConstants::rateUsCount = 1;
    engine::SceneManager::loadScene("GamePlay");
    game.frame();
    engine::SceneManager::loadScene("MainMenu");
    game.frame();
    EXPECT_EQ(GameConstants::activeMode, 2);
    EXPECT_EQ(GameConstants::activeLevel, 7);
    EXPECT_EQ(GameConstants::rateUsCount, 1);
}

TEST(GameConstantsRecord, LinksAreBuiltFromTheirPrefixAndPackage) {
    EXPECT_EQ(GameConstants::rateUsLink, "https://play.google.com/store/apps/details?id=" + GameConstants::packageName);
    EXPECT_EQ(GameConstants::marketingLink,
              "https://play.google.com/store/apps/details?id=" + GameConstants::marketingPackageName);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the link
    // has this prefix.
    EXPECT_EQ(GameConstants::moreAppsLink.rfind("https://play.google.com/store/apps/developer?id=", 0), 0u);
    EXPECT_EQ(GameConstants::unlockedLevels2, "unlockedLevels2");
    EXPECT_EQ(GameConstants::currency, "currency");
}

}  // namespace
