#pragma once
// The main menu's daily-reward panel: a card of eight day tiles (day label,
// prize picture, amount or prize name), the next day framed in gold, the
// days already claimed ticked, the due-time text, the claim button and a
// close button, and the popup that names the prize after a claim. The prize
// list is docs/rewards.md's.
#include <memory>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/menus/daily_reward_script.hpp"
#include "packages/dailyreward/daily_rewards.hpp"

namespace content::menus {

// Coins on most days; vehicle 3 on day 3, vehicle 4 on day 6, every vehicle on day 8.
std::vector<dailyreward::Reward> dailyRewardList();
// Every picture the panel shows: the prizes', the tick on claimed days, the close cross and the gift button's.
std::vector<std::shared_ptr<const engine::Sprite>> dailyRewardPictures();

struct DailyRewardParts {
    engine::GameObject& holder;  // the keeper, the handler and the panel script
    dailyreward::DailyRewards& keeper;
    DailyRewardScript& handler;  // off until the panel's DRSON
    DailyRewardMenuPanel& panel;
    engine::GameObject& root;    // what the panel shows and hides (its `canvas`)
};

// Builds the panel over what `canvas` already holds. `cash` is the scene's
// coin balance text, which a coin prize updates; `obj` the menu object the
// panel places once it has decided whether to stay up (DRSON).
DailyRewardParts dailyRewardPanel(engine::GameObject& canvas, engine::Text& cash, engine::GameObject& obj);

// A round gift button ("DailyRewardButton") that opens the panel again.
engine::GameObject& dailyRewardButton(engine::GameObject& parent, const engine::ui::RectSpec& layout,
                                      DailyRewardMenuPanel& panel);

}  // namespace content::menus
