// Latency of saving 10 changed keys to the settings store (synchronous FULL, WAL).
// bench-links: cf_engine_core cf_engine_storage
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/debug.hpp"
#include "engine/storage/prefs_store.hpp"

namespace {

void BM_Save10Keys(benchmark::State& state) {
    engine::Debug::setStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / "cf-bench-prefs";
    // Google Benchmark calls this function several times, so clearing the directory starts each
    // call without an earlier call's data.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::PrefsStore store((dir / "prefs.db").string());
    int v = 0;
    for (auto _ : state) {
        // v keeps rising across iterations, so each key gets a new value every time: key0 is set
        // to 1, then 11, then 21.
        for (int k = 0; k < 10; ++k) store.setInt("key" + std::to_string(k), ++v);
        if (!store.save()) state.SkipWithError("save failed");
    }
}

}  // namespace

BENCHMARK(BM_Save10Keys)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
