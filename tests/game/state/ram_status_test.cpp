// What RamStatus does on top of the memory profile: the command line's level
// and, in a window drawn by a software rasterizer, the cap.
#include "game/state/ram_status.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/services.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/window.hpp"
#include "support/test_game.hpp"

namespace {

using engine::QualitySettings;
using engine::ShadowQuality;

// The command line level is static and outlives each test::Game, so the fixture clears it after
// each test; otherwise a level set in one test would override the profile in the next.
class RamStatusOverrides : public ::testing::Test {
protected:
    void TearDown() override { RamStatus::setCommandLineLevel(std::nullopt); }

    // The profile takes effect during the frame, so anything that influences it, such as the
    // command line level or a window, has to be set up before this call.
    static void pickProfile(test::Game& game) {
        game.scene().create("RamStatus").add<RamStatus>();
        game.frame();
    }
    static long capLines(const test::Game& game) {
        const auto lines = game.infoLines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("quality: capped at level 2", 0) == 0; });
    }
    // Reports why it failed instead of failing the test, so that the caller chooses between
    // skipping and asserting. The window is tiny, hidden and without vsync to keep the test quick
    // and out of sight.
    static bool openSoftwareWindow(engine::Renderer& renderer, std::string& why) {
        engine::WindowOptions w;
        w.width = 64;
        w.height = 36;
        w.hidden = true;
        w.vsync = false;
        if (!renderer.openWindow(w)) {
            why = "no GL context";
            return false;
        }
        if (!renderer.window()->softwareRasterizer()) {
            why = "the GL driver is not a software rasterizer: " + renderer.window()->glDescription();
            return false;
        }
        return true;
    }
};

TEST_F(RamStatusOverrides, CommandLineLevelReplacesEveryProfileAfterItsLines) {
    struct Case {
        int memoryMB;
        const char* profileLine;
        int level;
        ShadowQuality shadows;  // the level's own
    };
    // The last two rows share one memory size and differ in level, which shows that the shadows
    // follow the level asked for and not the memory profile.
    const Case cases[] = {
        {1024, "LowSettings", 4, ShadowQuality::All},
        {4096, "MediumSettings", 5, ShadowQuality::All},
        {16000, "HighestSettings", 0, ShadowQuality::Disable},
        {16000, "HighestSettings", 2, ShadowQuality::HardOnly},
    };
    for (const Case& c : cases) {
        RamStatus::setCommandLineLevel(c.level);
        test::Game game({.systemMemoryMB = c.memoryMB});
        pickProfile(game);
        const auto lines = game.infoLines();
        // Exactly three lines: the profile still logs its own first, and the override comes last
        // because it is applied on top.
        ASSERT_EQ(lines.size(), 3u) << c.memoryMB;
        EXPECT_EQ(lines[0], c.profileLine);
        EXPECT_EQ(lines[2], "quality: level " + std::to_string(c.level) + " from the command line");
        EXPECT_EQ(QualitySettings::getQualityLevel(), c.level) << c.memoryMB;
        EXPECT_EQ(QualitySettings::shadows(), c.shadows) << c.memoryMB;
    }
}

TEST_F(RamStatusOverrides, CommandLineLevelIsKeptInRange) {
    // Levels run from 0 to 5, and a value outside is moved to the nearer end instead of being
    // refused: 9 becomes 5 and -1 becomes 0.
    RamStatus::setCommandLineLevel(9);
    EXPECT_EQ(RamStatus::commandLineLevel(), 5);
    RamStatus::setCommandLineLevel(-1);
    EXPECT_EQ(RamStatus::commandLineLevel(), 0);
}

TEST_F(RamStatusOverrides, HeadlessTheProfileStandsAsPicked) {
    // No window is opened here, so there is no rasterizer to ask about and the profile's level 5
    // must stand without a cap line.
    test::Game game({.systemMemoryMB = 16000});
    pickProfile(game);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 5);
    EXPECT_EQ(capLines(game), 0);
}

// The only test here that meets the cap: its log line is once per process.
TEST_F(RamStatusOverrides, SoftwareRasterizerCapsTheHighProfileOnceAndNeverRaisesALowOne) {
    {
        test::Game game({.systemMemoryMB = 16000});
        std::string why;
        // The one place that skips: once this machine has shown that it can open such a window,
        // the blocks below assert it. The window must be open before the profile is picked.
        if (!openSoftwareWindow(game.app().subsystem<engine::Renderer>(), why)) GTEST_SKIP() << why;
        pickProfile(game);
        EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);  // level 2's own, not the profile's All
        EXPECT_EQ(capLines(game), 1);
        pickProfile(game);  // the profile picked again: capped again, not logged again
        EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
        EXPECT_EQ(capLines(game), 1);
    }
    {
        // Level 0 is already below the cap of 2, so the cap must act as an upper limit and not as
        // a fixed value.
        test::Game game({.systemMemoryMB = 1024});
        std::string why;
        ASSERT_TRUE(openSoftwareWindow(game.app().subsystem<engine::Renderer>(), why)) << why;
        pickProfile(game);
        EXPECT_EQ(QualitySettings::getQualityLevel(), 0);
    }
    {
        // A level asked for on the command line is the player's: no cap.
        RamStatus::setCommandLineLevel(4);
        test::Game game({.systemMemoryMB = 16000});
        std::string why;
        ASSERT_TRUE(openSoftwareWindow(game.app().subsystem<engine::Renderer>(), why)) << why;
        pickProfile(game);
        // Level 4 is above the cap and survives, so the command line wins over the cap as well as
        // over the profile.
        EXPECT_EQ(QualitySettings::getQualityLevel(), 4);
    }
}

}  // namespace
