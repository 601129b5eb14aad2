/*
 * Shows the state of the scene's reward keeper on the panel's widgets. refresh() reads the keeper
 * anew on every update, so the panel stores no day or time of its own and a claim made by another
 * script appears at the next update. claim() is the one call here that changes the keeper; the
 * popup it opens stays until closeReward().
 */
#include "packages/dailyreward/daily_rewards_panel.hpp"

#include "packages/dailyreward/text_pattern.hpp"

namespace dailyreward {

void DailyRewardsPanel::awake() { canvas->setActive(false); }

void DailyRewardsPanel::start() {
    if (panelReward) panelReward->setActive(false);
    refresh();
    if (openOnStart) open();
}

void DailyRewardsPanel::update() { refresh(); }

void DailyRewardsPanel::open() {
    refresh();
    canvas->setActive(true);
}

void DailyRewardsPanel::close() { canvas->setActive(false); }

bool DailyRewardsPanel::isOpen() const { return canvas && canvas->activeSelf(); }

void DailyRewardsPanel::claim() {
    // The keeper answers 0 when nothing was due, and the popup then stays as it was. Otherwise the
    // claim is already recorded, so the refresh below moves the marks on while the popup still
    // names the day returned.
    const int day = DailyRewards::instance->claimPrize();
    if (day == 0) return;
    const Reward& reward = DailyRewards::instance->getReward(day);
    refresh();
    textReward->text = rewardText(reward);
    if (imageReward) imageReward->sprite = reward.sprite;
    panelReward->setActive(true);
}

void DailyRewardsPanel::closeReward() { panelReward->setActive(false); }

std::string DailyRewardsPanel::timeDueText(std::int64_t secondsLeft) const {
    // Hours are not wrapped into days: 93784 seconds give 26, 3 and 4, shown as 26:03:04 with the
    // default format.
    const std::string left = formatPattern(
        textTimeFormat, {secondsLeft / 3600, secondsLeft / 60 % 60, secondsLeft % 60});
    return formatPattern(textTimeDuePattern, {left});
}

std::string DailyRewardsPanel::rewardText(const Reward& reward) const {
    return reward.reward >= 1 ? formatPattern(textRewardAmount, {std::int64_t(reward.reward), reward.unit})
                              : formatPattern(textRewardUnit, {reward.unit});
}

void DailyRewardsPanel::refresh() {
    const DailyRewards& keeper = *DailyRewards::instance;
    const int next = keeper.nextRewardDay();
    const bool ready = keeper.availableReward() != 0;
    if (textTimeDue) textTimeDue->text = ready ? textTimeReady : timeDueText(keeper.secondsUntilReward());
    if (buttonClaim) buttonClaim->interactable = ready;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayCard& card = days[i];
        const int day = static_cast<int>(i) + 1;
        const Reward& reward = keeper.getReward(day);
        // Cards past the end of the list are hidden; the keeper gives an empty prize for them, so
        // the lines below need no range check.
        if (card.root) card.root->setActive(day <= keeper.dayCount());
        if (card.label) card.label->text = formatPattern(textDay, {std::int64_t(day)});
        if (card.picture) card.picture->sprite = reward.sprite;
        if (card.amount) card.amount->text = reward.reward >= 1 ? std::to_string(reward.reward) : reward.unit;
        if (card.highlight) card.highlight->setActive(day == next);
        // With next at 3, cards 1 and 2 are ticked and 3 is highlighted. Without a list next is 0,
        // which matches no card.
        if (card.claimed) card.claimed->setActive(day < next);
    }
}

}  // namespace dailyreward
