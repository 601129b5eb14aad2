#pragma once
// State of the running Application shared by the core's .cpp files.
#include <array>
#include <coroutine>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/services.hpp"
#include "engine/core/tags.hpp"

namespace engine {

struct DelayedCall {
    double due;  // on its clock: game time, or real time when realtime
    std::uint64_t seq;
    Script* owner;
    std::weak_ptr<LifeToken> life;
    InvokeKey key;
    float period;  // <= 0: once
    std::function<void()> fn;
    bool realtime = false;
    const char* kind = "invoke";  // the call that made it, for reports
    bool cancelled = false;
};

struct RoutineEntry {
    RoutineId id;
    Script* owner;
    std::weak_ptr<LifeToken> life;
    Routine::Handle handle;
    bool stopped = false;
};

struct PendingDestroy {
    std::weak_ptr<LifeToken> life;
    GameObject* object;
    Component* component;  // null: the whole object
    double due;            // game time
};

struct Application::Internals {
    // Time.
    double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maxFixedCatchUp = 0.25f;  // seconds of fixed steps per frame at most
    bool inFixedStep = false;
    unsigned long long frameCount = 0;

    // Scripts by execution order, then registration order; null slots are
    // compacted at the end of the frame. A newcomer that belongs before the
    // last one marks the list for sorting at the next flush.
    std::vector<Script*> scripts;
    bool scriptsUnsorted = false;
    std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> pendingRegistration;
    std::vector<std::pair<Script*, std::weak_ptr<LifeToken>>> pendingStart;
    bool compactScripts = false;
    // Per frame hook, the slots of the started scripts that have it, in
    // list order: what a frame walks. Remade when a script starts, moves or
    // goes (frame_hooks.cpp).
    std::array<std::vector<std::uint32_t>, 3> hookWalks;
    bool hookWalksStale = true;

    // Delayed calls: min-heaps on (due, seq), one per clock.
    std::vector<DelayedCall> delayed;
    std::vector<DelayedCall> delayedRealtime;
    std::uint64_t nextSeq = 0;

    std::vector<RoutineEntry> routines;
    RoutineId nextRoutine = 0;

    std::vector<PendingDestroy> destroys;

    // Scene loads: an immediate one wins over a background one; of two
    // background requests the later wins.
    std::optional<int> requestedScene;
    struct BackgroundLoad {
        int index = -1;
        std::shared_ptr<AsyncOperation> op;
        unsigned long long requestFrame = 0;  // building begins the frame after
        std::unique_ptr<Scene> scene;         // made when building begins; holds its components
        std::size_t stagesDone = 0;
    };
    std::optional<BackgroundLoad> backgroundLoad;   // being built or held
    std::optional<BackgroundLoad> queuedLoad;       // asked for since the last end of frame
    std::vector<std::shared_ptr<AsyncOperation>> cancelledLoads;  // end with the next scene change
    Event<Scene&> sceneLoaded;

    std::vector<std::string> tags{Tags::kBuiltIn.begin(), Tags::kBuiltIn.end()};
    std::array<std::size_t, 2> faultCounts{};
    std::unordered_map<std::string, std::size_t> faultRepeats;  // per log line, how often it came
    FaultHandler faultHandler;

    // Services.
    std::mt19937 rng;
    int screenWidth = 1280, screenHeight = 720;
    bool fullScreen = false;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int sleepTimeout = Screen::kSystemSetting;
    std::set<int> loggedOrientations, loggedSleepTimeouts;  // values whose request was logged
    int qualityLevel = 2;
    ShadowQuality shadows = QualitySettings::levels()[2].shadows;  // as if level 2 had been applied
    std::uint64_t qualityVersion = 1;
    bool lastQualityExpensive = false;
    Event<> quitting;
    std::vector<std::string> openedURLs;
    std::function<bool(const std::string&)> urlOpener;
};

Application::Internals& in();  // of the current application

// One frame hook of every started, active and enabled script that has it,
// in execution order (frame_hooks.cpp).
void runFrameHook(Application::Internals& I, FrameHook hook);

void pushDelayed(DelayedCall call);  // onto the heap of its clock

}  // namespace engine
