// The main menu's daily reward: what each day pays into the saved values,
// and the panel additions that switch the handler on and place `obj`.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/game_object.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/storage/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/menus/daily_reward_script.hpp"
#include "game/state/game_constants.hpp"
#include "packages/dailyreward/daily_rewards.hpp"
#include "support/test_game.hpp"

using dailyreward::DailyRewards;
using engine::PlayerPrefs;
using engine::WallClock;

namespace {

constexpr std::int64_t kT = 1'800'000'000;
constexpr std::int64_t kHour = 3600;

// Day 3 carries an amount on purpose: the vehicle days never add coins.
std::vector<dailyreward::Reward> prizes() {
    return {{"Coins", 100}, {"Coins", 200}, {"Car 3", 300}, {"Coins", 400},
            {"Coins", 500}, {"Car 4", 0},   {"Coins", 1000}, {"All Cars", 0}};
}

// The menu's pieces as a scene holds them: the keeper, the handler (off),
// the panel with its canvas, claim button and `obj`.
struct Menu {
    test::Game game;
    DailyRewards* keeper = nullptr;
    DailyRewardScript* handler = nullptr;
    DailyRewardMenuPanel* panel = nullptr;
    engine::GameObject* panelRoot = nullptr;
    engine::GameObject* obj = nullptr;
    engine::Text* cash = nullptr;

    // lastClaimedDay 0: no claim yet; claimedHoursAgo sets when.
    explicit Menu(int lastClaimedDay = 0, std::int64_t claimedHoursAgo = 25, int balance = 500) {
        WallClock::testing::set(kT);
        PlayerPrefs::setInt(GameConstants::currency, balance);
        if (lastClaimedDay > 0)
            PlayerPrefs::setString(DailyRewards::kRecordKey, dailyreward::encodeClaim(
                                                                 {kT - claimedHoursAgo * kHour, lastClaimedDay}));
        engine::Scene& s = game.scene();
        engine::GameObject& canvas = engine::ui::createCanvas(s, "Canvas");
        obj = &engine::ui::createRect(canvas, "Menu buttons");
        cash = &engine::ui::createRect(canvas, "Cash").add<engine::Text>();
        panelRoot = &engine::ui::createRect(canvas, "Panel");
        auto& claimButton = engine::ui::createRect(*panelRoot, "Claim").add<engine::Button>();

        engine::GameObject& holder = s.create("DailyRewards");
        keeper = &holder.add<DailyRewards>();
        keeper->rewards = prizes();
        handler = &holder.add<DailyRewardScript>();
        handler->cash = *cash;
        handler->setEnabled(false);
        panel = &holder.add<DailyRewardMenuPanel>();
        panel->DRS = *handler;
        panel->obj = *obj;
        panel->canvas = *panelRoot;
        panel->buttonClaim = claimButton;
        game.frame();
    }
    engine::Vec3 objSpot() const { return obj->transform().localPosition(); }
};

TEST(DailyRewardScript, EachDayPaysItsPrizeAndSaves) {
    struct Case {
        int day;
        int balance;
        int currency;                   // after the claim
        std::array<int, 4> cars;        // "car2".."car5"
        const char* cash;               // "" when untouched
        const char* branchLine;
        const char* unit;
        const char* amount;
    };
    const Case cases[] = {
        {1, 500, 600, {0, 0, 0, 0}, "600", "other day", "Coins", "100"},
        {2, 0, 200, {0, 0, 0, 0}, "200", "other day", "Coins", "200"},
        {7, 4500, 5500, {0, 0, 0, 0}, "5500", "other day", "Coins", "1000"},
        {3, 500, 500, {0, 1, 0, 0}, "", "Testing day 3 Car Claimed !", "Car 3", "300"},
        {6, 500, 500, {0, 0, 1, 0}, "", "Testing day 6 Car Claimed !", "Car 4", "0"},
        {8, 500, 500, {1, 1, 1, 1}, "", "Testing day 8 all Car Claimed !", "All Cars", "0"},
        {5, INT_MAX - 100, INT_MAX, {0, 0, 0, 0}, "2147483647", "other day", "Coins", "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        Menu menu(c.day - 1, 25, c.balance);
        bool savedByHandler = false;
        menu.game.advance(0.2f);  // DRSON
        ASSERT_TRUE(menu.handler->enabled());
        // Listens after the handler: by then the handler has written to disk.
        DailyRewards::instance->onClaimPrize.subscribe(
            [&](int) { savedByHandler = !PlayerPrefs::store().hasUnsavedChanges(); });
        ASSERT_EQ(menu.keeper->claimPrize(), c.day);

        EXPECT_EQ(PlayerPrefs::getInt(GameConstants::currency), c.currency);
        const std::string* keys[] = {&GameConstants::car2, &GameConstants::car3, &GameConstants::car4,
                                     &GameConstants::car5};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PlayerPrefs::getInt(*keys[i]), c.cars[i]) << *keys[i];
        EXPECT_EQ(menu.cash->text, c.cash);
        EXPECT_TRUE(savedByHandler);
        const auto lines = menu.game.infoLines();
        const auto unit = std::find(lines.begin(), lines.end(), c.unit);
        ASSERT_NE(unit, lines.end());
        ASSERT_LT(unit + 2, lines.end());
        EXPECT_EQ(unit[1], c.amount);
        EXPECT_EQ(unit[2], c.branchLine);
    }
}

TEST(DailyRewardScript, PaysOnlyWhileEnabled) {
    Menu menu;
    menu.game.advance(0.2f);
    menu.handler->setEnabled(false);
    ASSERT_EQ(menu.keeper->claimPrize(), 1);
    EXPECT_EQ(PlayerPrefs::getInt(GameConstants::currency), 500);
}

// With no prize due the panel goes once in the first frame, and DRSON puts
// obj at y 333.94; with one due the panel stays and obj goes to y 267.
TEST(DailyRewardMenuPanel, DrsonPlacesObjByWhetherThePanelWasHidden) {
    struct Case {
        int lastDay;
        std::int64_t hoursAgo;
        bool panelUp;
        float y;
    };
    for (const Case& c : {Case{0, 0, true, 267.0f}, Case{2, 30, true, 267.0f}, Case{2, 1, false, 333.94f}}) {
        SCOPED_TRACE(c.lastDay * 100 + c.hoursAgo);
        Menu menu(c.lastDay, c.hoursAgo);
        EXPECT_EQ(menu.panel->oneTimeCheck, !c.panelUp);
        EXPECT_EQ(menu.panelRoot->activeSelf(), c.panelUp);
        EXPECT_FALSE(menu.handler->enabled());
        EXPECT_FALSE(menu.panel->buttonClaim->interactable) << "no claim before the handler listens";
        menu.game.advance(0.08f);
        EXPECT_FALSE(menu.handler->enabled()) << "DRSON waits 0.1 s";
        EXPECT_EQ(menu.objSpot(), engine::Vec3(0, 0, 0));
        menu.game.advance(0.04f);
        EXPECT_TRUE(menu.handler->enabled());
        EXPECT_EQ(menu.objSpot(), engine::Vec3(24, c.y, 0));
        EXPECT_EQ(menu.obj->get<engine::RectTransform>()->anchoredPosition, engine::Vec2(24, c.y));
        EXPECT_EQ(menu.panel->buttonClaim->interactable, c.panelUp);

        // Opened again by the player, the panel stays up: it hides only once a visit.
        menu.panel->open();
        menu.game.advance(0.5f);
        EXPECT_TRUE(menu.panelRoot->activeSelf());
        EXPECT_EQ(menu.objSpot(), engine::Vec3(24, c.y, 0)) << "placed once";
    }
}

// A handler of the scene being left lets go of its own keeper, never of the
// next scene's (whose listeners are numbered from 1 again).
TEST(DailyRewardScript, LeavingTheOldKeeperKeepsTheNewOnesHandler) {
    test::Game game;
    WallClock::testing::set(kT);
    PlayerPrefs::setInt(GameConstants::currency, 500);
    engine::GameObject& old = game.app().persistentScene().create("Old rewards");
    old.add<DailyRewards>().rewards = prizes();
    auto& oldHandler = old.add<DailyRewardScript>();
    oldHandler.cash = game.app().persistentScene().create("Old cash").add<engine::Text>();
    game.frame();
    engine::GameObject& holder = game.scene().create("Rewards");
    auto& keeper = holder.add<DailyRewards>();
    keeper.rewards = prizes();
    auto& handler = holder.add<DailyRewardScript>();
    handler.cash = game.scene().create("Cash").add<engine::Text>();
    game.frame();
    ASSERT_EQ(DailyRewards::instance.get(), &keeper);
    oldHandler.setEnabled(false);
    ASSERT_EQ(keeper.claimPrize(), 1);
    EXPECT_EQ(PlayerPrefs::getInt(GameConstants::currency), 600);
    EXPECT_EQ(handler.cash->text, "600");
}

}  // namespace
