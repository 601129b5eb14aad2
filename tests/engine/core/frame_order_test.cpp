#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "support/test_game.hpp"

namespace {

std::vector<std::string> g_calls;

class Recorder : public engine::Script {
public:
    std::string id;
    void awake() override { g_calls.push_back(id + ".awake"); }
    void onEnable() override { g_calls.push_back(id + ".onEnable"); }
    void start() override { g_calls.push_back(id + ".start"); }
    void fixedUpdate() override { g_calls.push_back(id + ".fixedUpdate"); }
    void update() override { g_calls.push_back(id + ".update"); }
    void lateUpdate() override { g_calls.push_back(id + ".lateUpdate"); }
    void onDisable() override { g_calls.push_back(id + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(id + ".onDestroy"); }
};

// Makes a new Recorder object from inside its update.
class Spawner : public engine::Script {
public:
    bool spawned = false;
    void update() override {
        if (spawned) return;
        spawned = true;
        auto& g = gameObject().scene().create("late");
        g.add<Recorder>().id = "late";
        g_calls.push_back("spawned");
    }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    test::Game game;
};

TEST_F(FrameOrder, HooksRunInDocumentedOrderWithStartBeforeFirstUpdate) {
    auto& g = game.scene().create("a");
    g.add<Recorder>().id = "a";
    EXPECT_TRUE(g_calls.empty()) << "awake waits for the flush so wiring can happen first";
    game.frame(0.02f);
    const std::vector<std::string> expected{"a.awake",       "a.onEnable", "a.start",     "a.fixedUpdate",
                                            "a.update",      "a.lateUpdate"};
    EXPECT_EQ(g_calls, expected);

    g_calls.clear();
    engine::destroy(g);
    game.frame(0.001f);  // too short for a fixed step
    const std::vector<std::string> gone{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"};
    EXPECT_EQ(g_calls, gone);
}

TEST_F(FrameOrder, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    game.scene().create("spawner").add<Spawner>();
    game.frame(0.001f);
    game.frame(0.001f);
    auto first = [](const std::string& s) { return std::find(g_calls.begin(), g_calls.end(), s) - g_calls.begin(); };
    ASSERT_NE(first("late.start"), long(g_calls.size()));
    EXPECT_LT(first("spawned"), first("late.awake"));
    EXPECT_LT(first("late.awake"), first("late.start"));
    EXPECT_LT(first("late.start"), first("late.update"));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.start"), 1);
}

TEST_F(FrameOrder, InactiveObjectWakesOnlyWhenActivated) {
    auto& g = game.scene().create("sleeper", {.active = false});
    g.add<Recorder>().id = "s";
    game.frame();
    EXPECT_TRUE(g_calls.empty());
    g.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.awake", "s.onEnable"}));
    game.frame();
    EXPECT_EQ(g_calls.back(), "s.lateUpdate");
}

TEST_F(FrameOrder, FixedStepsFollowGameTimeAtTwentyMilliseconds) {
    auto& r = game.scene().create("a").add<Recorder>();
    r.id = "a";
    game.advance(1.0f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.fixedUpdate"), 50);
    g_calls.clear();
    engine::Time::setTimeScale(0.5f);
    game.advance(1.0f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.fixedUpdate"), 25);
    g_calls.clear();
    engine::Time::setTimeScale(0);
    game.advance(1.0f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.fixedUpdate"), 0);
    EXPECT_GT(std::count(g_calls.begin(), g_calls.end(), "a.update"), 0) << "frames go on at time scale 0";
}

}  // namespace

namespace {

template <int N>
struct Counting : engine::Subsystem {
    static inline int updates = 0;
    void onUpdate() override { ++updates; }
};

// Makes more subsystems while the engine walks them (a button that starts an SDK does).
struct Maker : engine::Subsystem {
    void onUpdate() override {
        auto& app = engine::Application::current();
        [&]<int... I>(std::integer_sequence<int, I...>) { (app.subsystem<Counting<I>>(), ...); }
        (std::make_integer_sequence<int, 24>{});
    }
};

TEST(Subsystems, MadeDuringAPhaseJoinTheWalk) {
    test::Game game;
    game.app().subsystem<Maker>();
    game.frame();
    EXPECT_EQ(Counting<0>::updates, 1) << "a subsystem made in a phase runs in that phase";
    EXPECT_EQ(Counting<23>::updates, 1);
    game.frame();
    EXPECT_EQ(Counting<23>::updates, 2);
}

}  // namespace
