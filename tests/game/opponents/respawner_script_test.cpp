// The boat spawner: its three seeded picks, made once; the copy it makes
// (the picked size's template at the spawner, on the picked water path, its
// walker on the picked chain, under the eleventh level root); no boat for
// pick 0 or when the scene's arrays are too short for the picks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/opponents/my_way_point.hpp"
#include "game/opponents/respawner_script.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using opponents::respawnerScript;

// A scene with enough of everything for the largest picks: path 24, chain 3 and the level at index
// 10. Tests then shorten a spawner's arrays or force its picks to reach the edge cases.
struct Harbour {
    // The fixed seed makes the random picks the same on each run, so the test that expects every
    // value to turn up cannot fail by chance now and then.
    test::Game game{test::GameOptions{.seed = 7}};
    engine::Scene& scene = game.scene();
    // The match's managers, asleep: only their wiring is read.
    GameObject& managers = scene.create("Managers", {.active = false});
    match::GamePlayManager& gpm = managers.add<match::GamePlayManager>();
    match::LevelManager& lm = managers.add<match::LevelManager>();
    std::vector<pathfollow::PathManager*> paths;
    std::vector<GameObject*> chains;
    GameObject* boats[3] = {};

    Harbour() {
        gpm.lm = lm;
        for (int i = 0; i < 20; ++i) lm.levels.push_back(scene.create("Level " + std::to_string(i)));
        for (int i = 0; i < respawnerScript::kPaths; ++i) {
            GameObject& p = scene.create("Water path " + std::to_string(i));
            // Both points of path i lie at x = i, so a boat's x tells which path it rides: 24
            // means path 24, wherever it is along z.
            scene.create("a", {.parent = p, .position = {float(i), 0, 0}});
            scene.create("b", {.parent = p, .position = {float(i), 0, 50}});
            paths.push_back(&p.add<pathfollow::PathManager>());
        }
        for (int i = 0; i < respawnerScript::kWaypointChains; ++i) {
            GameObject& c = scene.create("Chain " + std::to_string(i));
            scene.create("p", {.parent = c, .position = {0, 5, float(i)}});
            chains.push_back(&c);
        }
        const char* names[3] = {"Small boat", "Medium boat", "Large boat"};
        for (int i = 0; i < 3; ++i) {
            // The templates are asleep, so a copy has to be woken by the spawner before it can be
            // seen or move.
            GameObject& b = scene.create(names[i], {.active = false});
            // With onStart off the mover does not set off by itself, so movement seen later was
            // started by the spawner.
            b.add<pathfollow::SplineMove>().onStart = false;
            // The walker is on a child of the boat, so handing it a chain takes a search through
            // the copy's children.
            scene.create("Gull", {.parent = b}).add<opponents::MyWayPoint>();
            boats[i] = &b;
        }
    }
    // Wires a spawner but runs no frame. Tests that force a pick run one frame first and then
    // overwrite num, pathNum and waypointNum, when the spawner's own draw is over.
    respawnerScript& spawner(const Vec3& at = {}, float yaw = 0) {
        auto& s = scene.create("Spawner", {.position = at, .rotation = {0, yaw, 0}}).add<respawnerScript>();
        s.gpm = gpm;
        s.smallBoat = *boats[0];
        s.mediumBoat = *boats[1];
        s.largeBoat = *boats[2];
        for (auto* p : paths) s.path.push_back(*p);
        for (auto* c : chains) s.myWaypoint.push_back(*c);
        return s;
    }
    // The slot counts from zero, so the eleventh level is slot 10.
    std::size_t boatsUnder(int slot) { return lm.levels[std::size_t(slot)]->transform().childCount(); }
};

TEST(RespawnerScript, PicksSizePathAndChainOnceWithinTheirRanges) {
    Harbour h;
    std::vector<respawnerScript*> spawners;
    // With even odds a given path is missed by all 200 spawners with a chance of (24/25)^200,
    // about 0.0003, so 200 draws are plenty to cover 25 paths.
    for (int i = 0; i < 200; ++i) spawners.push_back(&h.spawner());
    h.game.frame();
    std::set<int> sizes, pathsPicked, chainsPicked;
    for (auto* s : spawners) {
        sizes.insert(s->num);
        pathsPicked.insert(s->pathNum);
        chainsPicked.insert(s->waypointNum);
        EXPECT_GE(s->pathNum, 0);
        EXPECT_LT(s->pathNum, 25);
    }
    // Comparing whole sets checks both ends at once: a missing size and one outside 0..3 would
    // each fail. For the paths, the bounds 0..24 together with 25 distinct values do the same.
    EXPECT_EQ(sizes, (std::set<int>{0, 1, 2, 3})) << "two hundred spawners draw every size";
    EXPECT_EQ(chainsPicked, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(pathsPicked.size(), 25u);
    
    // Later respawns keep the picks.
    respawnerScript& s = *spawners.front();
    const int num = s.num, pathNum = s.pathNum, waypointNum = s.waypointNum;
    // Calling respawn directly stands in for later rounds; a new draw inside it would most likely
    // change one of the three picks.
    for (int i = 0; i < 3; ++i) s.respawn();
    h.game.advance(1);
    EXPECT_EQ(s.num, num);
    EXPECT_EQ(s.pathNum, pathNum);
    EXPECT_EQ(s.waypointNum, waypointNum);
}

TEST(RespawnerScript, ACopyOfThePickedBoatRidesThePickedPathUnderTheEleventhLevel) {
    for (int size = 0; size <= 3; ++size) {
        Harbour h;
        // The spawner stands far from the water paths, so a boat found at x = 24 has been moved to
        // its path and did not just stay where it was made.
        respawnerScript& s = h.spawner({-60, 0, 12}, 30);
        h.game.frame();
        s.num = size;
        s.pathNum = 24;
        s.waypointNum = 3;
        GameObject* boat = s.respawn();
        if (size == 0) {
            EXPECT_EQ(boat, nullptr);
            // Pick 0 is a lasting choice and not a missed turn, so repeated calls must leave the
            // level without children too.
            for (int i = 0; i < 5; ++i) s.respawn();
            EXPECT_EQ(h.boatsUnder(10), 0u) << "pick 0 never makes a boat";
            continue;
        }
        ASSERT_NE(boat, nullptr) << size;
        // Sizes count from 1 and the templates from 0: size 1 is boats[0], the small boat, and
        // size 3 is boats[2].
        EXPECT_EQ(boat->name(), h.boats[size - 1]->name() + "(Clone)");
        EXPECT_TRUE(boat->activeSelf());
        EXPECT_FALSE(h.boats[size - 1]->activeSelf()) << "the template stays asleep";
        EXPECT_EQ(boat->transform().parent(), &h.lm.levels[10]->transform());
        EXPECT_EQ(h.boatsUnder(10), 1u);
        EXPECT_EQ(boat->get<pathfollow::SplineMove>()->pathContainer.get(), h.paths[24]);
        EXPECT_EQ(boat->getInChildren<opponents::MyWayPoint>()->path.get(), h.chains[3]);
        h.game.frame();
        EXPECT_TRUE(boat->get<pathfollow::SplineMove>()->isMoving()) << "it sets off on its path";
        EXPECT_NEAR(boat->transform().position().x, 24, 0.5f) << "from the path's first point";
    }
}

TEST(RespawnerScript, ArraysTooShortForThePicksMakeNoBoatAndSaySoOnce) {
    struct Case {
        const char* what;
        std::size_t paths, chains, levels;
    };
    // Each row makes one array exactly one entry too short and leaves the others long enough:
    // index 24 needs 25 paths, index 3 needs 4 chains and index 10 needs 11 levels.
    const Case cases[] = {{"24 paths", 24, 4, 20}, {"3 chains", 25, 3, 20}, {"10 levels", 25, 4, 10}};
    for (const Case& c : cases) {
        Harbour h;
        respawnerScript& s = h.spawner();
        // This shortens the spawner's own list; the fixture's `paths` keeps its full length.
        s.path.resize(c.paths);
        s.myWaypoint.resize(c.chains);
        h.lm.levels.resize(c.levels);
        h.game.frame();
        s.num = 1;
        s.pathNum = 24;
        s.waypointNum = 3;
        EXPECT_EQ(s.respawn(), nullptr) << c.what;
        // The second call fails in the same way but must stay silent, so that a spawner that keeps
        // trying does not flood the log.
        EXPECT_EQ(s.respawn(), nullptr) << c.what;
        std::size_t warnings = 0;
        for (const auto& line : engine::Debug::captured())
            if (line.level == engine::LogLevel::Warning && line.text.find("too few for its picks") != std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1u) << c.what;
    }
}

}  // namespace
