// What the movers cost a frame: N objects riding a path (SplineMove on a
// closed curve of 12 waypoints), turning at fixed rates (ConstantMoveRotate)
// or walking to a destination (NavMeshAgent without a mesh, re-sent before it
// arrives). Reported per mover per frame; the engine's own frame with
// scripts that do nothing (Idle) is measured alongside for the ratio.
// bench-links: cf_engine_core cf_engine_storage cf_engine_nav cf_packages_pathfollow cf_packages_motion
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "packages/motion/constant_move_rotate.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace {

class Idle : public engine::Script {
public:
    void update() override {}
};

enum Kind { kIdle, kPath, kSpin, kAgent };

void BM_Movers(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cf-bench-movers";
    engine::AppOptions o;
    o.dataDir = dir.string();
    o.logToStderr = false;
    o.logFile = false;
    engine::Application app(o);
    engine::Scene& s = app.activeScene();
    const int n = int(state.range(0));
    const Kind kind = Kind(state.range(1));
    auto& route = s.create("Route");
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 6.2831853f / 12;
        s.create("Point", {.parent = route, .position = {40 * std::cos(a), 0, 40 * std::sin(a)}});
    }
    auto& path = route.add<pathfollow::PathManager>();
    path.closed = true;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        auto& obj = s.create("Mover", {.position = {float(i % 100), 0, float(i / 100)}});
        switch (kind) {
        case kIdle: obj.add<Idle>(); break;
        case kPath: {
            auto& m = obj.add<pathfollow::SplineMove>();
            m.pathContainer = path;
            m.speed = 5 + float(i % 7);
            break;
        }
        case kSpin: obj.add<motion::ConstantMoveRotate>().rotate = {0, 90, 0}; break;
        case kAgent: agents.push_back(&obj.add<engine::NavMeshAgent>()); break;
        }
    }
    app.step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        if (kind == kAgent && frame++ % 120 == 0)
            for (auto* a : agents) a->setDestination(a->transform().position() + engine::Vec3(30, 0, 30));
        app.step(1.0f / 60);
    }
    state.counters["ns_per_mover"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Movers)
    ->ArgNames({"n", "kind"})
    ->Args({1000, kIdle})
    ->Args({1000, kPath})
    ->Args({1000, kSpin})
    ->Args({1000, kAgent})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
