#pragma once
// The reward keeper: one per scene that offers daily prizes, reachable from
// any script through `instance` while its scene lives. It owns the day list,
// knows which day is due (claim_rules.hpp), raises the claim event and keeps
// the claim record in the saved settings store.
//
// A claim survives the game stopping at any point without paying twice or
// losing the prize: before the event a "claim in progress" mark is put in
// the store (in memory), so a listener that pays and then saves writes the
// mark in the same transaction as its payout. The record follows the event;
// a mark found on the next start means the payout is on disk and only the
// record is missing, which the keeper then writes without raising the event.
// Listeners therefore store their payout before they save.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/dailyreward/claim_rules.hpp"
#include "packages/dailyreward/reward.hpp"

namespace dailyreward {

class DailyRewards : public engine::Script {
public:
    static inline engine::Ref<DailyRewards> instance;
    // Saved settings keys (texts, claim_rules.hpp's form).
    static inline const char* const kRecordKey = "DailyRewards.lastClaim";
    static inline const char* const kClaimingKey = "DailyRewards.claimInProgress";

    std::vector<Reward> rewards;  // day 1 first

    // Raised once per claim with the claimed day (from 1), before the claim is
    // recorded: while it runs availableReward() still gives that day.
    engine::Event<int> onClaimPrize;

    int availableReward() const;            // the day that may be claimed now; 0 while none is due
    int nextRewardDay() const;              // the day the next claim pays, due or not; 0 without a list
    std::int64_t secondsUntilReward() const;  // 0 when a prize is due
    // Claims the due prize: raises the event, then records the claim and
    // saves. Returns the day claimed, 0 when none was due (or a listener of
    // this claim asked again).
    int claimPrize();
    // The prize of a day from 1; an empty prize for days not in the list.
    const Reward& getReward(int day) const;
    int dayCount() const { return static_cast<int>(rewards.size()); }
    std::optional<Claim> lastClaim() const;  // as stored; none when absent or unreadable

    void awake() override;  // takes `instance`; finishes a claim the game stopped in
    void onDestroy() override;

private:
    Standing standing() const;
    void finishInterruptedClaim();
    bool claiming_ = false;
};

}  // namespace dailyreward
