#pragma once
// The running game: scenes, scripts, time, delayed calls, routines and the
// subsystems of the other engine modules. Exactly one exists at a time; the
// static service facades (Time, SceneManager, Debug, ...) read it.
//
// Frame order (step):
//   1. input                      Subsystem::onInput
//   2. UI events (button actions) Subsystem::onUIEvents
//   3. start for newcomers        Script::start, before their first update
//   4. fixed steps, 0.02 s each   Script::fixedUpdate, Subsystem::onFixedStep
//                                 (physics step, trigger/collision callbacks)
//   5. update                     Script::update, Subsystem::onUpdate
//   6. routines                   waits that are over resume
//   7. delayed calls that are due (game time, then real time)
//   8. lateUpdate                 Script::lateUpdate
//   9. animation (IK)             Subsystem::onAnimate
//  10. render                     Subsystem::onRender
//  11. deferred destroys, then a requested scene load or one stage of a
//      background load, then Subsystem::onEndOfFrame
// Objects made during a phase are awoken at the next flush point (after each
// phase) and started in phase 3 of the next frame.
// Within a phase scripts run by execution order, lowest first (a script class
// declares `static constexpr int executionOrder = -100;`, 0 without), then in
// the order they were registered; the newcomers' starts follow the same order.
// Subsystems run by their SubsystemSlot (subsystem.hpp).
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/hook_guard.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/script.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

struct AppOptions {
    std::string dataDir;                  // saves and logs; empty: SDL's per-user folder
    std::optional<std::uint32_t> seed;    // random numbers; none: from the clock
    bool logToStderr = true;
    bool logFile = true;                  // "carfootball.log" in the data dir
    std::optional<int> systemMemoryMB;    // overrides SDL's figure (tests)
    bool headless = true;
    std::vector<SceneEntry> buildList;
    FaultHandler faultHandler;            // hears every Fault (strict mode in tests)
};

class Application {
public:
    explicit Application(AppOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();  // throws std::logic_error when none runs
    static bool exists();

    // Runs one frame of frameSeconds real time (scaled by the time scale).
    void step(float frameSeconds);
    // Builds a scene of the build list at once (start-up, tests).
    void loadSceneNow(int buildIndex);
    void loadSceneNow(std::string_view name);

    const AppOptions& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistent_; }
    bool quitRequested() const { return quitRequested_; }

    template <class T>
    T& subsystem() {
        if (T* known = fromFastIndex<T>()) return *known;
        auto it = subsystems_.find(typeid(T));
        if (it != subsystems_.end()) return static_cast<T&>(*remember<T>(it->second.get()));
        auto s = std::make_unique<T>();
        T& ref = *s;
        subsystems_.emplace(typeid(T), std::move(s));
        enlist(ref);
        remember<T>(&ref);
        return ref;
    }
    template <class T>
    T* findSubsystem() {
        if (T* known = fromFastIndex<T>()) return known;
        auto it = subsystems_.find(typeid(T));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(remember<T>(it->second.get()));
    }

    // Static services.
    static void quit();
    static Event<>& quitting();
    // Opens http(s) addresses only; anything else is logged and refused.
    static bool openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();  // every address handed to the opener
    static void setURLOpener(std::function<bool(const std::string&)> opener);
    static const std::string& persistentDataPath();
    static bool isHeadless();
    // Called for every new Application after its services exist: where static
    // facades subscribe to its events.
    static void addStartupHook(std::function<void(Application&)> hook);

    // Engine internals used by GameObject, Script and the scene functions.
    struct Internals;
    Internals& internals() { return *in_; }

private:
    friend class SceneManager;
    void flush();
    void enlist(Subsystem& sub);
    template <class F>
    void forEachSubsystem(F&& fn);
    template <class F>
    void forEachSubsystem(FramePhase phase, F&& fn);
    void runStarts();
    void runFixedSteps(float scaledDelta);
    void runUpdates();
    void runLateUpdates();
    void processDestroys();
    void processSceneLoad();
    void processQuit();
    void buildScene(int index);
    void leaveScene();
    void enterScene();
    void startBackgroundLoad(int index, std::shared_ptr<AsyncOperation> op);
    void advanceBackgroundLoad();
    void dropBackgroundLoad(bool queued);
    void dropBackgroundLoads();
    void endLoads(const std::shared_ptr<AsyncOperation>& taken);

    AppOptions options_;
    std::string dataDir_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Internals> in_;
    struct SubsystemPlace {
        int slot;
        std::uint64_t made;  // creation count: order within a slot
        Subsystem* subsystem;
        unsigned idle = 0;  // the subsystem's idle phases, kept here so a walk need not visit it
        auto key() const { return std::pair(slot, made); }
    };
    std::map<std::type_index, std::unique_ptr<Subsystem>> subsystems_;
    // Services look their subsystem up every call: by a small number per
    // type instead of the map (whose keys compare type names as strings).
    std::vector<Subsystem*> fastIndex_;
    bool tearingDown_ = false;
    static inline std::atomic<std::size_t> nextSubsystemTypeId_{0};
    template <class T>
    static std::size_t subsystemTypeId() {
        static const std::size_t id = nextSubsystemTypeId_++;
        return id;
    }
    template <class T>
    T* fromFastIndex() const {
        const std::size_t id = subsystemTypeId<T>();
        return id < fastIndex_.size() ? static_cast<T*>(fastIndex_[id]) : nullptr;
    }
    template <class T>
    Subsystem* remember(Subsystem* s) {
        if (tearingDown_ || !s) return s;
        const std::size_t id = subsystemTypeId<T>();
        if (fastIndex_.size() <= id) fastIndex_.resize(id + 1, nullptr);
        fastIndex_[id] = s;
        return s;
    }
    std::vector<Subsystem*> creationOrder_;     // teardown goes backwards through it
    std::vector<SubsystemPlace> runOrder_;     // by slot, then creation
    bool quitRequested_ = false;
    bool quitProcessed_ = false;
};

}  // namespace engine
