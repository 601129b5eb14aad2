// "GamePlay" loaded in the background from a small scene that keeps playing:
// built over many frames, silent until it takes over, then the same match an
// immediate load gives.
#include <btBulletDynamicsCommon.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "game/match/match_rules.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/renderer.hpp"
#include "game_play_fixture.hpp"

namespace {

using engine::SceneManager;

class Ticker : public engine::Script {
public:
    int updates = 0;
    void update() override { ++updates; }
};

std::vector<engine::SceneEntry> withLobby() {
    auto list = content::buildList();
    list.push_back({"Lobby", [](engine::Scene& s) { s.create("ticker").add<Ticker>(); }});
    return list;
}

std::vector<std::string> objectNames() {
    std::vector<std::string> out;
    for (const auto& g : SceneManager::activeScene().objects()) out.push_back(g->name());
    return out;
}

class GamePlayBackgroundLoad : public gameplay_test::GamePlayTest {
protected:
    void SetUp() override {
        GameConstants::activeMode = 2;
        GameConstants::activeLevel = 3;
        GameConstants::activeEnv = 2;
        game = std::make_unique<test::Game>(test::GameOptions{.buildList = withLobby()});
    }
    Ticker& lobby() {
        game->loadScene("Lobby");
        game->frame();
        return *engine::findObjectOfType<Ticker>();
    }
    int bodies() { return engine::PhysicsWorld::current().dynamicsWorld().getNumCollisionObjects(); }
    std::size_t drawables() {
        auto& r = engine::Renderer::current().registry();
        return r.count(engine::RenderKind::Mesh) + r.count(engine::RenderKind::Camera) +
               r.count(engine::RenderKind::Light);
    }
};

TEST_F(GamePlayBackgroundLoad, BuildsInStagesWhileTheLobbyPlaysAndTakesOverAsAnImmediateLoadWould) {
    // The immediate load first: what the staged one must come to.
    game->loadScene("GamePlay");
    game->frame();
    const std::vector<std::string> immediate = objectNames();
    const int immediateBodies = bodies();

    engine::Ref<Ticker> ticker = lobby();
    ASSERT_EQ(bodies(), 0);
    const std::size_t lobbyDrawables = drawables();
    auto op = SceneManager::loadSceneAsync("GamePlay");
    op->allowSceneActivation = false;
    int frames = 0;
    float last = 0;
    while (op->progress() < 1 && frames < 100) {
        const int before = ticker->updates;
        game->frame();
        ++frames;
        ASSERT_EQ(SceneManager::activeScene().name(), "Lobby");
        EXPECT_EQ(ticker->updates, before + 1) << "the lobby plays every frame of the build";
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_GE(frames, 8) << "built over many frames, not in one";
    EXPECT_LT(frames, 100);
    // Built and held: nothing of the match wakes, steps or draws.
    for (int i = 0; i < 5; ++i) game->frame();
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine::findObjectOfType<match::GamePlayManager>(true), nullptr);
    EXPECT_EQ(bodies(), 0);
    EXPECT_EQ(drawables(), lobbyDrawables);
    EXPECT_EQ(GameConstants::activeEnv, 2);

    op->allowSceneActivation = true;
    game->frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(ticker);
    ASSERT_EQ(SceneManager::activeScene().name(), "GamePlay");
    game->frame();
    EXPECT_EQ(objectNames(), immediate) << "the same objects, in the same order";
    EXPECT_EQ(bodies(), immediateBodies);
    // The level set-up ran on the chosen level, arena and car.
    EXPECT_EQ(lm().levels[std::size_t(*match::levelSlot(2, 3))]->activeSelf(), true);
    EXPECT_TRUE(lm().Envs[1]->activeSelf());
    EXPECT_FALSE(lm().Envs[0]->activeSelf());
    EXPECT_TRUE(lm().players[0]->activeSelf());
}

// The lobby gives up a held match for itself at once: the part-built or
// built match goes without waking, and a later load of it is whole again.
TEST_F(GamePlayBackgroundLoad, ALoadSceneGivesUpTheBackgroundLoadCleanly) {
    for (int framesBuilt : {4, 40}) {
        SCOPED_TRACE(framesBuilt);
        lobby();
        auto op = SceneManager::loadSceneAsync("GamePlay");
        op->allowSceneActivation = false;
        for (int i = 0; i < framesBuilt; ++i) game->frame();
        SceneManager::loadScene("Lobby");
        game->frame();
        EXPECT_TRUE(op->cancelled());
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
        EXPECT_EQ(bodies(), 0);
        for (int i = 0; i < 40; ++i) game->frame();
        EXPECT_EQ(SceneManager::activeScene().name(), "Lobby");
    }
    auto op = SceneManager::loadSceneAsync("GamePlay");
    EXPECT_TRUE(game->advanceUntil([&] { return op->isDone(); }, 5.0f));
    game->frame();
    EXPECT_TRUE(lm().Envs[1]->activeSelf());
}

}  // namespace
