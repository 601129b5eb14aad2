#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "support/test_game.hpp"

namespace {

using engine::AsyncOperation;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;

// Counts every hook it gets; `log` hears awake and start with its id.
class Probe : public engine::Script {
public:
    std::string id;
    std::vector<std::string>* log = nullptr;
    int awakes = 0, enables = 0, starts = 0, updates = 0, fixed = 0, late = 0, destroys = 0;
    void awake() override {
        ++awakes;
        if (log) log->push_back(id + ".awake");
    }
    void onEnable() override { ++enables; }
    void start() override {
        ++starts;
        if (log) log->push_back(id + ".start");
    }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixed; }
    void lateUpdate() override { ++late; }
    void onDestroy() override { ++destroys; }
};

// What the staged scene's stages did, seen from outside.
struct Built {
    std::vector<std::string> stages;  // in the order they ran
    std::vector<Ref<Probe>> probes;
    std::vector<std::string> wakeLog;
};

// "Old": one probe. "Staged": a builder and three more stages, the first of
// which splits itself in two; every stage makes one probe. "Other": one probe.
std::vector<engine::SceneEntry> scenes(std::shared_ptr<Built> b) {
    auto part = [b](const std::string& name) {
        return [b, name](Scene& s) {
            b->stages.push_back(name);
            auto& p = s.create(name).add<Probe>();
            p.id = name;
            p.log = &b->wakeLog;
            b->probes.push_back(p);
            // The stage sees its own scene as the active one.
            EXPECT_EQ(&SceneManager::activeScene(), &s) << name;
        };
    };
    return {
        {"Old", [](Scene& s) { s.create("old").add<Probe>().id = "old"; }},
        {"Staged",
         [b, part](Scene& s) {
             part("builder")(s);
             s.addBuildStage([b, part](Scene& s) {
                 part("one")(s);
                 s.addBuildStage(part("one.a"));
                 s.addBuildStage(part("one.b"));
             });
             s.addBuildStage(part("two"));
             s.addBuildStage(part("three"));
         }},
        {"Other", [](Scene& s) { s.create("other").add<Probe>().id = "other"; }},
    };
}

class BackgroundLoad : public ::testing::Test {
protected:
    std::shared_ptr<Built> built = std::make_shared<Built>();
    test::Game game{{.buildList = scenes(built)}};
    Ref<Probe> old;

    void SetUp() override {
        game.loadScene("Old");
        old = *game.scene().find("old")->get<Probe>();
        game.frame();
    }
    int silentHooks() const {
        int n = 0;
        for (const auto& p : built->probes)
            if (p) n += p->awakes + p->enables + p->starts + p->updates + p->fixed + p->late;
        return n;
    }
};

// One stage at the end of each frame, from the first frame after the
// request; the old scene plays every frame of it; a stage that a stage adds
// comes right after it.
TEST_F(BackgroundLoad, ProgressRisesAStagePerFrameWhileTheOldSceneRuns) {
    auto op = SceneManager::loadSceneAsync("Staged");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->progress(), 0.0f);
    const int oldUpdates = old->updates;
    int oldUpdatesSeen = 0;
    std::vector<float> progress;
    int frames = 0;
    while (!op->isDone() && frames < 20) {
        game.frame();
        ++frames;
        progress.push_back(op->progress());
        if (!op->isDone()) {
            EXPECT_EQ(SceneManager::activeScene().name(), "Old");
            oldUpdatesSeen = old->updates;
        }
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->cancelled());
    EXPECT_EQ(built->stages, (std::vector<std::string>{"builder", "one", "one.a", "one.b", "two", "three"}));
    EXPECT_EQ(frames, 7) << "six stages, then the frame of the take-over";
    EXPECT_EQ(oldUpdatesSeen, oldUpdates + 6) << "the old scene updates in every frame of the build";
    EXPECT_FALSE(old) << "and goes whole at the take-over";
    // The builder leaves three stages; "one" splits into two more: the share never goes down.
    EXPECT_FLOAT_EQ(progress[0], 1.0f / 4);
    EXPECT_FLOAT_EQ(progress[1], 1.0f / 3);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1] - 1e-6f) << i;
    EXPECT_FLOAT_EQ(progress[4], 5.0f / 6);
    EXPECT_EQ(progress[5], 1.0f) << "built";
    EXPECT_EQ(progress[6], 1.0f);
    EXPECT_EQ(SceneManager::activeScene().name(), "Staged");
    EXPECT_EQ(SceneManager::activeScene().objects().size(), 6u);
}

// A request made inside a frame (a script's update) starts building at the
// end of the next frame, so whatever the script showed is drawn once first.
class Requester : public engine::Script {
public:
    std::shared_ptr<AsyncOperation> op;
    void update() override {
        if (!op) op = SceneManager::loadSceneAsync("Staged");
    }
};

TEST(BackgroundLoadRequest, BuildingBeginsTheFrameAfterARequestInAFrame) {
    auto built = std::make_shared<Built>();
    test::Game game({.buildList = scenes(built)});
    game.loadScene("Old");
    auto& r = game.scene().create("requester").add<Requester>();
    game.frame();
    ASSERT_TRUE(r.op);
    EXPECT_TRUE(built->stages.empty());
    game.frame();
    EXPECT_EQ(built->stages, std::vector<std::string>{"builder"});
}

// Built but held: the old scene goes on, the new one wakes for nothing; let
// go, it takes over at the end of that frame with every object awake, and
// they start in the next.
TEST_F(BackgroundLoad, HeldActivationKeepsTheNewSceneSilentUntilLetGo) {
    auto op = SceneManager::loadSceneAsync("Staged");
    op->allowSceneActivation = false;
    for (int i = 0; i < 30; ++i) game.frame();
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene().name(), "Old");
    EXPECT_EQ(old->updates, 31);
    ASSERT_EQ(built->probes.size(), 6u);
    EXPECT_EQ(silentHooks(), 0) << "no awake, onEnable, start or update before the take-over";
    EXPECT_EQ(engine::findObjectOfType<Probe>(), old.get()) << "the held scene is not among the loaded objects";

    op->allowSceneActivation = true;
    game.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene().name(), "Staged");
    for (const auto& p : built->probes) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->awakes, 1);
        EXPECT_EQ(p->enables, 1);
        EXPECT_EQ(p->starts, 0);
    }
    // Woken in the order they were made, as loadScene would.
    EXPECT_EQ(built->wakeLog, (std::vector<std::string>{"builder.awake", "one.awake", "one.a.awake", "one.b.awake",
                                                        "two.awake", "three.awake"}));
    game.frame();
    for (const auto& p : built->probes) {
        EXPECT_EQ(p->starts, 1);
        EXPECT_EQ(p->updates, 1);
    }
    EXPECT_FALSE(old) << "the old scene went whole";
}

// loadScene runs a staged builder's stages at once, in the same order.
// Outside a build a stage runs at once: staged code works anywhere.
TEST_F(BackgroundLoad, LoadSceneBuildsEveryStageAtOnceAndABuiltSceneRunsAStageAtOnce) {
    SceneManager::loadScene("Staged");
    game.frame();
    EXPECT_EQ(SceneManager::activeScene().name(), "Staged");
    EXPECT_EQ(built->stages, (std::vector<std::string>{"builder", "one", "one.a", "one.b", "two", "three"}));
    for (const auto& p : built->probes) EXPECT_EQ(p->awakes, 1);

    int ran = 0;
    SceneManager::activeScene().addBuildStage([&](Scene& s) {
        ++ran;
        s.addBuildStage([&](Scene&) { ++ran; });
    });
    EXPECT_EQ(ran, 2);
    // Also in a scene that came by a background load.
    auto op = SceneManager::loadSceneAsync("Other");
    ASSERT_TRUE(game.advanceUntil([&] { return op->isDone(); }, 1.0f));
    SceneManager::activeScene().addBuildStage([&](Scene&) { ++ran; });
    EXPECT_EQ(ran, 3);
}

// Two requests: the later wins. The earlier one's part-built scene goes (its
// objects never woke, its later stages never run) and its operation ends,
// cancelled, when the winner takes over.
TEST_F(BackgroundLoad, ALaterRequestWinsAndTheEarlierEndsCancelled) {
    auto first = SceneManager::loadSceneAsync("Staged");
    game.frame();
    game.frame();  // the builder, then "one"
    ASSERT_EQ(built->stages.size(), 2u);
    const auto partBuilt = built->probes;
    auto second = SceneManager::loadSceneAsync("Other");
    game.frame();
    for (const auto& p : partBuilt) EXPECT_FALSE(p) << "the part-built scene is gone";
    EXPECT_FALSE(first->isDone()) << "ends with the take-over, not before";
    EXPECT_TRUE(first->cancelled());
    EXPECT_TRUE(game.advanceUntil([&] { return second->isDone(); }, 1.0f));
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(second->cancelled());
    EXPECT_EQ(second->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeScene().name(), "Other");
    EXPECT_EQ(built->stages.size(), 2u) << "no later stage of the dropped load ran";

    // Two requests in one frame: only the later is ever built.
    built->stages.clear();
    auto a = SceneManager::loadSceneAsync("Staged");
    auto b = SceneManager::loadSceneAsync("Old");
    EXPECT_TRUE(game.advanceUntil([&] { return b->isDone(); }, 1.0f));
    EXPECT_TRUE(a->isDone());
    EXPECT_TRUE(a->cancelled());
    EXPECT_TRUE(built->stages.empty());
    EXPECT_EQ(SceneManager::activeScene().name(), "Old");
}

// loadScene during a background load gives it up cleanly: the part-built or
// held scene goes without waking, the operation ends cancelled, the scene
// asked for at once is the one that comes.
TEST_F(BackgroundLoad, LoadSceneDuringABackgroundLoadGivesItUp) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "part-built");
        built->probes.clear();
        built->stages.clear();
        auto op = SceneManager::loadSceneAsync("Staged");
        op->allowSceneActivation = !held;
        for (int i = 0; i < (held ? 10 : 3); ++i) game.frame();
        EXPECT_EQ(SceneManager::activeScene().name(), "Old");
        const auto probes = built->probes;
        ASSERT_FALSE(probes.empty());
        SceneManager::loadScene("Other");
        game.frame();
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->cancelled());
        EXPECT_EQ(SceneManager::activeScene().name(), "Other");
        for (const auto& p : probes) EXPECT_FALSE(p);
        EXPECT_EQ(silentHooks(), 0);
        const std::size_t stagesRun = built->stages.size();
        for (int i = 0; i < 10; ++i) game.frame();
        EXPECT_EQ(built->stages.size(), stagesRun) << "nothing of the given-up load runs later";
        EXPECT_EQ(SceneManager::activeScene().name(), "Other");
        game.loadScene("Old");
    }
}

// A background and an immediate request in one frame: the immediate one wins.
TEST_F(BackgroundLoad, AnImmediateRequestInTheSameFrameWins) {
    auto op = SceneManager::loadSceneAsync("Staged");
    SceneManager::loadScene("Other");
    game.frame();
    EXPECT_EQ(SceneManager::activeScene().name(), "Other");
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->cancelled());
    for (int i = 0; i < 10; ++i) game.frame();
    EXPECT_TRUE(built->stages.empty());
    EXPECT_EQ(SceneManager::activeScene().name(), "Other");
}

// Objects of a part-built scene destroyed before it takes over never wake;
// the rest do.
TEST_F(BackgroundLoad, AnObjectDestroyedBeforeTheTakeOverNeverWakes) {
    auto op = SceneManager::loadSceneAsync("Staged");
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) game.frame();
    ASSERT_EQ(built->probes.size(), 6u);
    Ref<Probe> doomed = built->probes[2];
    engine::destroy(doomed->gameObject());
    game.frame();
    EXPECT_FALSE(doomed);
    op->allowSceneActivation = true;
    game.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeScene().objects().size(), 5u);
    EXPECT_EQ(built->wakeLog.size(), 5u);
}

// The game ends while a scene waits to take over: it goes with the game.
TEST(BackgroundLoadTeardown, AHeldSceneGoesWithTheGame) {
    auto built = std::make_shared<Built>();
    std::shared_ptr<AsyncOperation> op;
    {
        test::Game game({.buildList = scenes(built)});
        game.loadScene("Old");
        op = SceneManager::loadSceneAsync("Staged");
        op->allowSceneActivation = false;
        for (int i = 0; i < 10; ++i) game.frame();
        ASSERT_EQ(built->probes.size(), 6u);
    }
    for (const auto& p : built->probes) EXPECT_FALSE(p);
    EXPECT_TRUE(op->cancelled());
}

}  // namespace
