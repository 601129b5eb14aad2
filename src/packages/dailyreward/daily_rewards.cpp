/*
 * Decides from the stored record which day is due and carries a claim through its steps: mark,
 * event, record, removal of the mark, save. The standing is worked out afresh from the store and
 * the clock on each query, so no cached state can go stale. awake settles a leftover mark before
 * the record is checked.
 */
#include "packages/dailyreward/daily_rewards.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/storage/player_prefs.hpp"

namespace dailyreward {

using engine::PlayerPrefs;
using engine::WallClock;

void DailyRewards::awake() {
    // A keeper of the scene being left (still there while the next one is
    // built) gives way; a second one in the same scene is a mistake.
    if (instance && instance.get() != this && &instance->gameObject().scene() == &gameObject().scene()) {
        engine::Debug::logWarning("A second daily-reward keeper in the scene is ignored");
        // The ignored keeper never becomes the instance, so its onDestroy leaves the reference to
        // the first one alone.
        return;
    }
    instance = this;
    finishInterruptedClaim();
    if (PlayerPrefs::hasKey(kRecordKey) && !lastClaim())
        engine::Debug::log("Daily reward: the claim record is not readable; the sequence starts at day 1");
}

void DailyRewards::onDestroy() {
    // During a scene change the next keeper may already have taken over; clearing without this
    // test would drop its reference.
    if (instance.get() == this) instance = nullptr;
}

std::optional<Claim> DailyRewards::lastClaim() const {
    if (!PlayerPrefs::hasKey(kRecordKey)) return std::nullopt;
    return decodeClaim(PlayerPrefs::getString(kRecordKey));
}

Standing DailyRewards::standing() const { return standingAt(lastClaim(), WallClock::now(), dayCount()); }

int DailyRewards::availableReward() const {
    if (rewards.empty()) return 0;
    const Standing s = standing();
    return s.ready() ? s.day : 0;
}

int DailyRewards::nextRewardDay() const { return rewards.empty() ? 0 : standing().day; }

std::int64_t DailyRewards::secondsUntilReward() const { return rewards.empty() ? 0 : standing().secondsLeft; }

const Reward& DailyRewards::getReward(int day) const {
    // The result is a reference, so the empty prize has to outlive the call.
    static const Reward none;
    return day >= 1 && day <= dayCount() ? rewards[day - 1] : none;
}

int DailyRewards::claimPrize() {
    // During the event the record is still the old one and the day still counts as due, so a
    // listener calling back in would raise the event again without this guard.
    if (claiming_) return 0;
    const int day = availableReward();
    if (day == 0) return 0;
    // One stamp serves both mark and record, so a recovery that finds the two together sees equal
    // times and does not rewrite the record.
    const Claim claim{WallClock::now(), day};
    PlayerPrefs::setString(kClaimingKey, encodeClaim(claim));
    claiming_ = true;
    onClaimPrize.raise(day);
    claiming_ = false;
    // The record is set before the mark is dropped, and the save comes after both, so the claim is
    // always described by one or the other.
    PlayerPrefs::setString(kRecordKey, encodeClaim(claim));
    PlayerPrefs::deleteKey(kClaimingKey);
    PlayerPrefs::save();
    return day;
}

// The mark reached the disk only together with what a listener saved, so
// the prize was paid; what is missing is the record.
void DailyRewards::finishInterruptedClaim() {
    if (!PlayerPrefs::hasKey(kClaimingKey)) return;
    const auto mark = decodeClaim(PlayerPrefs::getString(kClaimingKey));
    const auto last = lastClaim();
    // Only a mark newer than the record is taken over; an unreadable or older one is simply
    // deleted below.
    if (mark && (!last || last->time < mark->time)) {
        PlayerPrefs::setString(kRecordKey, encodeClaim(*mark));
        engine::Debug::log("Daily reward: day " + std::to_string(mark->day) +
                           " was paid before the game stopped; its claim is recorded now");
    }
    PlayerPrefs::deleteKey(kClaimingKey);
    PlayerPrefs::save();
}

}  // namespace dailyreward
