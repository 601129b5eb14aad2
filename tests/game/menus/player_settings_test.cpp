// Which graphics level holds after the splash's start-up scripts: the
// player's saved choice over the command line's level over the device
// profile (capped on a software rasterizer).
#include "game/menus/player_settings.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/services.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/menus/apply_saved_settings.hpp"
#include "game/state/ram_status.hpp"
#include "support/test_game.hpp"

namespace {

using engine::PlayerPrefs;
using engine::QualitySettings;
using menus::PlayerSettings;

class QualityPrecedence : public ::testing::Test {
protected:
    void TearDown() override { RamStatus::setCommandLineLevel(std::nullopt); }

    // The splash's two start-up scripts, added in the other order than they
    // run: their execution order, not the build, puts the saved choice last.
    static void startUp(test::Game& game) {
        game.scene().create("SavedSettings").add<ApplySavedSettings>();
        game.scene().create("RamStatus").add<RamStatus>();
        game.frame();
    }
};

TEST_F(QualityPrecedence, SavedChoiceOverCommandLineOverProfile) {
    struct Case {
        std::optional<int> saved, commandLine;
        int memoryMB;
        int expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 4096, 2},  // the profile
        {std::nullopt, 1, 4096, 1},             // the command line over the profile
        {3, 1, 4096, 3},                        // the saved choice over both
        {0, std::nullopt, 16000, 0},
    };
    for (const Case& c : cases) {
        RamStatus::setCommandLineLevel(c.commandLine);
        test::Game game({.systemMemoryMB = c.memoryMB});
        if (c.saved) PlayerPrefs::setInt(PlayerSettings::qualityKey, *c.saved);
        startUp(game);
        EXPECT_EQ(QualitySettings::getQualityLevel(), c.expected)
            << "saved " << c.saved.value_or(-1) << ", command line " << c.commandLine.value_or(-1);
        EXPECT_EQ(PlayerSettings::quality(), c.expected);
    }
}

TEST_F(QualityPrecedence, SavedChoiceWinsOverTheSoftwareRasterizerCap) {
    test::Game game({.systemMemoryMB = 16000});
    engine::WindowOptions w;
    w.width = 64;
    w.height = 36;
    w.hidden = true;
    w.vsync = false;
    engine::Renderer& renderer = game.app().subsystem<engine::Renderer>();
    if (!renderer.openWindow(w)) GTEST_SKIP() << "no GL context";
    if (!renderer.window()->softwareRasterizer()) GTEST_SKIP() << "not a software rasterizer";
    PlayerPrefs::setInt(PlayerSettings::qualityKey, 4);
    startUp(game);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 4);
}

}  // namespace
