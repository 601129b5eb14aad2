#pragma once
// The main menu's daily reward: `DailyRewardScript` pays a claimed day's
// prize into the game's saved values, and `DailyRewardMenuPanel` is the
// daily-reward package's panel with the menu's additions, which switch the
// handler on shortly after the menu opens, hide the panel once while no
// prize is due and place one menu object by that.
//
// The prizes (docs/rewards.md): coins on most days, vehicle 3 on day 3,
// vehicle 4 on day 6 and every vehicle on day 8.
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/text.hpp"
#include "packages/dailyreward/daily_rewards.hpp"
#include "packages/dailyreward/daily_rewards_panel.hpp"

class DailyRewardScript : public engine::Script {
public:
    engine::Ref<engine::Text> cash;  // the new balance after a coin prize

    // Pays day `day` (from 1) of the keeper's list and saves.
    void OnClaimPrizeDailyRewards(int day);

    // While enabled it listens to the keeper's claim event.
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<dailyreward::DailyRewards> subscribedTo_;
    engine::Event<int>::Id subscription_ = 0;
};

class DailyRewardMenuPanel : public dailyreward::DailyRewardsPanel {
public:
    engine::Ref<DailyRewardScript> DRS;  // off in the scene until DRSON
    engine::Ref<engine::GameObject> obj;
    bool oneTimeCheck = false;  // the panel was hidden once because no prize was due

    // Run once, 0.1 s of game time after the panel wakes: enables DRS and
    // places obj within its parent at (24, 333.94, 0) when the panel was
    // hidden by then, else at (24, 267, 0). A UI object takes the spot as its
    // anchored position (canvas units from its anchor, y down).
    void DRSON();

    // The claim button stays off until DRS listens, so no tap in the first
    // 0.1 s can record a day that nobody pays.
    void awake() override;
    void update() override;

private:
    void holdClaimUntilPaid();
};
