// How long a navigation mesh takes to bake: the "GamePlay" scene with each
// arena shown (its pitch and the arena's static colliders), the surface an
// arena bakes itself at build, and a large town of streets and blocks.
// Goal: <= 200 ms for an arena.
//
//   nav_bake [--repeats N] [--threads T]   (T 0: the bake's own choice, up to four)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench_game.hpp"
#include "content/arenas/arenas.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/physics/collider.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double best = 1e9, mean = 0;
    int polygons = 0;
    std::size_t triangles = 0;
    float cellSize = 0;
};

int gThreads = 0;

Timing timeBakes(const engine::NavGeometry& g, int repeats) {
    engine::NavBakeSettings settings;
    settings.threads = gThreads;
    Timing t;
    t.triangles = g.triangleCount();
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = Clock::now();
        auto mesh = engine::NavMesh::bake(g, settings);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        t.best = std::min(t.best, ms);
        t.mean += ms / repeats;
        if (mesh) {
            t.polygons = mesh->polygonCount();
            t.cellSize = mesh->cellSize();
        }
    }
    return t;
}

void print(const char* what, const Timing& t, double collectMs) {
    std::printf("%-34s %7zu triangles  collect %6.2f ms  bake best %7.1f ms  mean %7.1f ms  %5d polygons  cell %.2f m\n",
                what, t.triangles, collectMs, t.best, t.mean, t.polygons, t.cellSize);
}

// Streets 8 m wide between 16 m blocks over 240 x 240 m, lamp posts along them.
void buildTown(engine::Scene& s) {
    auto& root = s.create("Town");
    s.create("Ground", {.parent = root, .position = {0, -0.5f, 0}}).add<engine::BoxCollider>(engine::Vec3(240, 1, 240));
    for (int i = -5; i < 5; ++i)
        for (int j = -5; j < 5; ++j) {
            const float x = float(i) * 24 + 12, z = float(j) * 24 + 12;
            s.create("Block", {.parent = root, .position = {x, 4, z}}).add<engine::BoxCollider>(engine::Vec3(16, 8, 16));
            s.create("Post", {.parent = root, .position = {x + 9.5f, 2, z}}).add<engine::CapsuleCollider>(0.2f, 4.0f);
            s.create("Kerb", {.parent = root, .position = {x, 0.1f, z + 9}}).add<engine::BoxCollider>(engine::Vec3(14, 0.2f, 1));
        }
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--threads") == 0) gThreads = std::max(0, std::atoi(argv[i + 1]));
    const std::string dir = (std::filesystem::temp_directory_path() / "cf-nav-bake").string();

    for (int env = 1; env <= content::arenas::envCount(); ++env) {
        content::ContentOptions o = bench::benchMatch(2, 1, true);
        o.gamePlay.env = env;
        engine::Application app(bench::freshRun(o, dir, 1, true));
        app.loadSceneNow("GamePlay");
        app.step(0.1f);  // the level set-up shows the arena
        const auto t0 = Clock::now();
        const engine::NavGeometry g = engine::collectNavGeometry(app.activeScene());
        const double collect = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        char what[96];
        std::snprintf(what, sizeof what, "GamePlay, arena %d (%s)", env, content::arenas::envName(env));
        print(what, timeBakes(g, repeats), collect);
        // An arena that bakes its own surface as it is built (the harbour's town).
        for (const auto& obj : app.activeScene().objects())
            if (auto* surface = obj->get<engine::NavMeshSurface>(); surface && surface->navMesh())
                std::printf("  its surface on \"%s\", baked at build: %.1f ms, %d polygons\n", obj->name().c_str(),
                            surface->lastBakeMilliseconds(), surface->navMesh()->polygonCount());
    }

    engine::AppOptions a;
    a.dataDir = dir;
    a.logToStderr = false;
    a.logFile = false;
    engine::Application app(a);
    buildTown(app.activeScene());
    const auto t0 = Clock::now();
    const engine::NavGeometry g = engine::collectNavGeometry(app.activeScene());
    const double collect = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    print("town 240 x 240 m, 100 blocks", timeBakes(g, repeats), collect);
    std::filesystem::remove_all(dir);
    return 0;
}
