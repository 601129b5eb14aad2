// Cost of one physics step through the engine layer (sync, Bullet step,
// pose write-back, contact scan and callbacks) in match-like scenes.
// Release build: bench/physics_step --benchmark_counters_tabular=true
// bench-links: cf_engine_core cf_engine_physics
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

using namespace engine;

namespace {

std::string numbered(const char* stem, int i) {
    std::string name = stem;  // appended, not operator+ (a GCC 12 -Wrestrict false alarm)
    name += std::to_string(i);
    return name;
}

std::unique_ptr<Application> makeApp() {
    AppOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "cf-bench-physics").string();
    o.logToStderr = false;
    o.logFile = false;
    o.seed = 1;
    return std::make_unique<Application>(std::move(o));
}

GameObject& box(Scene& s, const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    auto& g = s.create(name, {.parent = nullptr, .position = pos});
    g.add<BoxCollider>(size).setIsTrigger(trigger);
    return g;
}

// A 60 × 40 m pitch with walls, a ceiling and two goal triggers, a bouncy
// ball and `cars` box-shaped bodies chasing it (forces from a pre-step hook).
void buildPitch(Scene& s, int cars, std::vector<RigidBody*>& bodies, RigidBody*& ballBody) {
    s.create("ground").add<PlaneCollider>();
    box(s, "wall N", {0, 5, 20.5f}, {62, 10, 1});
    box(s, "wall S", {0, 5, -20.5f}, {62, 10, 1});
    box(s, "wall E", {30.5f, 5, 0}, {1, 10, 40});
    box(s, "wall W", {-30.5f, 5, 0}, {1, 10, 40});
    box(s, "ceiling", {0, 10.5f, 0}, {62, 1, 42});
    box(s, "goal A", {29, 1.5f, 0}, {2, 3, 8}, true);
    box(s, "goal B", {-29, 1.5f, 0}, {2, 3, 8}, true);
    auto& ball = s.create("ball", {.parent = nullptr, .position = {0, 1, 0}});
    PhysicMaterial bouncy;
    bouncy.bounciness = 0.7f;
    ball.add<SphereCollider>(0.5f).setMaterial(bouncy);
    ballBody = &ball.add<RigidBody>();
    ballBody->setMass(2);
    ballBody->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    for (int i = 0; i < cars; ++i) {
        auto& car = s.create(numbered("car ", i),
                             {.parent = nullptr, .position = {float(i % 3) * 8 - 8, 0.6f, i < 3 ? -12.0f : 12.0f}});
        car.add<BoxCollider>(Vec3(1.8f, 1, 4));
        auto& rb = car.add<RigidBody>();
        rb.setMass(1200);
        rb.setFreezeRotation(true);
        bodies.push_back(&rb);
    }
}

void BM_PitchStep(benchmark::State& state) {
    auto app = makeApp();
    std::vector<RigidBody*> cars;
    RigidBody* ball = nullptr;
    buildPitch(app->activeScene(), int(state.range(0)), cars, ball);
    auto& world = PhysicsWorld::current();
    world.addPreStepHook([&](float) {
        const Vec3 target = ball->position();
        for (RigidBody* c : cars) {
            Vec3 d = target - c->position();
            d.y = 0;
            const float len = glm::length(d);
            if (len > 1e-3f) c->addForce(d / len * 12000.0f);
        }
    });
    app->step(0.02f);
    const auto steps0 = world.stepCount();
    for (auto _ : state) app->step(0.1f);  // five fixed steps per frame, as headless runs do
    const double steps = double(world.stepCount() - steps0);
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["x real time"] = benchmark::Counter(steps * 0.02, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PitchStep)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

// Many resting statics and sleeping bodies: the per-step cost of what does not move.
void BM_QuietScene(benchmark::State& state) {
    auto app = makeApp();
    Scene& s = app->activeScene();
    s.create("ground").add<PlaneCollider>();
    for (int i = 0; i < 200; ++i) box(s, numbered("prop ", i), {float(i % 20) * 3, 0.5f, float(i / 20) * 3}, Vec3(1));
    for (int i = 0; i < 20; ++i) {
        auto& g = box(s, numbered("crate ", i), {float(i) * 3 + 1.5f, 0.5f, -5}, Vec3(1));
        g.add<RigidBody>();
    }
    for (int i = 0; i < 200; ++i) app->step(0.1f);  // settle and fall asleep
    auto& world = PhysicsWorld::current();
    const auto steps0 = world.stepCount();
    for (auto _ : state) app->step(0.1f);
    state.counters["steps/s"] = benchmark::Counter(double(world.stepCount() - steps0), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuietScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
