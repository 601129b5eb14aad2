// Engine frame overhead: N objects that each have an update hook, plus 1,000
// pending delayed calls. Reported per scripted object per frame.
// bench-links: cf_engine_core cf_engine_storage
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/application.hpp"

namespace {

class Spinner : public engine::Script {
public:
    float angle = 0;
    void update() override { angle += 1.0f; }
    void later() { angle = 0; }
};

void BM_Frame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cf-bench-frame";
    engine::AppOptions o;
    o.dataDir = dir.string();
    o.logToStderr = false;
    o.logFile = false;
    engine::Application app(o);
    const int n = int(state.range(0));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < n; ++i) spinners.push_back(&app.activeScene().create("s").add<Spinner>());
    app.step(1.0f / 60);
    for (int i = 0; i < 1000; ++i) spinners[i % n]->invoke(&Spinner::later, 1e6f + i);
    for (auto _ : state) app.step(1.0f / 60);
    state.counters["ns_per_object"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
