// The calendar clock moved back and forth, within one run or across
// restarts: a claim is tried at every setting and the prizes paid are never
// more than the first plus one per day the clock was set ahead.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/wall_clock.hpp"
#include "engine/storage/player_prefs.hpp"
#include "packages/dailyreward/daily_rewards.hpp"
#include "support/test_game.hpp"

using dailyreward::DailyRewards;
using engine::PlayerPrefs;
using engine::WallClock;

namespace {

constexpr std::int64_t kToday = 1'800'000'000;
constexpr std::int64_t kHour = 3600, kDay = 24 * kHour;

class Counter : public engine::Script {
public:
    int paid = 0;
    void onEnable() override { DailyRewards::instance->onClaimPrize.subscribe(*this, &Counter::pay); }
    void pay(int) {
        PlayerPrefs::setInt("paid", PlayerPrefs::getInt("paid") + 1);
        PlayerPrefs::save();
    }
};

struct GameRuns {
    std::unique_ptr<test::Game> game;
    DailyRewards* keeper = nullptr;

    void start(const std::string& dataDir, std::int64_t clock) {
        game.reset();
        game = std::make_unique<test::Game>(test::GameOptions{.dataDir = dataDir});
        WallClock::testing::set(clock);
        keeper = &game->scene().create("Daily rewards").add<DailyRewards>();
        for (int d = 1; d <= 8; ++d) keeper->rewards.push_back({"Coins", d * 100, nullptr});
        game->frame();
        game->scene().create("Counter").add<Counter>();
        game->frame();
    }
};

TEST(ClockTampering, TheDailyPrizeNeverPaysTwice) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> clocks;  // the clock at each try, in order
        int paid;
    };
    const Case cases[] = {
        {"back by an hour, a day, a month, over a year, to 1970, and forward to today",
         {kToday, kToday - kHour, kToday - kDay, kToday - 30 * kDay, kToday - 400 * kDay, 0, kToday + kHour, kToday},
         1},
        {"a day ahead, back, and ahead again",
         {kToday, kToday + 25 * kHour, kToday, kToday + 25 * kHour, kToday - 400 * kDay, kToday + 26 * kHour, kToday},
         2},
        {"past the 48 h limit and back: the new sequence's day 1 is the one prize ahead",
         {kToday, kToday + 3 * kDay, kToday - kDay, kToday + 3 * kDay + kHour, kToday},
         2},
    };
    for (const Case& c : cases) {
        for (bool restartEachTime : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (restartEachTime ? ", a restart at each setting" : ", in one run"));
            test::TempDir disk;
            GameRuns run;
            run.start(disk.path(), c.clocks.front());
            for (std::int64_t clock : c.clocks) {
                if (restartEachTime) run.start(disk.path(), clock);
                else WallClock::testing::set(clock);
                run.keeper->claimPrize();
                EXPECT_EQ(run.keeper->claimPrize(), 0) << "paid twice at one clock setting";
            }
            EXPECT_EQ(PlayerPrefs::getInt("paid"), c.paid);
            // And once the real days have passed, the sequence pays on as usual.
            WallClock::testing::set(kToday + 10 * kDay);
            EXPECT_GT(run.keeper->claimPrize(), 0);
        }
    }
}

}  // namespace
