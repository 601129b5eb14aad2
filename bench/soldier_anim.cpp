// Soldiers' animation cost: N procedural soldiers in a headless frame, each
// playing a state of its controller (walk, run, aim), the aiming ones with
// IKHandling on the rifle's grip and AimScript on a target, so the bone
// sampling, cross-fades, IK pass and after-animation turn all run. Reported
// per soldier per frame; an empty frame's cost is measured alongside.
// bench-links: cf_content
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/opponents/soldier_body.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/core/application.hpp"
#include "game/opponents/aim_script.hpp"
#include "game/opponents/ik_handling.hpp"

namespace {

using content::opponents::buildSoldier;
using content::opponents::soldierParts;

void BM_Soldiers(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cf-bench-soldiers";
    engine::AppOptions o;
    o.dataDir = dir.string();
    o.logToStderr = false;
    o.logFile = false;
    engine::Application app(o);
    engine::Scene& scene = app.activeScene();
    auto& target = scene.create("Target", {.position = {0, 1, 30}});
    const int n = int(state.range(0));
    const bool aiming = state.range(1) != 0;
    const auto looks = content::opponents::soldierLooks();
    for (int i = 0; i < n; ++i) {
        auto& s = buildSoldier(scene, looks[std::size_t(i) % 3],
                               {.where = {.position = {float(i % 10) * 2, 0, float(i / 10) * 2}}, .patrols = i % 3 == 0});
        const auto p = soldierParts(s);
        if (i % 3 == 1) p.animator->setBool("playerDetected", true);
        if (i % 3 == 2 && aiming) {
            p.animator->setBool("playerDetected", true);
            p.animator->setBool("isClose", true);
            p.rifle->transform().setPositionAndRotation(p.shooting->position(), p.shooting->rotation());
            s.add<opponents::IKHandling>().IKTarget = *p.rightHandGrip;
            auto& aim = s.add<opponents::AimScript>();
            aim.Target = target.transform();
            aim.Offset = content::opponents::kForearmAimOffset;
        }
    }
    for (int i = 0; i < 30; ++i) app.step(1.0f / 60);  // past the first cross-fades
    for (auto _ : state) app.step(1.0f / 60);
    state.counters["per_soldier"] = benchmark::Counter(double(state.iterations()) * std::max(n, 1),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["animators"] = double(n ? engine::AnimationSystem::current().animatorCount() : 0);
}

}  // namespace

BENCHMARK(BM_Soldiers)->Args({0, 0})->Args({40, 0})->Args({40, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
