// A data folder that cannot be written, or a disk that fills up during the
// run: the game plays on with its progress in memory, the player reads why
// once on screen and the log says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "content/build_list.hpp"
#include "content/menus/daily_reward_panel.hpp"
#include "content/ui/save_notice.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/storage/prefs_store.hpp"
#include "engine/ui/text.hpp"
#include "game/autoplay/menu_bot.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"
#include "content/reliability/failing_disk.hpp"
#include "support/test_game.hpp"

namespace {

using engine::PlayerPrefs;

struct Case {
    const char* what;
    // The data folder for the run, made unusable in this case's way.
    std::function<std::string(const test::TempDir&)> dataDir;
    bool diskFills;  // the disk refuses writes once the store is open
    const char* notice;
    const char* logLine;  // the start of the one warning
};

TEST(UnsavedProgress, TheGamePlaysOnTellsThePlayerOnceAndLogsOnce) {
    const Case cases[] = {
        // A file where the folder should be stops writes for root too, unlike chmod.
        {"data folder cannot be made",
         [](const test::TempDir& d) {
             std::ofstream(d.file("taken")) << "not a folder";
             return d.file("taken") + "/carfootball";
         },
         false, "Progress cannot be saved: the save file cannot be written.", "Saved settings at "},
        {"disk full during the run", [](const test::TempDir& d) { return d.path(); }, true,
         "Progress cannot be saved: the disk is full.", "Saved settings could not be written (database or disk is full)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameConstants::resetToInitialValues();
        content::ui::resetSaveNotice();
        test::TempDir root;
        const std::string dataDir = c.dataDir(root);
        test::FailingDisk disk(PlayerPrefs::fileName());
        content::ContentOptions o;
        o.gamePlay.autopilot = true;
        o.gamePlay.botPlaysOn = false;
        o.gamePlay.seed = 3;
        {
            test::Game game({.buildList = content::buildList(o), .dataDir = dataDir});
            engine::WallClock::testing::set(1'800'000'000);
            PlayerPrefs::store();  // opens as the game starts
            disk.full = c.diskFills;
            game.loadScene(0);
            auto& bot = game.scene().create("Menu bot").add<autoplay::MenuBot>();
            bot.routes = {{.mode = 2, .arena = 1, .level = 1, .vehicle = 1}};
            engine::Ref<autoplay::MenuBot> botRef = bot;
            int notices = 0;
            std::string noticeText;
            engine::SceneManager::sceneLoaded().subscribe([&](engine::Scene& s) {
                if (engine::GameObject* n = s.find("Save notice")) {
                    ++notices;
                    if (auto* t = n->getInChildren<engine::Text>()) noticeText = t->text;
                }
            });
            ASSERT_TRUE(game.advanceUntil([&] { return botRef && botRef->finished(); }, 1800))
                << "the game did not play through a match";
            // Progress of the run is kept: the first start's coins, the first
            // prize and the win of quick level 1, which opened level 2.
            const int dayOne = content::menus::dailyRewardList().front().reward;
            EXPECT_EQ(PlayerPrefs::getInt("privacy"), 1);
            EXPECT_EQ(PlayerPrefs::getInt("unlockedLevels1"), 2);
            EXPECT_EQ(PlayerPrefs::getInt("currency"), 500 + dayOne + 1 * match::rewardRule(2)->multiplier);
            EXPECT_EQ(notices, 1);
            EXPECT_EQ(noticeText, c.notice);
            EXPECT_EQ(PlayerPrefs::savingDisabledReason(), c.notice);
            std::size_t warnings = 0;
            for (const auto& l : engine::Debug::captured())
                warnings += l.level >= engine::LogLevel::Warning && l.text.rfind(c.logLine, 0) == 0;
            EXPECT_EQ(warnings, 1u);
            if (c.diskFills) {
                EXPECT_GT(disk.refusedWrites, 0);
                // Room again: the next save writes all that was kept in memory.
                disk.full = false;
                EXPECT_TRUE(PlayerPrefs::store().save());
                EXPECT_EQ(PlayerPrefs::savingDisabledReason(), "");
            }
        }
        if (c.diskFills) {
            engine::PrefsStore after(dataDir + "/" + PlayerPrefs::fileName());
            EXPECT_EQ(after.getInt("unlockedLevels1"), 2);
            EXPECT_EQ(after.getInt("privacy"), 1);
        }
    }
    content::ui::resetSaveNotice();
    GameConstants::resetToInitialValues();
}

}  // namespace
