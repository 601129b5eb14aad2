/*
 * Checks what happens to objects and the references to them when objects are destroyed, scenes
 * change or a tree is copied. The Holder script uses its reference in every update and counts
 * before and after that use, so a gap between the counters shows where a missing reference stopped
 * it. A two-entry build list supplies the scenes for loading by name, by position and in the
 * background. Destruction and scene loads are requested first and take effect at the end of a
 * frame, so the tests check the state on both sides of a frame() call.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/tags.hpp"
#include "engine/core/time.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

class Holder : public engine::Script {
public:
    Ref<GameObject> target;
    Ref<Holder> peer;
    int updates = 0;
    int afterMissing = 0;
    void update() override {
        ++updates;
        target->setName("touched");  // throws when the wire is missing
        ++afterMissing;
    }
};

// The position in this list is the build index, so A is 0 and B is 1. The builder of B keeps the
// raw pointer, so the counter must outlive the game that may run it.
std::vector<engine::SceneEntry> twoScenes(int* builtB = nullptr) {
    return {
        {"A",
         [](engine::Scene& s) {
             engine::Tags::add("Marker");  // this test's own tag
             // The tag has to be defined by now, since an unknown one is refused and the object
             // would stay untagged.
             s.create("a-object", {.tag = "Marker"});
         }},
        {"B",
         [builtB](engine::Scene& s) {
             s.create("b-object");
             if (builtB) ++*builtB;
         }},
    };
}

TEST(Refs, ReadNullAfterDestroyAndMissingWireStopsOnlyThatHook) {
    test::Game game;
    game.expectMissingReferences();
    auto& target = game.scene().create("t");
    auto& h = game.scene().create("h").add<Holder>();
    h.target = target;
    game.frame();
    EXPECT_EQ(target.name(), "touched");
    EXPECT_EQ(h.afterMissing, 1);

    engine::destroy(target);
    EXPECT_TRUE(h.target) << "destroy takes effect at the end of the frame";
    game.frame();
    EXPECT_FALSE(h.target);
    EXPECT_EQ(h.target.get(), nullptr);
    // The counters over the four frames: 1 and 1, then 2 and 2 while the target lasts until the
    // end of the frame, then updates climbs to 3 and 4 while afterMissing stays at 2.
    game.frame();
    game.frame();
    EXPECT_EQ(h.updates, 4) << "the script's later frames still run";
    EXPECT_EQ(h.afterMissing, 2) << "each update stops at the missing reference";
    EXPECT_TRUE(engine::Debug::containsSubstring("missing reference"));
}

TEST(Scenes, LoadTakesEffectAtEndOfFrameAndSurvivorsStayValid) {
    test::Game game({.buildList = twoScenes()});
    game.loadScene("A");
    auto* a = game.scene().find("a-object");
    ASSERT_NE(a, nullptr);
    Ref<GameObject> doomed = *a;
    auto& keeper = game.scene().create("keeper");
    auto& holder = keeper.add<Holder>();
    // Points at its own object, so this reference must come through the load along with the
    // keeper.
    holder.target = keeper;
    engine::dontDestroyOnLoad(keeper);
    Ref<GameObject> kept = keeper;
    game.frame();

    std::vector<std::string> loaded;
    // Subscribed after A is loaded, so the list is expected to hold B alone.
    engine::SceneManager::sceneLoaded().subscribe([&](engine::Scene& s) { loaded.push_back(s.name()); });
    engine::SceneManager::loadScene("B");
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "A") << "not before the end of the frame";
    game.frame();
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "B");
    EXPECT_EQ(loaded, std::vector<std::string>{"B"});
    EXPECT_FALSE(doomed) << "objects of the old scene are gone";
    ASSERT_TRUE(kept);
    EXPECT_TRUE(holder.target);
    const int before = holder.updates;
    game.frame();
    EXPECT_EQ(holder.updates, before + 1) << "a survivor keeps running";
}

TEST(Scenes, LoadByPositionAndUnknownNameIsReported) {
    test::Game game({.buildList = twoScenes()});
    game.loadScene(0);
    engine::SceneManager::loadScene(1);
    game.frame();
    EXPECT_EQ(engine::SceneManager::activeScene().buildIndex(), 1);
    // The request for an unknown name leaves B active, and the name shows up in the log.
    engine::SceneManager::loadScene("Nowhere");
    game.frame();
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "B");
    EXPECT_TRUE(engine::Debug::containsSubstring("Nowhere"));
}

TEST(Scenes, BackgroundLoadReportsDone) {
    int built = 0;
    test::Game game({.buildList = twoScenes(&built)});
    game.loadScene("A");
    auto op = engine::SceneManager::loadSceneAsync("B");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    // Steps the game until the operation is done, for at most one second. The counter then shows
    // that the background load ran B's builder once, not once per step.
    EXPECT_TRUE(game.advanceUntil([&] { return op->isDone(); }, 1.0f));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "B");
}

TEST(Scenes, DestroyWithDelayCountsGameTime) {
    test::Game game;
    Ref<GameObject> g = game.scene().create("x");
    // The delay runs on game time: 0.9 s pass, the 3 s at time scale 0 add nothing, and the last
    // 0.2 s bring the total to 1.1 s, past the limit of 1.
    engine::destroy(*g, 1.0f);
    game.advance(0.9f);
    EXPECT_TRUE(g);
    engine::Time::setTimeScale(0);
    game.advance(3.0f);
    EXPECT_TRUE(g);
    engine::Time::setTimeScale(1);
    game.advance(0.2f);
    EXPECT_FALSE(g);
}

TEST(Scenes, FindWithTagSeesOnlyActiveObjects) {
    test::Game game({.buildList = twoScenes()});
    game.loadScene("A");
    GameObject* m = engine::findWithTag("Marker");
    ASSERT_NE(m, nullptr);
    // The object still exists and keeps its tag; being inactive is enough to hide it from the
    // search.
    m->setActive(false);
    EXPECT_EQ(engine::findWithTag("Marker"), nullptr);
}

TEST(Instantiate, CopiesTheTreeAndPointsInnerRefsAtTheCopy) {
    test::Game game;
    engine::Tags::add("Enemy");
    auto& outside = game.scene().create("outside");
    // Inactive, so the template's own Holder never updates and its count can stay 0.
    auto& tmpl = game.scene().create("car", {.position = {1, 2, 3}, .tag = "Enemy", .active = false});
    auto& wheel = game.scene().create("wheel", {.parent = tmpl, .position = {0, -1, 0}});
    auto& h = tmpl.add<Holder>();
    h.target = wheel;
    auto& other = outside.add<Holder>();
    other.target = outside;
    // The two references differ on purpose: target lies inside the copied tree and must be
    // redirected, while peer lies outside it and must stay as it is.
    h.peer = other;
    game.frame();

    GameObject& copy = engine::instantiate(tmpl);
    copy.setActive(true);
    EXPECT_EQ(copy.name(), "car(Clone)");
    EXPECT_EQ(copy.tag(), "Enemy");
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& copiedWheel = copy.transform().child(0).gameObject();
    // The wheel's position is relative to its parent: (1, 2, 3) plus (0, -1, 0) gives (1, 1, 3) in
    // the world.
    EXPECT_EQ(copiedWheel.transform().position(), engine::Vec3(1, 1, 3));
    auto* ch = copy.get<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->target.get(), &copiedWheel) << "a ref inside the template points at the copy";
    EXPECT_EQ(ch->peer.get(), &other) << "a ref outside the template is kept";
    game.frame();
    EXPECT_EQ(ch->updates, 1);
    EXPECT_EQ(h.updates, 0) << "the inactive template does not run";
}

}  // namespace
