/*
 * Runs the game frame by frame: step() moves the clocks on, then takes subsystems, scripts,
 * routines and delayed calls through fixed phases and leaves destroys, scene changes and quitting
 * to the end. One Application exists at a time, and the free functions and Script methods here
 * reach its shared Internals through in(). Hooks may create or destroy things at nearly any point,
 * so new components wait in pending lists that flush() empties between phases, and stopped
 * routines and cancelled calls are only marked, then removed later. Scenes are swapped either in
 * one go or by a background load that builds one stage per frame.
 */
#include "engine/core/application.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "engine/core/debug.hpp"
#include "engine/core/internals.hpp"

namespace engine {
namespace {

// Set by the constructor and cleared as the last act of the destructor, so code that runs during
// teardown can still call current().
Application* g_current = nullptr;

// A function-local static is built on first use, so hooks can be added from static initialisers
// whatever order the source files are initialised in.
std::vector<std::function<void(Application&)>>& startupHooks() {
    static std::vector<std::function<void(Application&)>> hooks;
    return hooks;
}

// Slack in seconds for comparing summed times: a due time of 0.3 still counts as reached when the
// frame times add up to 0.2999999.
constexpr double kTimeEpsilon = 1e-6;

// SDL_GetPrefPath returns null when it finds no directory, hence the relative fallback. The string
// it returns belongs to the caller, so it is copied before being freed.
std::string defaultDataDir() {
    char* p = SDL_GetPrefPath("carfootball", "carfootball");
    std::string dir = p ? p : "./carfootball-data/";
    SDL_free(p);
    return dir;
}

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest call there. Equal due times fall back on seq: of two calls due at 2.0 with seq 7 and 9,
// 7 runs first.
bool delayedLater(const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

Application::Internals& in() { return Application::current().internals(); }

// Also puts a repeating call back after it has run, with its old seq. Both heaps must be changed
// with delayedLater as the order, or their front is no longer the earliest call.
void pushDelayed(DelayedCall call) {
    auto& d = call.realtime ? in().delayedRealtime : in().delayed;
    d.push_back(std::move(call));
    std::push_heap(d.begin(), d.end(), delayedLater);
}

Application::Application(AppOptions options) : options_(std::move(options)), in_(std::make_unique<Internals>()) {
    // Throwing here leaves g_current pointing at the running Application, because the destructor
    // of a half-constructed object does not run.
    if (g_current) throw std::logic_error("an Application is already running");
    g_current = this;

    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // File names are appended directly to dataDir_, so it has to end in a slash.
    if (!dataDir_.empty() && dataDir_.back() != '/') dataDir_ += '/';
    Debug::setStderr(options_.logToStderr);
    if (options_.logFile) Debug::setLogFile(dataDir_ + "carfootball.log");

    in_->faultHandler = options_.faultHandler;
    // A given seed makes the random sequence repeatable; without one the clock's tick count, cut
    // to 32 bits, seeds it.
    in_->rng.seed(options_.seed ? *options_.seed
                                : std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    activeScene_ = std::make_unique<Scene>("Untitled", -1);

    // Last in the constructor, so hooks find current(), the data directory, the random generator
    // and both scenes ready.
    for (auto& hook : startupHooks()) guarded("start-up hook", [&] { hook(*this); });
}

Application::~Application() {
    // Coroutine frames first: their locals may hold Refs into the scenes.
    for (auto& r : in_->routines)
        if (r.handle) r.handle.destroy();
    in_->routines.clear();
    in_->delayed.clear();
    in_->delayedRealtime.clear();
    // Destroying the roots and erasing them from the scene are two steps, as in processDestroys()
    // and leaveScene().
    auto teardown = [](Scene& scene) {
        for (auto* root : scene.rootObjects()) root->destroyNow();
        scene.eraseDestroyed();
    };
    dropBackgroundLoads();  // while the subsystems its objects may know still exist
    teardown(*activeScene_);
    teardown(*persistent_);
    activeScene_.reset();
    persistent_.reset();
    // Subsystems go in reverse order of creation: later ones may use earlier ones.
    tearingDown_ = true;
    // runOrder_ holds plain pointers to the subsystems, so it is emptied before they are deleted.
    fastIndex_.clear();
    runOrder_.clear();
    // Each pass looks up the owner of one subsystem and resets it in place. The entry itself stays
    // until the clear() below, so the inner loop never runs over a changing container.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
        for (auto& [type, sub] : subsystems_)
            if (sub.get() == *it) sub.reset();
    }
    subsystems_.clear();
    Debug::setLogFile("");
    g_current = nullptr;
}

Application& Application::current() {
    if (!g_current) throw std::logic_error("no Application is running");
    return *g_current;
}

bool Application::exists() { return g_current != nullptr; }

// The size of creationOrder_ before the push numbers the subsystem: the first gets 0. Inserting by
// key keeps runOrder_ sorted, which the binary searches of both forEachSubsystem() rely on.
void Application::enlist(Subsystem& sub) {
    const SubsystemPlace place{int(sub.slot()), creationOrder_.size(), &sub};
    creationOrder_.push_back(&sub);
    auto at = std::upper_bound(runOrder_.begin(), runOrder_.end(), place,
                               [](const SubsystemPlace& a, const SubsystemPlace& b) { return a.key() < b.key(); });
    runOrder_.insert(at, place);
}

// By place, not by position: a hook may make a new subsystem, which joins
// this walk if its place is still ahead, else runs from the next phase.
template <class F>
void Application::forEachSubsystem(F&& fn) {
    auto next = runOrder_.begin();
    while (next != runOrder_.end()) {
        // Copied before the call, because an insertion into runOrder_ during fn can invalidate the
        // iterator. With places 1 and 3, a subsystem made at place 2 by the hook of 1 is visited
        // next; made by the hook of 3, it is not.
        const auto done = next->key();
        fn(next->subsystem);
        next = std::upper_bound(runOrder_.begin(), runOrder_.end(), done,
                                [](const auto& key, const SubsystemPlace& p) { return key < p.key(); });
    }
}

// The same for a frame phase, every frame: subsystems idle in it are passed
// by, and while none is made the next place is the next in the list.
template <class F>
void Application::forEachSubsystem(FramePhase phase, F&& fn) {
    std::size_t count = runOrder_.size();
    for (std::size_t i = 0; i < runOrder_.size();) {
        SubsystemPlace& place = runOrder_[i];
        if (place.idle & unsigned(phase)) {
            ++i;
            continue;
        }
        // Key and pointer are copied out first: once fn has made a subsystem, the reference place
        // may point at another entry or at freed memory.
        const auto done = place.key();
        Subsystem* sub = place.subsystem;
        fn(sub);
        if (runOrder_.size() == count) {
            // Only reached when the list kept its size, so index i still means the subsystem just
            // called. The bit makes later walks of this phase pass it by.
            if (sub->idleIn(phase)) runOrder_[i].idle |= unsigned(phase);
            ++i;
            continue;
        }
        // The list has grown, so the old index may be off: go on from the first place after the
        // one just done.
        count = runOrder_.size();
        const auto at = std::upper_bound(runOrder_.begin(), runOrder_.end(), done,
                                         [](const auto& key, const SubsystemPlace& p) { return key < p.key(); });
        i = std::size_t(at - runOrder_.begin());
    }
}

void Application::flush() {
    auto& I = *in_;
    // Registration may create more components (awake hooks): loop until none.
    for (int round = 0; round < 64 && !I.pendingRegistration.empty(); ++round) {
        // The batch is moved out because registering can append to pendingRegistration. Components
        // still waiting after 64 rounds stay there for the next flush, so endless creation cannot
        // hang the frame.
        auto batch = std::move(I.pendingRegistration);
        I.pendingRegistration.clear();
        for (auto& [c, life] : batch)
            if (!life.expired() && !c->registered()) c->registerWithEngine();
    }
    if (I.scriptsUnsorted) {
        I.scriptsUnsorted = false;
        // Nulls must go before the sort, whose comparison dereferences the pointers. The sort is
        // stable, so scripts with equal executionOrder() keep their relative order.
        std::erase(I.scripts, nullptr);
        std::stable_sort(I.scripts.begin(), I.scripts.end(),
                         [](const Script* a, const Script* b) { return a->executionOrder() < b->executionOrder(); });
        // Each script is told its index in this list, so every reordering or compaction has to
        // number them anew.
        for (std::size_t i = 0; i < I.scripts.size(); ++i) I.scripts[i]->setEngineSlot(i);
    }
}

void Application::runStarts() {
    auto& I = *in_;
    for (int round = 0; round < 16 && !I.pendingStart.empty(); ++round) {
        // Scripts that become pending during these starts are taken in a further round of the same
        // frame, up to 16 rounds; the rest wait for the next frame.
        auto batch = std::move(I.pendingStart);
        I.pendingStart.clear();
        // Dead entries go before the sort, which calls executionOrder() on them. The loop below
        // tests life again because one start may destroy a script later in the batch.
        std::erase_if(batch, [](const auto& entry) { return entry.second.expired(); });
        std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
            return a.first->executionOrder() < b.first->executionOrder();
        });
        for (auto& [s, life] : batch)
            if (!life.expired() && !s->started() && s->isActiveAndEnabled()) s->runStart();
        flush();
    }
}

void Application::runFixedSteps(float scaledDelta) {
    auto& I = *in_;
    if (I.timeScale <= 0) return;
    // With steps of 0.02, a frame of 0.05 runs two and carries 0.01 over to the next frame. Time
    // above maxFixedCatchUp is dropped, so one long frame does not cause a flood of steps.
    I.accumulator = std::min<double>(I.accumulator + scaledDelta, I.maxFixedCatchUp);
    while (I.accumulator + kTimeEpsilon >= I.fixedDeltaTime) {
        I.accumulator -= I.fixedDeltaTime;
        I.fixedTime += I.fixedDeltaTime;
        I.inFixedStep = true;
        // Scripts go first, and the flush registers what they made, so the subsystems' step
        // already works with it.
        runFrameHook(I, kFixedUpdateHook);
        flush();
        forEachSubsystem(FramePhase::fixedStep, [&](Subsystem* sub) { sub->onFixedStep(I.fixedDeltaTime); });
        I.inFixedStep = false;
        flush();
    }
    // The tolerance in the loop condition can let the last step take slightly more than was there.
    if (I.accumulator < 0) I.accumulator = 0;
}

void Application::runUpdates() { runFrameHook(*in_, kUpdateHook); }

void Application::runLateUpdates() { runFrameHook(*in_, kLateUpdateHook); }

namespace {

// The script whose routine is being resumed. Awaiting a child starts it on this script, and an
// escaping exception is reported under its name.
thread_local Script* g_routineOwner = nullptr;

bool waitOver(const RoutineWait& w, const Application::Internals& I) {
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return I.frameCount > w.frame;
        case RoutineWait::Kind::GameSeconds: return I.time + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::RealSeconds: return I.unscaledTime + kTimeEpsilon >= w.until;
        // The predicate is game code and may throw; runRoutines() catches that and stops the
        // routine.
        case RoutineWait::Kind::Until: return w.predicate();
        case RoutineWait::Kind::Child: return !w.child || w.child->done;
    }
    return true;
}

// Takes an index and looks the entry up again after the resume, because the resumed code may start
// routines and so grow the list. The previous owner is restored since resumes nest: a routine
// awaiting a child starts it from within its own resume.
void resumeEntry(std::size_t index) {
    auto& I = in();
    Routine::Handle h = I.routines[index].handle;
    Script* previous = g_routineOwner;
    g_routineOwner = I.routines[index].owner;
    h.resume();  // exceptions end in promise_type::unhandled_exception
    g_routineOwner = previous;
    if (h.done()) in().routines[index].stopped = true;
}

void runRoutines() {
    auto& I = in();
    // Routines started during this pass have already run to their first wait in startRoutine(), so
    // they are left for the next frame. Entries are only marked here, which keeps the indices
    // valid.
    const std::size_t n = I.routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto& e = I.routines[i];
        if (e.stopped) continue;
        // The owning script is gone, so e.owner must not be touched any more.
        if (e.life.expired()) {
            e.stopped = true;
            continue;
        }
        bool ready = false;
        try {
            ready = waitOver(e.handle.promise().wait, I);
        } catch (...) {
            reportHookFailure({*e.owner, "routine wait"}, std::current_exception());
            I.routines[i].stopped = true;
            continue;
        }
        if (ready) {
            // Cleared before resuming: the routine stores its next wait in the same place, and
            // clearing afterwards would wipe it.
            I.routines[i].handle.promise().wait = {};
            resumeEntry(i);
        }
    }
}

// A coroutine frame may only be destroyed while suspended, and a routine can stop itself while
// running. Stopping therefore only sets a mark, and the frames are freed here.
void eraseStoppedRoutines() {
    auto& r = in().routines;
    for (auto& e : r)
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(r, [](const RoutineEntry& e) { return e.stopped; });
}

// The call being run has already left its heap, so Script::cancel() cannot find it there. It marks
// this record instead, which keeps a repeating call from being put back.
struct RunningCall {
    Script* owner = nullptr;
    InvokeKey key;
    bool cancelled = false;
};
RunningCall* g_runningCall = nullptr;

// The due calls of one clock's heap.
void runDelayedCalls(std::vector<DelayedCall>& d, double now, std::uint64_t limit) {
    while (!d.empty() && d.front().due <= now + kTimeEpsilon && d.front().seq < limit) {
        // Moved out of the heap before it runs, because fn may schedule more calls and change the
        // heap.
        std::pop_heap(d.begin(), d.end(), delayedLater);
        DelayedCall call = std::move(d.back());
        d.pop_back();
        // Cancelled calls stay in the heap until they are due and are dropped here.
        if (call.cancelled || call.life.expired()) continue;
        RunningCall running{call.owner, call.key};
        g_runningCall = &running;
        try {
            call.fn();
        } catch (...) {
            reportHookFailure({*call.owner, call.kind}, std::current_exception());
        }
        g_runningCall = nullptr;
        if (call.period > 0 && !running.cancelled && !call.life.expired()) {
            // Counts from the old due time, not from now, so repeats do not drift, and missed ones
            // are caught up. Due at 0.1 with period 0.1, a frame that reaches 0.35 runs it for
            // 0.1, 0.2 and 0.3 and leaves it due at 0.4.
            call.due += call.period;
            pushDelayed(std::move(call));
        }
    }
}

void runDelayedCalls() {
    auto& I = in();
    const std::uint64_t limit = I.nextSeq;  // calls made now wait for the next frame
    // Both heaps share one limit, so a realtime call made by a game-time call waits for the next
    // frame too.
    runDelayedCalls(I.delayed, I.time, limit);
    runDelayedCalls(I.delayedRealtime, I.unscaledTime, limit);
}

}  // namespace

void Application::step(float frameSeconds) {
    auto& I = *in_;
    if (frameSeconds < 0) frameSeconds = 0;
    I.unscaledDeltaTime = frameSeconds;
    // Only the game clock is scaled: a frame of 0.02 at time scale 0.5 adds 0.01 to time and 0.02
    // to unscaledTime.
    I.deltaTime = frameSeconds * I.timeScale;
    I.unscaledTime += frameSeconds;
    I.time += I.deltaTime;
    ++I.frameCount;

    flush();
    forEachSubsystem(FramePhase::input, [&](Subsystem* sub) { sub->onInput(); });
    flush();
    forEachSubsystem(FramePhase::uiEvents, [&](Subsystem* sub) { sub->onUIEvents(); });
    flush();
    // Before the fixed steps and updates, so scripts started here get their start ahead of this
    // frame's update hooks.
    runStarts();
    runFixedSteps(I.deltaTime);
    runUpdates();
    flush();
    forEachSubsystem(FramePhase::update, [&](Subsystem* sub) { sub->onUpdate(); });
    flush();
    runRoutines();
    flush();
    runDelayedCalls();
    flush();
    runLateUpdates();
    flush();
    forEachSubsystem(FramePhase::animate, [&](Subsystem* sub) { sub->onAnimate(); });
    flush();
    forEachSubsystem(FramePhase::render, [&](Subsystem* sub) { sub->onRender(); });
    // After rendering, so an object given up during the frame stays in place for the frame's
    // remaining phases.
    processDestroys();
    eraseStoppedRoutines();
    processSceneLoad();
    flush();
    // The scene change and the flush run game code that may stop further routines.
    eraseStoppedRoutines();
    forEachSubsystem(FramePhase::endOfFrame, [&](Subsystem* sub) { sub->onEndOfFrame(); });
    if (quitRequested_ && !quitProcessed_) processQuit();
}

void Application::processDestroys() {
    auto& I = *in_;
    if (I.destroys.empty()) return;
    std::vector<PendingDestroy> due;
    // Due entries are collected first, because destroying runs hooks that may queue further
    // destroys; those wait for the next frame. The due time is game time, so a delayed destroy
    // stands still at time scale 0.
    std::erase_if(I.destroys, [&](PendingDestroy& p) {
        if (p.life.expired()) return true;
        if (p.due > I.time + kTimeEpsilon) return false;
        due.push_back(p);
        return true;
    });
    bool any = false;
    for (auto& p : due) {
        if (p.life.expired()) continue;  // went with an earlier one this frame
        if (p.component) {
            p.object->destroyComponentNow(*p.component);
        } else {
            p.object->destroyNow();
            any = true;
        }
    }
    if (any) {
        activeScene_->eraseDestroyed();
        persistent_->eraseDestroyed();
        if (I.backgroundLoad && I.backgroundLoad->scene) I.backgroundLoad->scene->eraseDestroyed();
    }
    // Done here rather than during the destroys, so the list keeps its indices while they run.
    if (I.compactScripts) {
        std::erase(I.scripts, nullptr);
        for (std::size_t i = 0; i < I.scripts.size(); ++i) I.scripts[i]->setEngineSlot(i);
        I.compactScripts = false;
    }
}

void Application::processSceneLoad() {
    auto& I = *in_;
    // A direct request beats background loads, which are dropped. endLoads() runs even when the
    // index was bad, so their operations still end.
    if (I.requestedScene) {
        const int index = *I.requestedScene;
        I.requestedScene.reset();
        dropBackgroundLoads();
        buildScene(index);
        endLoads(nullptr);
        return;
    }
    if (I.queuedLoad) {
        dropBackgroundLoad(false);  // the later request wins: what the earlier one built so far goes
        I.backgroundLoad = std::move(I.queuedLoad);
        I.queuedLoad.reset();
    }
    // Work starts in the frame after the request at the earliest.
    if (I.backgroundLoad && I.frameCount > I.backgroundLoad->requestFrame) advanceBackgroundLoad();
}

// One step of the background load per frame: the next build stage, or, once
// every stage is built and the load may take over, the swap itself, in a
// frame of its own (waking the new scene's components is work too).
void Application::advanceBackgroundLoad() {
    auto& I = *in_;
    auto& load = *I.backgroundLoad;
    if (!load.scene) {
        const auto& entry = options_.buildList[std::size_t(load.index)];
        load.scene = std::make_unique<Scene>(entry.name, load.index);
        // The components are held back instead of registered, so the new scene stays dormant while
        // the old one plays on.
        load.scene->holdComponents();
        load.scene->beginBuild(entry.build);
    }
    if (load.scene->buildStagesLeft() > 0) {
        // The stage sees its own scene as the active one, as a builder of loadScene does.
        std::swap(activeScene_, load.scene);
        activeScene_->runBuildStage();
        std::swap(activeScene_, load.scene);
        ++load.stagesDone;
        const std::size_t total = load.stagesDone + load.scene->buildStagesLeft();
        // One stage done and three left gives 0.25. The maximum keeps progress from falling should
        // the number left grow: after 0.5, two done and three left would be 0.4, but 0.5 stays.
        load.op->progress_ = std::max(load.op->progress_, float(double(load.stagesDone) / double(total)));
        return;
    }
    // A finished scene waits here, frame after frame, until activation is allowed.
    if (!load.op->allowSceneActivation) return;
    // load refers into I.backgroundLoad, so scene and operation are moved out before the reset.
    // The slot is empty before leaveScene() runs hooks that may ask for another load.
    std::unique_ptr<Scene> built = std::move(load.scene);
    std::shared_ptr<AsyncOperation> op = std::move(load.op);
    I.backgroundLoad.reset();
    leaveScene();
    activeScene_ = std::move(built);
    // The held components join the ordinary queue, and the flush in enterScene() registers them.
    for (auto& held : activeScene_->releaseHeld())
        if (!held.second.expired()) I.pendingRegistration.push_back(held);
    enterScene();
    endLoads(op);
}

void Application::startBackgroundLoad(int index, std::shared_ptr<AsyncOperation> op) {
    auto& I = *in_;
    // Replaces only a request still queued. A load already being built goes on until
    // processSceneLoad() takes up the new one. The index must lie within the build list, since
    // advanceBackgroundLoad() looks it up directly.
    dropBackgroundLoad(true);
    I.queuedLoad = Internals::BackgroundLoad{};  // not emplace(): clang 14 rejects the nested default constructor there
    I.queuedLoad->index = index;
    I.queuedLoad->op = std::move(op);
    I.queuedLoad->requestFrame = I.frameCount;
}

void Application::dropBackgroundLoad(bool queued) {
    auto& I = *in_;
    auto& load = queued ? I.queuedLoad : I.backgroundLoad;
    if (!load) return;
    // Cancelled is not yet done: the operation waits in cancelledLoads until endLoads() marks it,
    // once a scene has taken over.
    load->op->cancelled_ = true;
    I.cancelledLoads.push_back(load->op);
    std::unique_ptr<Scene> built = std::move(load->scene);
    load.reset();
    // Nothing of it was registered: its objects just go.
    if (built) {
        for (auto* root : built->rootObjects()) root->destroyNow();
        built->eraseDestroyed();
    }
}

void Application::dropBackgroundLoads() {
    dropBackgroundLoad(false);
    dropBackgroundLoad(true);
}

// A scene has taken over: the load that brought it and every one given up meanwhile are done.
void Application::endLoads(const std::shared_ptr<AsyncOperation>& taken) {
    auto& I = *in_;
    if (taken) taken->done_ = true;
    for (auto& op : I.cancelledLoads) op->done_ = true;
    I.cancelledLoads.clear();
}

void Application::leaveScene() {
    auto& I = *in_;
    // Subsystems are told first, while the scene's objects still exist. The persistent scene is
    // not touched, so its scripts stay in the list and only get new slots.
    forEachSubsystem([&](Subsystem* sub) { sub->onSceneChanging(*activeScene_); });
    for (auto* root : activeScene_->rootObjects()) root->destroyNow();
    activeScene_->eraseDestroyed();
    eraseStoppedRoutines();
    std::erase(I.scripts, nullptr);
    for (std::size_t i = 0; i < I.scripts.size(); ++i) I.scripts[i]->setEngineSlot(i);
}

void Application::enterScene() {
    // Registers the scene's components before the event, so its listeners meet a scene that is
    // already awake.
    flush();
    in_->sceneLoaded.raise(*activeScene_);
    forEachSubsystem([&](Subsystem* sub) { sub->onSceneLoaded(*activeScene_); });
}

void Application::buildScene(int index) {
    const auto& list = options_.buildList;
    // Checked before leaveScene(), so a bad index leaves the current scene running.
    if (index < 0 || index >= int(list.size())) {
        Debug::logError("Scene with build index " + std::to_string(index) + " couldn't be loaded");
        return;
    }
    leaveScene();
    activeScene_ = std::make_unique<Scene>(list[index].name, index);
    activeScene_->beginBuild(list[index].build);
    // Runs every stage within this call, where a background load spreads them over frames.
    while (activeScene_->runBuildStage()) {
    }
    enterScene();
}

// Swaps the scene at once instead of at the end of the frame. The second flush registers what the
// scene-loaded listeners created.
void Application::loadSceneNow(int buildIndex) {
    dropBackgroundLoads();
    buildScene(buildIndex);
    flush();
    endLoads(nullptr);
}

void Application::loadSceneNow(std::string_view name) {
    if (auto idx = SceneManager::buildIndexOf(name)) loadSceneNow(*idx);
    else Debug::logError("Scene '" + std::string(name) + "' is not in the build list");
}

void Application::processQuit() {
    // Set first, so the quit hooks run only once.
    quitProcessed_ = true;
    auto& I = *in_;
    const std::size_t n = I.scripts.size();
    // The count is fixed and slots are tested for null: a hook may add scripts, which are not
    // called, or destroy some, which leaves a gap.
    for (std::size_t i = 0; i < n; ++i)
        if (Script* s = I.scripts[i]) guarded({*s, "onApplicationQuit"}, [&] { s->onApplicationQuit(); });
    I.quitting.raise();
    forEachSubsystem([&](Subsystem* sub) { sub->onQuit(); });
}

void Application::quit() {
    auto& app = current();
    // Only a request: step() acts on it at the end of a frame, after everything else has run.
    app.quitRequested_ = true;
}

Event<>& Application::quitting() { return in().quitting; }

bool Application::openURL(const std::string& url) {
    auto& I = in();
    // The match is case-sensitive and at the very start of the string, so an upper-case scheme is
    // refused.
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    bool clean = url.size() <= 2048;
    // Read as unsigned so that bytes from 0x80 up do not turn negative and count as control
    // characters. A single space or line break refuses the whole address.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) clean = false;
    if (!http || !clean) {
        Debug::logWarning("refused to open a link that is not a plain http(s) address");
        return false;
    }
    // Recorded before the opener runs, so it is listed even when the opener fails.
    I.openedURLs.push_back(url);
    if (I.urlOpener) return I.urlOpener(url);
    return true;  // headless: recorded only
}

const std::vector<std::string>& Application::openedURLs() { return in().openedURLs; }

void Application::setURLOpener(std::function<bool(const std::string&)> opener) { in().urlOpener = std::move(opener); }

const std::string& Application::persistentDataPath() { return current().dataDir_; }

bool Application::isHeadless() { return current().options_.headless; }

// Hooks run in the Application constructor, so one added later takes effect only for the next
// Application.
void Application::addStartupHook(std::function<void(Application&)> hook) { startupHooks().push_back(std::move(hook)); }

// ---------------------------------------------------------------- routines

void Routine::promise_type::unhandled_exception() noexcept {
    // After this the coroutine is at its end, so resumeEntry() finds it done and marks the entry
    // stopped.
    if (g_routineOwner) reportHookFailure({*g_routineOwner, "routine"}, std::current_exception());
    else reportHookFailure("routine", std::current_exception());
}

detail::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    // Awaited in frame 10, it is over in frame 11, as waitOver() asks for a greater frame number.
    w.frame = in().frameCount;
    return {&wait, std::move(w)};
}

detail::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameSeconds;
    // Game time, so the wait does not move on at time scale 0; SecondsRealtime does.
    w.until = in().time + s.value;
    return {&wait, std::move(w)};
}

detail::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = in().unscaledTime + s.value;
    return {&wait, std::move(w)};
}

detail::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(u.predicate);
    return {&wait, std::move(w)};
}

detail::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    // The status is taken before the start, because the child runs to its first wait right here
    // and may even finish. If startRoutine() refuses the child, it marks the status done and the
    // parent goes on. An empty child leaves w.child null, which also counts as over.
    Routine::Handle h = child.release();
    if (h) {
        w.child = h.promise().status;
        if (g_routineOwner) g_routineOwner->startRoutine(Routine(h));
        else h.destroy();
    }
    return {&wait, std::move(w)};
}

RoutineId Script::startRoutine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!hasOwner() || !gameObject().activeInHierarchy() || destroyed_) {
        Debug::logWarning("a routine couldn't be started because its object is inactive");
        // Lets a parent routine waiting for this one continue.
        h.promise().status->done = true;
        h.destroy();
        return 0;
    }
    auto& I = in();
    // Counted up before use, so ids start at 1 and 0 can mean "not started".
    const RoutineId id = ++I.nextRoutine;
    I.routines.push_back({id, this, lifeToken(), h});
    // Runs the routine up to its first wait before startRoutine() returns.
    resumeEntry(I.routines.size() - 1);
    return id;
}

void Script::stopRoutine(RoutineId id) {
    if (!Application::exists()) return;
    // Marks the entry only, since the routine may be the one running now. The owner is not
    // compared, so any script holding the id can stop it, and the done status releases a waiting
    // parent.
    for (auto& e : in().routines)
        if (e.id == id) {
            e.stopped = true;
            e.handle.promise().status->done = true;
        }
}

void Script::stopAllRoutines() {
    if (!Application::exists()) return;
    for (auto& e : in().routines)
        if (e.owner == this && !e.stopped) {
            e.stopped = true;
            e.handle.promise().status->done = true;
        }
}

// ---------------------------------------------------------------- delayed calls

void Script::schedule(const InvokeKey& key, std::function<void()> fn, float first, float period, bool realtime,
                      const char* kind) {
    auto& I = in();
    // A negative delay counts as 0, and a period of 0 or less means once, stored as -1. The
    // smallest period is 1e-4 because runDelayedCalls() catches up on every missed repeat: at that
    // floor a frame of 0.02 means about 200 runs.
    DelayedCall c{(realtime ? I.unscaledTime : I.time) + std::max(0.0f, first),
                  I.nextSeq++,
                  this,
                  lifeToken(),
                  key,
                  period > 0 ? std::max(period, 1e-4f) : -1.0f,
                  std::move(fn),
                  realtime,
                  kind};
    pushDelayed(std::move(c));
}

void Script::cancel(const InvokeKey* key) {
    if (!Application::exists()) return;
    // A null key means all calls of this script. They are marked rather than erased, as erasing
    // from the middle would break the heap order.
    for (auto* heap : {&in().delayed, &in().delayedRealtime})
        for (auto& c : *heap)
            if (c.owner == this && (!key || c.key == *key)) c.cancelled = true;
    if (g_runningCall && g_runningCall->owner == this && (!key || g_runningCall->key == *key))
        g_runningCall->cancelled = true;
}

// A call is out of its heap while it runs, so it does not count as pending from within itself; a
// repeating one counts again once it is put back.
bool Script::pending(const InvokeKey* key) const {
    if (!Application::exists()) return false;
    for (auto* heap : {&in().delayed, &in().delayedRealtime})
        for (auto& c : *heap)
            if (c.owner == this && !c.cancelled && !c.life.expired() && (!key || c.key == *key)) return true;
    return false;
}

}  // namespace engine
