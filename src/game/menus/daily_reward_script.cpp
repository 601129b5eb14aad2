/*
 * Turns a claim event from the reward keeper into coins or vehicle keys in the stored preferences,
 * and ties the claim button to the script that pays. The panel wakes with the button held, DRSON
 * enables that script 0.1 s later, and enabling it subscribes to the keeper. A claim then arrives
 * with its day number and is paid and saved in the same call.
 */
#include "game/menus/daily_reward_script.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/state/game_constants.hpp"
#include "packages/dailyreward/daily_rewards.hpp"

using dailyreward::DailyRewards;
using engine::Debug;
using engine::PlayerPrefs;

void DailyRewardScript::onEnable() {
    // The keeper's instance must already be set when this script is enabled.
    DailyRewards& keeper = *DailyRewards::instance;
    subscription_ = keeper.onClaimPrize.subscribe(*this, &DailyRewardScript::OnClaimPrizeDailyRewards);
    subscribedTo_ = keeper;
}

// From the keeper it joined: by now `instance` may be the next scene's.
void DailyRewardScript::onDisable() {
    // The keeper may be gone by now, so the reference is tested first. Clearing both fields
    // afterwards leaves no old subscription behind.
    if (DailyRewards* keeper = subscribedTo_.get()) keeper->onClaimPrize.unsubscribe(subscription_);
    subscribedTo_ = nullptr;
    subscription_ = 0;
}

void DailyRewardScript::OnClaimPrizeDailyRewards(int day) {
    const dailyreward::Reward& prize = DailyRewards::instance->getReward(day);
    Debug::log(prize.unit);
    Debug::log(std::to_string(prize.reward));
    // Days 8, 6 and 3 only write ownership keys: their reward number is logged but not added to
    // the coins.
    if (day == 8) {
        Debug::log("Testing day 8 all Car Claimed !");
        for (const std::string* car : {&GameConstants::car2, &GameConstants::car3, &GameConstants::car4,
                                       &GameConstants::car5})
            PlayerPrefs::setInt(*car, 1);
    } else if (day == 6) {
        Debug::log("Testing day 6 Car Claimed !");
        PlayerPrefs::setInt(GameConstants::car4, 1);
    } else if (day == 3) {
        Debug::log("Testing day 3 Car Claimed !");
        PlayerPrefs::setInt(GameConstants::car3, 1);
    } else {
        Debug::log("other day");
        // Held at the top of the range: a huge stored balance must not wrap round to a debt.
        const std::int64_t sum = std::int64_t(PlayerPrefs::getInt(GameConstants::currency, 0)) + prize.reward;
        // With 2,147,483,600 coins stored and a prize of 100, the 64-bit sum is 2,147,483,700 and
        // the balance becomes 2,147,483,647.
        const int balance = int(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
        PlayerPrefs::setInt(GameConstants::currency, balance);
        cash->text = std::to_string(balance);
    }
    PlayerPrefs::save();
}

void DailyRewardMenuPanel::awake() {
    DailyRewardsPanel::awake();
    holdClaimUntilPaid();
    invoke(&DailyRewardMenuPanel::DRSON, 0.1f);
}

// A claim before DRS listens would record the day without paying it.
void DailyRewardMenuPanel::holdClaimUntilPaid() {
    // This only ever switches the button off; switching it on is left to other code.
    if (buttonClaim && !(DRS && DRS->enabled())) buttonClaim->interactable = false;
}

void DailyRewardMenuPanel::DRSON() {
    DRS->setEnabled(true);
    const engine::Vec3 spot{24, oneTimeCheck ? 333.94f : 267.0f, 0};
    obj->transform().setLocalPosition(spot);
    if (auto* rect = obj->get<engine::RectTransform>()) rect->anchoredPosition = {spot.x, spot.y};
}

void DailyRewardMenuPanel::update() {
    DailyRewardsPanel::update();
    // Repeated after each base update, so that the hold has the last word if the base switched the
    // button on.
    holdClaimUntilPaid();
    const DailyRewards& keeper = *DailyRewards::instance;
    // Hides the panel only when nothing can be claimed and a wait is still running. The flag keeps
    // a panel opened again later from being hidden a second time, and DRSON reads it to choose the
    // height.
    if (keeper.availableReward() == 0 && keeper.secondsUntilReward() > 0 && !oneTimeCheck) {
        canvas->setActive(false);
        oneTimeCheck = true;
    }
}
