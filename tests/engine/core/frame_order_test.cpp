/*
 * Runs small scenes frame by frame and checks the order in which the engine calls script hooks and
 * subsystem updates. Recorder scripts append "id.hook" entries to a shared list that the tests
 * compare with the expected sequence or filter by hook name. The cases cover waking, starting,
 * fixed steps, destruction, objects made during a frame and declared execution orders. The second
 * half does the same for subsystems, which are ordered by slot and may be created while the engine
 * is walking them. The script fixture clears the shared list before each test, and some tests
 * clear it again between phases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "support/test_game.hpp"

namespace {

std::vector<std::string> g_calls;

// The id is set after add() returns. That works because awake waits for the flush, so even the
// first entry carries the right id.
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
        // Without this guard every later frame would make another "late" object, and the count of
        // its starts would no longer be about a single one.
        if (spawned) return;
        spawned = true;
        auto& g = gameObject().scene().create("late");
        g.add<Recorder>().id = "late";
        // Logged after the object is made and its script added, yet expected ahead of
        // "late.awake": making an object inside an update does not wake it on the spot.
        g_calls.push_back("spawned");
    }
};

using engine::GameObject;

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    test::Game game;
};

TEST_F(FrameOrder, HooksRunInDocumentedOrderWithStartBeforeFirstUpdate) {
    auto& g = game.scene().create("a");
    g.add<Recorder>().id = "a";
    EXPECT_TRUE(g_calls.empty()) << "awake waits for the flush so wiring can happen first";
    // Exactly one fixed step long, so each hook appears once. Start comes before fixedUpdate too,
    // not just before update.
    game.frame(0.02f);
    const std::vector<std::string> expected{"a.awake",       "a.onEnable", "a.start",     "a.fixedUpdate",
                                            "a.update",      "a.lateUpdate"};
    EXPECT_EQ(g_calls, expected);

    g_calls.clear();
    // Only marks the object. It still gets its update and lateUpdate in the next frame, and
    // onDisable and onDestroy follow at the end of that frame.
    engine::destroy(g);
    game.frame(0.001f);  // too short for a fixed step
    const std::vector<std::string> gone{"a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"};
    EXPECT_EQ(g_calls, gone);
}

TEST_F(FrameOrder, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    game.scene().create("spawner").add<Spawner>();
    game.frame(0.001f);
    game.frame(0.001f);
    // Gives the index of the first matching entry, or the size of the list when there is none. The
    // assertion after it rules out that second case for "late.start" before positions are
    // compared.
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
    // Activation wakes the script inside this call, without waiting for a frame. Start is not
    // among the entries yet; it is left to the next frame.
    g.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.awake", "s.onEnable"}));
    game.frame();
    EXPECT_EQ(g_calls.back(), "s.lateUpdate");
}

TEST_F(FrameOrder, FixedStepsFollowGameTimeAtTwentyMilliseconds) {
    auto& r = game.scene().create("a").add<Recorder>();
    r.id = "a";
    // One second at 0.02 s a step gives 50 steps. At time scale 0.5 the same second holds 0.5 s of
    // game time and so 25 steps.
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

// Scripts that declare where they run; Recorder itself runs at 0.
struct Manager : Recorder {
    static constexpr int executionOrder = -100;
};
struct Level : Recorder {
    static constexpr int executionOrder = -50;
};
struct Hud : Recorder {
    static constexpr int executionOrder = 10;
};

// Lists the ids that logged the given hook, in call order. For "level.update" and hook "update" it
// keeps 12 - 6 - 1 = 5 characters, which is "level"; the extra 1 is the dot.
std::vector<std::string> only(const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& c : g_calls)
        if (c.ends_with("." + hook)) out.push_back(c.substr(0, c.size() - hook.size() - 1));
    return out;
}

TEST_F(FrameOrder, ExecutionOrderRulesStartsAndEveryPerFrameHook) {
    // Registered in the opposite order from the one they must run in.
    auto add = [&]<class T>(const std::string& id) { game.scene().create(id).add<T>().id = id; };
    // The type cannot be deduced from a string argument, so the lambda's call operator has to be
    // named with its template argument.
    add.operator()<Hud>("hud");
    add.operator()<Recorder>("timer");
    add.operator()<Level>("level");
    add.operator()<Recorder>("clock");
    add.operator()<Manager>("manager");
    // The orders are -100, -50, 0, 0 and 10. The two plain Recorders tie at 0, and timer was
    // registered before clock.
    game.frame(0.02f);
    const std::vector<std::string> expected{"manager", "level", "timer", "clock", "hud"};
    EXPECT_EQ(only("start"), expected) << "equal orders keep their registration order";
    EXPECT_EQ(only("fixedUpdate"), expected);
    EXPECT_EQ(only("update"), expected);
    EXPECT_EQ(only("lateUpdate"), expected);

    // A newcomer takes its place among the running scripts; a copy keeps its order.
    g_calls.clear();
    GameObject& copy = engine::instantiate(*game.scene().find("manager"));
    // Renamed before the frame runs, so its entries can be told from those of the manager it was
    // copied from.
    copy.get<Manager>()->id = "copy";
    game.frame(0.001f);
    EXPECT_EQ(only("start"), std::vector<std::string>{"copy"});
    // The copy shares order -100 with manager and was registered later, so it lands right behind
    // it and ahead of level.
    EXPECT_EQ(only("update"), (std::vector<std::string>{"manager", "copy", "level", "timer", "clock", "hud"}));
}

}  // namespace

namespace {

// Each N is a type of its own and therefore a separate subsystem. The counter is static so the
// test can read it without holding an instance.
template <int N>
struct Counting : engine::Subsystem {
    static inline int updates = 0;
    engine::SubsystemSlot slot() const override { return engine::SubsystemSlot::ads; }
    void onUpdate() override { ++updates; }
};

// Makes more subsystems while the engine walks them (a button that starts an SDK does).
struct Maker : engine::Subsystem {
    // This slot comes before `ads`, so the subsystems made in the update below are still ahead of
    // the walk when they appear.
    engine::SubsystemSlot slot() const override { return engine::SubsystemSlot::net; }
    void onUpdate() override {
        auto& app = engine::Application::current();
        // The fold asks for Counting<0> to Counting<23> in turn. The first frame creates them in
        // mid-walk, growth that a walk holding iterators into a vector would not survive; later
        // frames get the existing ones back.
        [&]<int... I>(std::integer_sequence<int, I...>) { (app.subsystem<Counting<I>>(), ...); }
        (std::make_integer_sequence<int, 24>{});
    }
};

// Notes its slot each update.
std::vector<int> g_slots;
template <engine::SubsystemSlot S>
struct Slotted : engine::Subsystem {
    engine::SubsystemSlot slot() const override { return S; }
    void onUpdate() override { g_slots.push_back(int(S)); }
};

TEST(Subsystems, RunByTheirSlotNotByWhenTheyWereMade) {
    using Slot = engine::SubsystemSlot;
    test::Game game;
    g_slots.clear();
    // Created as render, input, audio, physics, an order that differs from the expected one, so
    // running them by creation time would fail.
    game.app().subsystem<Slotted<Slot::render>>();
    game.app().subsystem<Slotted<Slot::input>>();
    game.app().subsystem<Slotted<Slot::audio>>();
    game.app().subsystem<Slotted<Slot::physics>>();
    game.frame();
    EXPECT_EQ(g_slots, (std::vector<int>{int(Slot::input), int(Slot::physics), int(Slot::audio), int(Slot::render)}));
}

TEST(Subsystems, MadeDuringAPhaseJoinTheWalk) {
    test::Game game;
    game.app().subsystem<Maker>();
    game.frame();
    EXPECT_EQ(Counting<0>::updates, 1) << "a subsystem made in a phase runs in it when its slot is still ahead";
    EXPECT_EQ(Counting<23>::updates, 1);
    game.frame();
    // One update a frame: asking for the same type again in the second frame did not add a second
    // instance, which would have pushed the count past 2.
    EXPECT_EQ(Counting<23>::updates, 2);
}

}  // namespace
