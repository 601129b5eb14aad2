// The daily-reward panel as the main menu carries it: the game's texts on
// the real look, claims tapped through the EventSystem, and pictures of its
// three faces (a prize due, the countdown, the popup) drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/cars/player_cars.hpp"
#include "content/menus/daily_reward_panel.hpp"
#include "content/menus/menu_kit.hpp"
#include "engine/core/services.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/input/input.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/button.hpp"
#include "game/state/game_constants.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace {

using content::menus::DailyRewardParts;
using dailyreward::DailyRewards;
using engine::PlayerPrefs;
using engine::WallClock;

// The wall clock is pinned here, in seconds, so claims can be dated as exact offsets from it and
// the countdown texts compared to the second.
constexpr std::int64_t kT = 1'800'000'000;
constexpr std::int64_t kHour = 3600;

// Builds the panel on a bare canvas in place of the whole menu. The parts are declared after the
// game and so are destroyed before it.
class RewardPanel : public ::testing::Test {
protected:
    // A menu canvas with the coin balance, a column `obj` and the panel;
    // lastDay > 0 stores that day as claimed hoursAgo hours before now.
    void open(int lastDay = 0, std::int64_t hoursAgo = 25) {
        // The clock, the coins and the claim record are all in place before the panel is built and
        // runs its first frame, since what is due follows from them.
        WallClock::testing::set(kT);
        PlayerPrefs::setInt(GameConstants::currency, 500);
        // With lastDay 0 no record is written, which is a first visit. The default of 25 hours is
        // past the 24-hour wait, so the next day is due; 2 hours leaves 22 to go.
        if (lastDay > 0)
            PlayerPrefs::setString(DailyRewards::kRecordKey,
                                   dailyreward::encodeClaim({kT - hoursAgo * kHour, lastDay}));
        canvas = &content::menus::menuCanvas(game.scene());
        cash = &content::menus::coinBalance(*canvas);
        cash->text = "500";
        obj = &engine::ui::createRect(*canvas, "Buttons", content::menus::at({0.5f, 0.5f}, {0, 0}, {300, 300}));
        // The parts need the canvas, balance and column made just above, so they sit in an
        // optional that is filled only here.
        parts.emplace(content::menus::dailyRewardPanel(*canvas, *cash, *obj));
        game.frame();
    }
    DailyRewardMenuPanel& panel() { return parts->panel; }
    const dailyreward::DailyRewardsPanel::DayCard& card(int day) { return panel().days[day - 1]; }
    engine::GameObject& claimButton() { return panel().buttonClaim->gameObject(); }
    // A failed ASSERT leaves only this helper, not the test that called it. The extra frame lets
    // the tap's effects reach the panel before the caller checks them.
    void tap(engine::GameObject& obj) {
        ASSERT_TRUE(test::tapObject(game, obj)) << obj.name();
        game.frame();
    }
    // Press and release get a frame each, so a second call in the same test counts as a new press
    // and not a key still held.
    void backKey() {
        engine::Input::testing::pressKey(engine::KeyCode::Escape);
        game.frame();
        engine::Input::testing::releaseKey(engine::KeyCode::Escape);
        game.frame();
    }
    // Day numbers whose tile shows the gold frame, and those ticked.
    std::vector<int> shown(bool highlight) {
        std::vector<int> days;
        for (int d = 1; d <= 8; ++d)
            if ((highlight ? card(d).highlight : card(d).claimed)->activeInHierarchy()) days.push_back(d);
        return days;
    }

    test::Game game;
    engine::GameObject* canvas = nullptr;
    engine::Text* cash = nullptr;
    engine::GameObject* obj = nullptr;
    std::optional<DailyRewardParts> parts;
};

TEST_F(RewardPanel, AFirstVisitOffersDayOneAndAClaimPaysItWithTheGamesTexts) {
    open();
    ASSERT_TRUE(parts->root.activeInHierarchy());
    EXPECT_EQ(panel().textTimeDue->text, "每日奖励!");
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(card(d).label->text, " " + std::to_string(d));
    EXPECT_EQ(card(1).amount->text, "100");
    EXPECT_EQ(card(3).amount->text, content::cars::playerCarName(3));
    EXPECT_EQ(card(8).amount->text, "All Cars");
    EXPECT_EQ(shown(true), std::vector<int>{1});
    EXPECT_TRUE(shown(false).empty());

    tap(claimButton());  // too early: the handler is not listening yet
    // Day 1 is still on offer, which proves that the early tap claimed nothing.
    EXPECT_EQ(parts->keeper.availableReward(), 1);
    game.advance(0.2f);
    tap(claimButton());
    EXPECT_EQ(PlayerPrefs::getInt(GameConstants::currency), 600);
    EXPECT_EQ(cash->text, "600");
    // The claim leaves nothing due, so the menu puts the panel away (once)
    // and the popup names the prize.
    EXPECT_FALSE(parts->root.activeInHierarchy());
    ASSERT_TRUE(panel().panelReward->activeInHierarchy());
    EXPECT_EQ(panel().textReward->text, " 100 Coins!");
    backKey();
    EXPECT_FALSE(panel().panelReward->activeInHierarchy());

    // Opened again, it counts down to day 2 with day 1 ticked.
    panel().open();
    game.frame();
    EXPECT_TRUE(parts->root.activeInHierarchy());
    // The full 24 hours show because game.advance moves game time only, and the wall clock still
    // stands at the moment of the claim.
    EXPECT_EQ(panel().textTimeDue->text, " 24:00:00 ");
    // 3 hours and 61 seconds is 3:01:01, and 24:00:00 less that leaves 20:58:59. The odd 61 makes
    // the seconds and the minutes both borrow.
    WallClock::testing::advance(3 * kHour + 61);
    game.frame();
    EXPECT_EQ(panel().textTimeDue->text, " 20:58:59 ");
    // The gold frame marks the next day even while it is still locked; the claim button being
    // disabled is what tells the two states apart.
    EXPECT_EQ(shown(true), std::vector<int>{2});
    EXPECT_EQ(shown(false), std::vector<int>{1});
    EXPECT_FALSE(panel().buttonClaim->interactable);
    backKey();
    EXPECT_FALSE(parts->root.activeInHierarchy());
}

// A car prize sets the car's stored flag and leaves the coins at 500, unlike a coin day, which
// adds to the balance.
TEST_F(RewardPanel, DayThreeGivesVehicleThreeAndNamesIt) {
    open(2);
    EXPECT_EQ(shown(true), std::vector<int>{3});
    EXPECT_EQ(shown(false), (std::vector<int>{1, 2}));
    game.advance(0.2f);
    tap(claimButton());
    EXPECT_EQ(PlayerPrefs::getInt(GameConstants::car3), 1);
    EXPECT_EQ(PlayerPrefs::getInt(GameConstants::currency), 500);
    EXPECT_EQ(cash->text, "500");
    EXPECT_EQ(panel().textReward->text, std::string(" ") + content::cars::playerCarName(3) + "!");
}

TEST_F(RewardPanel, NothingDueHidesItAndTheGiftButtonBringsTheCountdown) {
    // Day 4 was claimed 2 hours ago, so day 5 is 22 hours away and the panel hides itself during
    // the first frame.
    open(4, 2);
    EXPECT_FALSE(parts->root.activeInHierarchy());
    game.advance(0.2f);
    // The fixture places the column at 0, 0, so this position shows that the column was moved when
    // the panel had nothing to offer.
    EXPECT_EQ(obj->get<engine::RectTransform>()->anchoredPosition, engine::Vec2(24, 333.94f));
    engine::GameObject& gift =
        content::menus::dailyRewardButton(*canvas, content::menus::at({0, 1}, {30, -30}, {96, 96}), panel());
    game.frame();
    tap(gift);
    EXPECT_TRUE(parts->root.activeInHierarchy());
    EXPECT_EQ(panel().textTimeDue->text, " 22:00:00 ");
    EXPECT_EQ(shown(true), std::vector<int>{5});
    tap(parts->root.transform().find("Card/Close")->gameObject());
    EXPECT_FALSE(parts->root.activeInHierarchy());
}

// Offscreen pictures of the panel's faces for looking at, with a few pixels checked.
TEST_F(RewardPanel, Pictures) {
    engine::WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.hidden = true;
    w.vsync = false;
    engine::QualitySettings::setQualityLevel(2);
    auto& renderer = game.app().subsystem<engine::Renderer>();
    // Without a GL context the test skips here, before any panel is built.
    if (!renderer.openWindow(w)) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no GL context (SDL_VIDEODRIVER=" << (driver ? driver : "unset") << ")";
    }
    open(2);
    game.advance(0.3f);
    // Runs a frame first so that the picture holds the latest state, then returns the image for
    // the pixel check as well as saving it.
    auto save = [&](const char* name) {
        game.frame();
        engine::ImageData img = renderer.capture();
        engine::ImageFile::savePng(img, test::artifactPath(std::string("daily_reward_") + name + ".png"));
        return img;
    };
    auto pixel = [](const engine::ImageData& img, int x, int y) {
        // Four bytes per pixel, row after row: in a 1280-wide image, x 10 and y 2 start at byte (2
        // * 1280 + 10) * 4 = 10280. Alpha is left out.
        const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const engine::ImageData due = save("due");
    engine::Vec2 glow;
    ASSERT_TRUE(test::screenCenterOf(*card(3).highlight, glow));
    // Image rows count downwards, so subtracting moves up: 89 for half of 178 and 3 more, 92
    // pixels above the centre of the highlight.
    const auto frame = pixel(due, int(glow.x), int(glow.y - 178 / 2 - 3));  // the gold rim above day 3
    // Bounds in place of an exact colour leave room for blending, yet still demand strong red and
    // green with little blue.
    EXPECT_TRUE(frame[0] > 200 && frame[1] > 150 && frame[2] < 120) << frame[0] << "," << frame[1] << "," << frame[2];
    tap(claimButton());
    save("popup");
    tap(panel().panelReward->transform().find("Card/OK")->gameObject());
    panel().open();
    // The claim was made at the pinned time, so 5:17:03 later the countdown picture has 18:42:57
    // left. The frame inside save refreshes the text before the capture.
    WallClock::testing::advance(5 * kHour + 17 * 60 + 3);
    save("countdown");
}

}  // namespace
