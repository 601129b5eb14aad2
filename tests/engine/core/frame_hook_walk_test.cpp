// The per-frame walks visit only started scripts that have the hook; these
// are the cases where that shortcut could drop or repeat a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "support/test_game.hpp"

namespace {

// The hooks append here and the tests compare the whole list, so a dropped, repeated or misplaced
// call fails alike. It outlives a single test, which is why the fixture's SetUp empties it.
std::vector<std::string> g_calls;

// Only the hooks a script has are walked; these have them in odd ways.
class PrivateUpdate : public engine::Script {
    // Private in this class but still an override, so a virtual call through the base reaches it.
    // Finding out whether a class has the hook must not depend on its access.
    void update() override { g_calls.push_back("private.update"); }
};
struct LateBase : engine::Script {
    void lateUpdate() override { g_calls.push_back(name + ".lateUpdate"); }
    // Sits in the base so that LateChild declares nothing of its own, and it tells the original's
    // entries from the copy's.
    std::string name = "base";
};
struct LateChild : LateBase {};  // inherits its lateUpdate
struct OnlyFixed : engine::Script {
    void fixedUpdate() override { g_calls.push_back("fixed.fixedUpdate"); }
};

struct Noter : engine::Script {
    std::string id;
    void update() override { g_calls.push_back(id + ".update"); }
    void lateUpdate() override { g_calls.push_back(id + ".lateUpdate"); }
};

// Runs first and, in its update, does what it is told to another script.
struct Meddler : engine::Script {
    // Lower orders run earlier, and Noter declares none and so counts as 0. The Meddler therefore
    // acts before any Noter has had its turn in the same walk.
    static constexpr int executionOrder = -10;
    engine::GameObject* deactivate = nullptr;
    engine::GameObject* activate = nullptr;
    engine::GameObject* removeFrom = nullptr;  // its Noter goes at once
    void update() override {
        g_calls.push_back("meddler.update");
        if (deactivate) deactivate->setActive(false);
        if (activate) activate->setActive(true);
        if (removeFrom) removeFrom->destroyComponentNow(*removeFrom->get<Noter>());
        // Each instruction lasts for one update. Left set, removeFrom would ask in the next frame
        // for a Noter that is already gone and dereference the missing result.
        deactivate = activate = removeFrom = nullptr;
    }
};

class FrameHookWalk : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The object's name and the script's id are the same string, so find("b") gives the object
    // whose calls are logged as "b.update".
    Noter& noter(const std::string& id) {
        auto& n = game.scene().create(id).add<Noter>();
        n.id = id;
        return n;
    }
    test::Game game;
};

TEST_F(FrameHookWalk, EveryHookAClassHasRunsHoweverItGotIt) {
    game.scene().create("p").add<PrivateUpdate>();
    game.scene().create("c").add<LateChild>().name = "child";
    game.scene().create("f").add<OnlyFixed>();
    // One full fixed step of 20 ms, so fixedUpdate runs once. The later frame of 1 ms is too short
    // for one and leaves that entry out.
    game.frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed.fixedUpdate", "private.update", "child.lateUpdate"}));

    g_calls.clear();
    engine::instantiate(*game.scene().find("c")).get<LateChild>()->name = "copy";
    game.frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"private.update", "child.lateUpdate", "copy.lateUpdate"}));
}

TEST_F(FrameHookWalk, AScriptTurnedOffOrOnByAnEarlierOneInTheSameWalkIsAskedAtItsTurn) {
    auto& meddler = game.scene().create("m").add<Meddler>();
    noter("a");
    noter("b");
    game.frame();
    g_calls.clear();

    // The first frame has already started all three scripts. Switched off before its turn, b loses
    // both its update and its lateUpdate in this frame.
    meddler.deactivate = game.scene().find("b");
    game.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler.update", "a.update", "a.lateUpdate"}));

    g_calls.clear();
    // No second start is needed: b takes its old place after a, in the very walk that was running
    // when it was switched on.
    meddler.activate = game.scene().find("b");
    game.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler.update", "a.update", "b.update", "a.lateUpdate",
                                                 "b.lateUpdate"}))
        << "a started script that comes back runs in the walk that brought it back";
}

TEST_F(FrameHookWalk, AScriptRemovedMidWalkIsSkippedAndTheRestStillRun) {
    auto& meddler = game.scene().create("m").add<Meddler>();
    noter("a");
    noter("b");
    noter("c");
    game.frame();
    g_calls.clear();

    // The component goes while the walk still has b and c ahead of it. If the removal shifted the
    // list under the walk, c could be passed over, so c.update is the entry to watch.
    meddler.removeFrom = game.scene().find("b");
    game.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler.update", "a.update", "c.update", "a.lateUpdate",
                                                 "c.lateUpdate"}));
    // A second frame with no meddling shows that the list itself is still in order after the
    // removal, not just the walk that was interrupted.
    g_calls.clear();
    game.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"meddler.update", "a.update", "c.update", "a.lateUpdate",
                                                 "c.lateUpdate"}));
}

TEST_F(FrameHookWalk, ScriptsThatNeverStartCostNoCallAndStartingLaterJoinInOrder) {
    auto& sleeper = game.scene().create("z", {.active = false});
    sleeper.add<Noter>().id = "z";
    noter("a");
    game.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "a.lateUpdate"}));

    g_calls.clear();
    // Made before a but started a whole frame after it. Its place comes from when it was made, so
    // z still runs ahead of a.
    sleeper.setActive(true);
    game.frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"z.update", "a.update", "z.lateUpdate", "a.lateUpdate"}))
        << "the one made first runs first once it has started";
}

}  // namespace

namespace {

// Busy in one phase, idle in the others: the walks pass it by in those.
template <engine::SubsystemSlot S>
struct Renders : engine::Subsystem {
    int renders = 0;
    engine::SubsystemSlot slot() const override { return S; }
    void onRender() override { ++renders; }
};

TEST(SubsystemWalk, ABusyPhaseKeepsRunningWhileIdleOnesArePassedByAndNewcomersJoinAhead) {
    using Slot = engine::SubsystemSlot;
    test::Game game;
    auto& late = game.app().subsystem<Renders<Slot::window>>();
    game.frame();
    game.frame();
    // Inserting ahead of `late` moves its position in the list. A stale note of which entries are
    // busy would then cost `late` its third render or `early` its first.
    auto& early = game.app().subsystem<Renders<Slot::input>>();  // goes ahead of `late` in the list
    game.frame();
    EXPECT_EQ(late.renders, 3);
    EXPECT_EQ(early.renders, 1);
    EXPECT_TRUE(late.idleIn(engine::FramePhase::update));
    EXPECT_FALSE(late.idleIn(engine::FramePhase::render));
}

}  // namespace
