// The match's arenas as the scene builds them (headless): all three roots
// inactive and empty, an arena's stadium built the first time its root is
// shown and never again, and only the shown arena's sun and sky.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/arenas/arenas.hpp"
#include "content/arenas/build_on_first_enable.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/test_game.hpp"

namespace {

using content::arenas::buildEnv;
using content::arenas::envCount;
using content::arenas::envName;

template <class T>
std::vector<T*> activeInScene() {
    return engine::findObjectsOfType<T>();
}

std::vector<engine::Light*> activeSuns() {
    std::vector<engine::Light*> suns;
    for (engine::Light* l : activeInScene<engine::Light>())
        if (l->type == engine::LightType::Directional) suns.push_back(l);
    return suns;
}

bool under(const engine::GameObject& obj, const engine::GameObject& root) {
    for (const engine::Transform* t = &obj.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

TEST(Arenas, ThreeNamedForTheirMenuButtons) {
    ASSERT_EQ(envCount(), 3);
    std::set<std::string> names;
    for (int n = 1; n <= envCount(); ++n) {
        EXPECT_STRNE(envName(n), "") << n;
        names.insert(envName(n));
    }
    EXPECT_EQ(names.size(), 3u) << "no two arenas share a name";
    EXPECT_STREQ(envName(0), "");
    EXPECT_STREQ(envName(envCount() + 1), "");
    test::Game game;
    EXPECT_THROW(buildEnv(game.scene(), nullptr, 0), std::out_of_range);
    EXPECT_THROW(buildEnv(game.scene(), nullptr, envCount() + 1), std::out_of_range);
}

// As the match scene does: all roots under one parent, then the level set-up
// shows one of them. Each arena in turn is the one shown.
class ShownArena : public ::testing::TestWithParam<int> {
protected:
    ShownArena() {
        engine::GameObject& envs = game.scene().create("Envs");
        for (int n = 1; n <= envCount(); ++n) roots.push_back(&buildEnv(game.scene(), envs, n));
        game.frame();
    }

    test::Game game;
    std::vector<engine::GameObject*> roots;
};

TEST_P(ShownArena, IsBuiltOnlyWhenFirstShownWithTheOneSunAndSky) {
    for (int n = 1; n <= envCount(); ++n) {
        const engine::GameObject& root = *roots[std::size_t(n - 1)];
        EXPECT_EQ(root.name(), envName(n));
        EXPECT_FALSE(root.activeSelf()) << root.name();
        EXPECT_TRUE(root.transform().children().empty()) << root.name() << " is built before it is shown";
    }
    EXPECT_TRUE(activeInScene<engine::MeshRenderer>().empty());
    EXPECT_TRUE(activeSuns().empty());
    EXPECT_TRUE(activeInScene<engine::Atmosphere>().empty());

    const int shown = GetParam();
    engine::GameObject& root = *roots[std::size_t(shown - 1)];
    root.setActive(true);
    game.frame();
    EXPECT_TRUE(root.get<content::arenas::BuildOnFirstEnable>()->built());
    EXPECT_GT(root.getAllInChildren<engine::MeshRenderer>().size(), 20u) << "stadium, stands, crowd, goals";
    const std::vector<engine::Light*> suns = activeSuns();
    const std::vector<engine::Atmosphere*> skies = activeInScene<engine::Atmosphere>();
    ASSERT_EQ(suns.size(), 1u);
    ASSERT_EQ(skies.size(), 1u);
    EXPECT_TRUE(under(suns[0]->gameObject(), root));
    EXPECT_TRUE(under(skies[0]->gameObject(), root));
    // Every drawn object is the shown arena's; the others are still empty.
    for (engine::MeshRenderer* r : activeInScene<engine::MeshRenderer>()) ASSERT_TRUE(under(r->gameObject(), root));
    for (int n = 1; n <= envCount(); ++n)
        if (n != shown) {
            EXPECT_TRUE(roots[std::size_t(n - 1)]->transform().children().empty()) << n;
        }

    // Hidden and shown again, it keeps what it built and builds nothing more.
    const std::size_t objects = game.scene().objects().size();
    root.setActive(false);
    game.frame();
    EXPECT_TRUE(activeSuns().empty());
    EXPECT_TRUE(activeInScene<engine::MeshRenderer>().empty());
    root.setActive(true);
    game.frame();
    EXPECT_EQ(game.scene().objects().size(), objects);
    EXPECT_EQ(activeSuns().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachArena, ShownArena, ::testing::Range(1, 4));

}  // namespace
