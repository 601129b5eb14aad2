#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/wall_clock.hpp"
#include "engine/storage/player_prefs.hpp"
#include "packages/dailyreward/daily_rewards.hpp"
#include "support/test_game.hpp"

using dailyreward::Claim;
using dailyreward::DailyRewards;
using engine::PlayerPrefs;
using engine::WallClock;

namespace {

constexpr std::int64_t kT = 1'800'000'000;
constexpr std::int64_t kHour = 3600, kDay = 24 * kHour;
const char* const kCoins = "test.coins";

// Pays day n's amount into kCoins, then saves, as a game's handler does.
class Payer : public engine::Script {
public:
    std::vector<int> days;
    std::vector<int> pendingDuringEvent;
    std::vector<std::optional<Claim>> recordDuringEvent;
    std::function<void()> beforePay;  // runs as the event reaches it, before anything is paid
    std::function<void()> afterSave;  // runs right after the payout reached the disk

    void onEnable() override { DailyRewards::instance->onClaimPrize.subscribe(*this, &Payer::pay); }
    void pay(int day) {
        if (beforePay) beforePay();
        days.push_back(day);
        pendingDuringEvent.push_back(DailyRewards::instance->availableReward());
        recordDuringEvent.push_back(DailyRewards::instance->lastClaim());
        PlayerPrefs::setInt(kCoins, PlayerPrefs::getInt(kCoins) + DailyRewards::instance->getReward(day).reward);
        PlayerPrefs::save();
        if (afterSave) afterSave();
    }
};

std::vector<dailyreward::Reward> eightDays() {
    std::vector<dailyreward::Reward> list;
    for (int d = 1; d <= 8; ++d) list.push_back({"Coins", d * 100, nullptr});
    return list;
}

// One run of the game on a data dir, the clock at `clock`, with a keeper
// and a payer in the scene. `before` runs before the keeper wakes.
struct GameRun {
    test::Game game;
    DailyRewards* keeper = nullptr;
    Payer* payer = nullptr;

    explicit GameRun(const std::string& dataDir = {}, std::int64_t clock = kT,
                 const std::function<void()>& before = nullptr)
        : game(test::GameOptions{.dataDir = dataDir}) {
        WallClock::testing::set(clock);
        if (before) before();
        auto& obj = game.scene().create("Daily rewards");
        keeper = &obj.add<DailyRewards>();
        keeper->rewards = eightDays();
        game.frame();
        payer = &game.scene().create("Payer").add<Payer>();
        game.frame();
    }
    int coins() const { return PlayerPrefs::getInt(kCoins); }
};

// What the disk holds right now, copied to `into`: a run started there sees
// what a run that stopped at this moment would have left.
void snapshot(const std::string& from, const std::string& into) {
    for (const char* suffix : {"", "-wal"}) {
        const std::filesystem::path src = std::filesystem::path(from) / (std::string(PlayerPrefs::fileName()) + suffix);
        if (std::filesystem::exists(src))
            std::filesystem::copy_file(src, std::filesystem::path(into) / src.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(DailyRewards, DaysFollowOneAnotherEvery24HoursAndStartAgainAfterTheLast) {
    GameRun run;
    std::int64_t now = kT;
    for (int day : {1, 2, 3, 4, 5, 6, 7, 8, 1, 2}) {
        WallClock::testing::set(now);
        ASSERT_EQ(run.keeper->availableReward(), day);
        EXPECT_EQ(run.keeper->claimPrize(), day);
        EXPECT_EQ(run.keeper->availableReward(), 0);
        EXPECT_EQ(run.keeper->nextRewardDay(), day % 8 + 1);
        EXPECT_EQ(run.keeper->secondsUntilReward(), kDay);
        WallClock::testing::set(now + kDay - 1);
        EXPECT_EQ(run.keeper->claimPrize(), 0) << "a second early";
        now += kDay + 5 * kHour;
    }
    EXPECT_EQ(run.payer->days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    EXPECT_EQ(run.coins(), 3600 + 100 + 200);
    // The event comes before the record: the keeper still offers the day and
    // the stored claim is the one before.
    EXPECT_EQ(run.payer->pendingDuringEvent, run.payer->days);
    EXPECT_EQ(run.payer->recordDuringEvent[0], std::nullopt);
    EXPECT_EQ(run.payer->recordDuringEvent[1], (Claim{kT, 1}));

    // More than 48 h since the last claim: day 1 again, once.
    WallClock::testing::set(now - kDay - 5 * kHour + 2 * kDay + 1);
    EXPECT_EQ(run.keeper->claimPrize(), 1);
    EXPECT_EQ(run.keeper->claimPrize(), 0);
}

TEST(DailyRewards, MovingTheClockBackNeverPaysAndForwardPaysTheOnePrizeDue) {
    GameRun run;
    ASSERT_EQ(run.keeper->claimPrize(), 1);
    for (std::int64_t back : {kHour, 3 * kDay, 300 * kDay}) {
        WallClock::testing::set(kT - back);
        EXPECT_EQ(run.keeper->availableReward(), 0) << back;
        EXPECT_EQ(run.keeper->claimPrize(), 0) << back;
        EXPECT_EQ(run.keeper->secondsUntilReward(), kDay + back);
    }
    WallClock::testing::set(kT + 30 * kHour);
    EXPECT_EQ(run.keeper->claimPrize(), 2);
    WallClock::testing::set(kT + 40 * kDay);  // far forward: one prize, and the sequence restarts
    EXPECT_EQ(run.keeper->claimPrize(), 1);
    EXPECT_EQ(run.keeper->claimPrize(), 0);
    WallClock::testing::set(kT);  // and back to where it was: nothing
    EXPECT_EQ(run.keeper->claimPrize(), 0);
    EXPECT_EQ(run.payer->days, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(run.coins(), 400);
}

TEST(DailyRewards, AListenerAskingAgainDuringTheClaimGetsNothing) {
    GameRun run;
    int again = -1;
    run.payer->afterSave = [&] { again = DailyRewards::instance->claimPrize(); };
    EXPECT_EQ(run.keeper->claimPrize(), 1);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(run.payer->days.size(), 1u);
}

TEST(DailyRewards, TheRecordOutlivesTheRunAndTheKeeperItsScene) {
    test::TempDir dir;
    {
        GameRun run(dir.path());
        ASSERT_EQ(run.keeper->claimPrize(), 1);
        EXPECT_EQ(DailyRewards::instance.get(), run.keeper);
        engine::destroy(run.keeper->gameObject());
        run.game.frame();
        EXPECT_FALSE(DailyRewards::instance);
    }
    GameRun next(dir.path(), kT + 2 * kHour);
    EXPECT_EQ(next.keeper->availableReward(), 0);
    WallClock::testing::set(kT + kDay);
    EXPECT_EQ(next.keeper->claimPrize(), 2);
    EXPECT_EQ(next.coins(), 300);
}

// The game stops at each point of a claim; the next start neither pays the
// prize twice nor loses it, and the sequence goes on from there.
TEST(DailyRewards, AClaimCutShortAnywherePaysExactlyOnce) {
    enum class Stop { BeforePayoutSaved, BetweenEventAndRecord, AfterRecord };
    struct Case {
        Stop stop;
        int coinsAfterRestart;
        int dueAfterRestart;
    };
    for (const Case& c : {Case{Stop::BeforePayoutSaved, 0, 1}, Case{Stop::BetweenEventAndRecord, 100, 0},
                          Case{Stop::AfterRecord, 100, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.stop));
        test::TempDir disk;
        {
            GameRun run;
            const std::string live = run.game.dataDir();
            if (c.stop == Stop::BeforePayoutSaved) run.payer->beforePay = [&] { snapshot(live, disk.path()); };
            if (c.stop == Stop::BetweenEventAndRecord) run.payer->afterSave = [&] { snapshot(live, disk.path()); };
            ASSERT_EQ(run.keeper->claimPrize(), 1);
            if (c.stop == Stop::AfterRecord) snapshot(live, disk.path());
        }
        GameRun restart(disk.path(), kT + kHour);
        EXPECT_EQ(restart.coins(), c.coinsAfterRestart);
        EXPECT_EQ(restart.keeper->availableReward(), c.dueAfterRestart);
        EXPECT_FALSE(PlayerPrefs::hasKey(DailyRewards::kClaimingKey));
        EXPECT_EQ(restart.game.logged("Daily reward: day 1 was paid before the game stopped; its claim is recorded now"),
                  c.stop == Stop::BetweenEventAndRecord);
        // Whatever happened, the next day is day 2 (or day 1 still due).
        WallClock::testing::set(kT + kDay + kHour);
        EXPECT_EQ(restart.keeper->claimPrize(), c.dueAfterRestart == 1 ? 1 : 2);
        EXPECT_EQ(restart.coins(), c.dueAfterRestart == 1 ? 100 : 300);
    }
}

TEST(DailyRewards, ADamagedRecordIsNoRecordAndADamagedMarkIsDropped) {
    const std::string records[] = {"garbage", "1800000000;-1", "1800000000;0", "-1;3",
                                   std::to_string(dailyreward::kLatestTime + 1) + ";4", "1800000000;3;3"};
    for (const std::string& record : records) {
        GameRun run({}, kT + kHour, [&] {
            PlayerPrefs::setString(DailyRewards::kRecordKey, record);
            PlayerPrefs::setString(DailyRewards::kClaimingKey, record);
        });
        EXPECT_EQ(run.keeper->availableReward(), 1) << record;
        EXPECT_FALSE(PlayerPrefs::hasKey(DailyRewards::kClaimingKey)) << record;
        EXPECT_TRUE(run.game.logged("Daily reward: the claim record is not readable; the sequence starts at day 1"));
        EXPECT_EQ(run.keeper->claimPrize(), 1) << record;
        EXPECT_EQ(run.keeper->claimPrize(), 0) << record;
        EXPECT_EQ(run.coins(), 100) << record;
    }
    // A number where a text belongs.
    GameRun run({}, kT, [] { PlayerPrefs::setInt(DailyRewards::kRecordKey, 5); });
    EXPECT_EQ(run.keeper->availableReward(), 1);
}

}  // namespace

namespace {

// While the next scene is built the last one may still stand: its keeper
// gives way to the new one. Two in one scene keep the first.
TEST(DailyRewards, TheNextScenesKeeperTakesOverAndASecondInOneSceneIsIgnored) {
    test::Game game;
    WallClock::testing::set(kT);
    auto& leaving = game.app().persistentScene().create("Old rewards").add<DailyRewards>();
    game.frame();
    ASSERT_EQ(DailyRewards::instance.get(), &leaving);
    auto& next = game.scene().create("Rewards").add<DailyRewards>();
    game.frame();
    EXPECT_EQ(DailyRewards::instance.get(), &next);
    game.scene().create("Extra rewards").add<DailyRewards>();
    game.frame();
    EXPECT_EQ(DailyRewards::instance.get(), &next);
    EXPECT_TRUE(game.logged("A second daily-reward keeper in the scene is ignored"));
    engine::destroy(leaving.gameObject());
    game.frame();
    EXPECT_EQ(DailyRewards::instance.get(), &next);
}

}  // namespace
