#pragma once
// The daily-reward panel: the list of days with each one's label, picture
// and amount, the next day marked, the days done ticked, the due-time text
// (a countdown, or the ready text when a prize is due), the claim button and
// the popup that names the prize after a claim. It reads the scene's keeper
// (DailyRewards::instance); its look is the scene's.
//
// The panel's canvas is hidden when the panel wakes and shown at its start
// when `openOnStart` is set, so a scene can decide in its first frame
// whether the player sees it; the panel's buttons open and close it later.
// The texts are patterns of text_pattern.hpp set in the scene. The script
// belongs on an object outside `canvas`, so it keeps the texts up to date
// while the panel is hidden.
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "packages/dailyreward/daily_rewards.hpp"

namespace dailyreward {

class DailyRewardsPanel : public engine::Script {
public:
    struct DayCard {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Text> label;        // textDay with the day number
        engine::Ref<engine::Image> picture;     // the prize's picture
        engine::Ref<engine::Text> amount;       // the amount, or the unit when the prize is not counted
        engine::Ref<engine::GameObject> highlight;  // shown on the day the next claim pays
        engine::Ref<engine::GameObject> claimed;    // shown on the days of this run already claimed
    };

    engine::Ref<engine::GameObject> canvas;  // the whole panel
    engine::Ref<engine::Text> textTimeDue;
    engine::Ref<engine::Button> buttonClaim;  // interactable while a prize is due
    engine::Ref<engine::GameObject> panelReward;  // the popup after a claim, hidden until then
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Image> imageReward;
    std::vector<DayCard> days;  // day 1 first; as many as the scene shows
    bool openOnStart = true;

    // The due-time text while waiting, filled with the time left in textTimeFormat
    // (hours, minutes, seconds).
    std::string textTimeDuePattern = "Next reward in {0}";
    std::string textTimeFormat = "{0:D2}:{1:D2}:{2:D2}";
    std::string textTimeReady = "Claim your reward!";  // the due-time text when a prize is due
    std::string textRewardAmount = "You got {0} {1}!";  // popup: amount, unit; amounts of 1 and more
    std::string textRewardUnit = "You got {0}!";        // popup: unit; amounts below 1
    std::string textDay = "Day {0}";                    // each card's label: the day number

    // Bound to the panel's buttons.
    void open();
    void close();
    void claim();
    void closeReward();
    bool isOpen() const;

    // The texts as the panel fills them in.
    std::string timeDueText(std::int64_t secondsLeft) const;
    std::string rewardText(const Reward& reward) const;

    void awake() override;
    void start() override;
    void update() override;

private:
    void refresh();
};

}  // namespace dailyreward
