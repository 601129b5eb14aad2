/*
 * Checks who hears an engine::Event when it is raised, and when a subscription ends. Listeners are
 * scripts on objects of a test game, or plain lambdas; they append to a vector, whose contents
 * show both who was called and in what order. A script's subscription lasts as long as the script,
 * while a lambda's is ended through the id that subscribe returns. Destroying an object is
 * followed by a game frame before the event is looked at again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/event.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;

// Hears an Event<bool>; with `wire` missing, its op throws after noting the call.
class Listener : public engine::Script {
public:
    engine::Ref<GameObject> wire;
    std::string id;
    std::vector<std::string>* heard = nullptr;
    bool reachedTheEnd = false;

    // The call is noted before `wire` is used and the flag is set after it, so a listener that was
    // called but threw can be told from one that was never called.
    void hear(bool on) {
        heard->push_back(id + (on ? " on" : " off"));
        wire->activeSelf();
        reachedTheEnd = true;
    }
};

// The listener keeps a pointer to `heard`, which must outlive its calls. The returned reference is
// good only until its object is destroyed.
Listener& listener(test::Game& game, const std::string& name, std::vector<std::string>& heard, bool wired) {
    auto& obj = game.scene().create(name);
    auto& l = obj.add<Listener>();
    l.id = name;
    l.heard = &heard;
    if (wired) l.wire = obj;
    return l;
}

TEST(Events, OwnerSubscriptionEndsWithItsOwner) {
    test::Game game;
    std::vector<std::string> heard;
    engine::Event<bool> event;
    Listener& a = listener(game, "a", heard, true);
    Listener& b = listener(game, "b", heard, true);
    // One owner is passed by reference and the other by pointer; both forms must tie the
    // subscription to the owner's life.
    event.subscribe(a, &Listener::hear);
    event.subscribe(&b, &Listener::hear);
    event.raise(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a on", "b on"}));

    engine::destroy(a.gameObject());
    game.frame();
    heard.clear();
    event.raise(false);  // a's memory is gone: calling it would be a use after free
    EXPECT_EQ(heard, (std::vector<std::string>{"b off"}));
    engine::destroy(b.gameObject());
    game.frame();
    // Nobody unsubscribed and nothing was raised since b went, yet its entry no longer counts.
    EXPECT_TRUE(event.empty());
}

TEST(Events, FailingListenerStopsOnlyItselfNeverTheOthersOrTheRaiser) {
    test::Game game;
    // The unwired listener meets a missing reference on purpose; the count at the end holds it to
    // exactly one.
    game.expectMissingReferences();
    std::vector<std::string> heard;
    engine::Event<bool> event;
    Listener& first = listener(game, "first", heard, true);
    Listener& unwired = listener(game, "unwired", heard, false);
    Listener& last = listener(game, "last", heard, true);
    event.subscribe(first, &Listener::hear);
    event.subscribe(unwired, &Listener::hear);
    // A second kind of failure, a plain C++ exception, placed before `last` so that `last` is
    // heard only if raising goes on after both.
    event.subscribe([&](bool) -> void { throw std::runtime_error("boom"); });
    event.subscribe(last, &Listener::hear);

    bool raiserWentOn = false;
    event.raise(true);
    raiserWentOn = true;

    EXPECT_TRUE(raiserWentOn);
    EXPECT_EQ(heard, (std::vector<std::string>{"first on", "unwired on", "last on"}));
    EXPECT_TRUE(first.reachedTheEnd && last.reachedTheEnd);
    EXPECT_FALSE(unwired.reachedTheEnd);
    EXPECT_TRUE(game.logged("missing reference in Listener.listener on \"unwired\": GameObject"));
    EXPECT_TRUE(game.logged("event listener failed: boom"));
    EXPECT_EQ(game.missingReferences(), 1u);
}

TEST(Events, PlainListenersLeaveByIdAndJoinAtTheNextRaise) {
    engine::Event<int> event;
    std::vector<int> got;
    engine::Event<int>::Id late = 0;
    const auto first = event.subscribe([&](int v) {
        got.push_back(v);
        // Zero stands for not yet subscribed, so only the first raise adds the inner listener.
        // Raising 2 then gives 2 from the outer one and 102 from the inner.
        if (!late) late = event.subscribe([&](int w) { got.push_back(100 + w); });
    });
    event.raise(1);
    EXPECT_EQ(got, std::vector<int>{1}) << "subscribed while raising: heard from the next raise";
    event.raise(2);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 102}));
    event.unsubscribe(first);
    event.unsubscribe(late);
    event.raise(3);
    // Still the three values from before: with both ids unsubscribed, raising 3 reaches nobody.
    EXPECT_EQ(got.size(), 3u);
    EXPECT_TRUE(event.empty());
}

}  // namespace
