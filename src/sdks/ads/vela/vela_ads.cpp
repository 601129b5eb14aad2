/*
 * Implements the second network's start-up, placement loads and shows, reporting to listeners held
 * by plain pointer. Each listener passed in is wrapped in a shared slot that queued calls carry,
 * so removing the listener silences them without searching the queue. Start-up must be Done before
 * a load is accepted, and a placement must be loaded before it can be shown. All state sits in one
 * State object whose epoch lets work queued before a reset recognise that it is stale.
 */
#include "sdks/ads/vela/vela_ads.hpp"

#include <map>
#include <utility>
#include <memory>
#include <vector>

#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_runtime.hpp"
#include "sdks/ads/full_screen.hpp"

namespace sdk::ads::vela {
namespace {

// A listener pointer that removeListener can clear while calls to it are queued.
template <class L>
struct Slot {
    // Null once the listener was removed, or when the caller passed none; each call through a slot
    // tests it first.
    L* listener = nullptr;
};

// One list per listener type. The entries are weak, so a slot lives only as long as some queued
// call, waiting list or session holds it.
template <class L>
std::vector<std::weak_ptr<Slot<L>>>& slots() {
    static std::vector<std::weak_ptr<Slot<L>>> v;
    return v;
}

// Makes a new slot for each call, even for a listener already known, and drops expired entries on
// the way so that the list does not grow without end.
template <class L>
std::shared_ptr<Slot<L>> track(L* listener) {
    auto slot = std::make_shared<Slot<L>>(Slot<L>{listener});
    auto& all = slots<L>();
    std::erase_if(all, [](const auto& w) { return w.expired(); });
    all.push_back(slot);
    return slot;
}

// Clears every live slot that points at the listener, since one listener may wait on several loads
// at once. The slots stay where they are queued and are skipped when their turn comes.
template <class L>
void forget(const L* listener) {
    if (!listener) return;
    for (auto& w : slots<L>())
        if (auto s = w.lock(); s && s->listener == listener) s->listener = nullptr;
}

using InitSlot = std::shared_ptr<Slot<InitializationListener>>;
using LoadSlot = std::shared_ptr<Slot<LoadListener>>;
using ShowSlot = std::shared_ptr<Slot<ShowListener>>;

// A failed start-up goes back to None, not to Done, so initialize can be called again.
enum class InitPhase { None, Running, Done };

// The load state of one placement. At most one of loaded and loading is true: load does nothing
// new for a loaded placement, and finishLoad clears loading before it sets the result. The waiting
// list holds every listener that asked during the load under way.
struct Placement {
    bool loaded = false;
    bool loading = false;
    std::uint64_t generation = 0;
    std::vector<LoadSlot> waiting;
};

struct State {
    std::map<std::string, std::map<std::string, MetaValue>> meta;
    InitPhase init = InitPhase::None;
    std::string gameId;
    bool testMode = false;
    bool consentRecorded = false;
    std::optional<bool> consentAtInit;
    std::vector<InitSlot> initWaiting;
    std::map<std::string, Placement> placements;
    std::uint64_t epoch = 0;
};

State& st() {
    static State s;
    return s;
}

// Posts a call to the listener behind slot, unless it has gone or the SDK was reset.
template <class L, class F>
void later(const std::shared_ptr<Slot<L>>& slot, F call) {
    // The epoch is taken now, but the listener is tested when the call runs, so a removal in
    // between still counts.
    const std::uint64_t epoch = st().epoch;
    sdk::ads::detail::post(0, [slot, call = std::move(call), epoch] {
        if (epoch == st().epoch && slot->listener) call(*slot->listener);
    });
}

// Placements exist only if the ads config lists them; an empty result lets load and show report an
// unknown id.
std::optional<PlacementKind> kindOf(const std::string& placementId) {
    const auto& table = adsConfig().placements;
    auto it = table.find(placementId);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

const AdKindConfig& configOf(PlacementKind kind) {
    const auto& c = adsConfig().secondary;
    return kind == PlacementKind::Rewarded ? c.rewarded : c.interstitial;
}

// Reads the consent entry in whichever type it was stored. The string "true" and the number 1 give
// true, "yes" and 0 give false. An empty result means that nothing was recorded, which is kept
// apart from a refusal.
std::optional<bool> consentNow() {
    auto v = VelaAds::metaData("gdpr", "consent");
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(&*v)) return *b;
    if (auto* s = std::get_if<std::string>(&*v)) return *s == "true";
    if (auto* i = std::get_if<int>(&*v)) return *i != 0;
    return std::nullopt;
}

void finishInit(std::uint64_t epoch, bool fail) {
    auto& s = st();
    if (epoch != s.epoch || s.init != InitPhase::Running) return;
    // The phase changes before the listeners are told, so one that calls load or initialize from
    // its callback meets the final state.
    s.init = fail ? InitPhase::None : InitPhase::Done;
    // The list is moved out first, because a listener may call initialize again and add to it. The
    // slot test belongs inside the loop, as one listener may remove another that is still to be
    // called.
    for (auto& slot : std::exchange(s.initWaiting, {})) {
        if (!slot->listener) continue;
        if (fail)
            slot->listener->onInitializationFailed(InitError::Internal, "start-up failed (forced by the ads config)");
        else
            slot->listener->onInitializationComplete();
    }
}

void finishLoad(const std::string& placementId, std::uint64_t generation, std::uint64_t epoch, double fill) {
    auto& s = st();
    if (epoch != s.epoch) return;
    auto& p = s.placements[placementId];
    // Refuses a result when no load is under way or when a newer one has begun.
    if (!p.loading || p.generation != generation) return;
    p.loading = false;
    p.loaded = sdk::ads::detail::roll(fill);
    // Copied because a listener told of the load may show the placement at once, which clears
    // p.loaded; the listeners after it must still hear the same result.
    const bool loaded = p.loaded;
    for (auto& slot : std::exchange(p.waiting, {})) {
        if (!slot->listener) continue;
        if (loaded)
            slot->listener->onAdLoaded(placementId);
        else
            slot->listener->onAdFailedToLoad(placementId, LoadError::NoFill, "No fill");
    }
}

void failShow(const ShowSlot& slot, const std::string& placementId, ShowError error, std::string message) {
    // The id and message are copied into the queued call, since the caller's strings may be gone
    // when it runs.
    later(slot, [placementId, error, message = std::move(message)](ShowListener& l) {
        l.onShowFailure(placementId, error, message);
    });
}

}  // namespace

void VelaAds::setMetaData(const MetaData& data) {
    auto& entries = st().meta[data.category()];
    // Entries that the new record does not mention keep their values.
    for (const auto& [key, value] : data.entries()) entries[key] = value;
}

std::optional<MetaValue> VelaAds::metaData(const std::string& category, const std::string& key) {
    const auto& meta = st().meta;
    auto c = meta.find(category);
    if (c == meta.end()) return std::nullopt;
    auto e = c->second.find(key);
    if (e == c->second.end()) return std::nullopt;
    return e->second;
}

void VelaAds::initialize(const std::string& gameId, bool testMode, InitializationListener* listener) {
    auto& s = st();
    // Consent is recorded on the first call alone, even one refused for an empty game id. The
    // separate flag is needed because an empty consentAtInit is itself a valid record.
    if (!s.consentRecorded) {
        s.consentRecorded = true;
        s.consentAtInit = consentNow();
    }
    auto slot = track(listener);
    // Tested before the game id, so a later call with another id, or none, reports success and
    // changes neither the stored id nor the test mode.
    if (s.init == InitPhase::Done) {
        later(slot, [](InitializationListener& l) { l.onInitializationComplete(); });
        return;
    }
    if (s.init == InitPhase::Running) {
        s.initWaiting.push_back(slot);
        return;
    }
    // The phase stays None, so a later call with a proper id can still start the SDK.
    if (gameId.empty()) {
        later(slot, [](InitializationListener& l) {
            l.onInitializationFailed(InitError::InvalidArgument, "The game id is empty");
        });
        return;
    }
    s.gameId = gameId;
    s.testMode = testMode;
    s.init = InitPhase::Running;
    s.initWaiting.push_back(slot);
    const auto& cfg = adsConfig().secondary;
    // The phase stays Running, so later callers join the waiting list and hear nothing until a
    // reset.
    if (cfg.initNever) return;
    const std::uint64_t epoch = s.epoch;
    // Fixed when start-up begins; changing the config during the delay does not alter the outcome.
    const bool fail = cfg.initFail;
    sdk::ads::detail::post(cfg.initLatency, [epoch, fail] { finishInit(epoch, fail); });
}

bool VelaAds::isInitialized() { return st().init == InitPhase::Done; }
const std::string& VelaAds::gameId() { return st().gameId; }
bool VelaAds::testMode() { return st().testMode; }
std::optional<bool> VelaAds::consentAtInitialization() { return st().consentAtInit; }

void VelaAds::load(const std::string& placementId, LoadListener* listener) {
    auto& s = st();
    // Tracked before the checks, so refusals too are queued through a slot and never call the
    // listener from inside load.
    auto slot = track(listener);
    if (s.init != InitPhase::Done) {
        later(slot, [placementId](LoadListener& l) {
            l.onAdFailedToLoad(placementId, LoadError::NotInitialized, "The SDK is not initialised");
        });
        return;
    }
    const auto kind = kindOf(placementId);
    if (!kind) {
        later(slot, [placementId](LoadListener& l) {
            l.onAdFailedToLoad(placementId, LoadError::InvalidArgument, "Unknown placement: " + placementId);
        });
        return;
    }
    auto& p = s.placements[placementId];
    // An unused load is reported again without another delay or another roll against the fill
    // rate.
    if (p.loaded) {
        later(slot, [placementId](LoadListener& l) { l.onAdLoaded(placementId); });
        return;
    }
    // Joins the list before the loading test, so callers share one load: two calls during the
    // delay post one finishLoad, and both listeners get its result.
    p.waiting.push_back(slot);
    if (p.loading) return;
    p.loading = true;
    const std::uint64_t generation = ++p.generation;
    const std::uint64_t epoch = s.epoch;
    const auto& cfg = configOf(*kind);
    const double fill = cfg.fill;
    sdk::ads::detail::post(cfg.loadLatency,
                           [placementId, generation, epoch, fill] { finishLoad(placementId, generation, epoch, fill); });
}

bool VelaAds::isLoaded(const std::string& placementId) {
    auto& p = st().placements;
    // Uses find, because indexing the map would add an entry for every id asked about.
    auto it = p.find(placementId);
    return it != p.end() && it->second.loaded;
}

void VelaAds::show(const std::string& placementId, ShowListener* listener) {
    auto& s = st();
    auto slot = track(listener);
    if (s.init != InitPhase::Done) return failShow(slot, placementId, ShowError::NotInitialized, "The SDK is not initialised");
    const auto kind = kindOf(placementId);
    if (!kind) return failShow(slot, placementId, ShowError::InvalidArgument, "Unknown placement: " + placementId);
    auto& p = s.placements[placementId];
    // The refusals up to the next one leave a finished load in place, so the same placement can be
    // shown once the other advert has gone.
    if (!p.loaded) return failShow(slot, placementId, ShowError::NotReady, "Placement " + placementId + " is not ready");
    if (sdk::ads::detail::fullScreenActive())
        return failShow(slot, placementId, ShowError::AlreadyShowing, "Another ad is already showing");
    const auto& cfg = configOf(*kind);
    p.loaded = false;  // one show uses the load up, shown or not
    if (cfg.showFail)
        return failShow(slot, placementId, ShowError::Internal, "The ad failed to show (forced by the ads config)");

    // Start is queued; if the advert ends before it went out, it goes first.
    struct Progress {
        bool started = false;
    };
    // Shared, because start is copied into the click, end and queued callbacks, which must agree
    // on whether it has run.
    auto progress = std::make_shared<Progress>();
    auto start = [slot, placementId, progress] {
        if (progress->started) return;
        // Set before the listener is called, so onShowStart is sent at most once even if the
        // listener causes another of the callbacks to run.
        progress->started = true;
        if (slot->listener) slot->listener->onShowStart(placementId);
    };

    sdk::ads::detail::FullScreenSession session;
    session.look.kind = *kind == PlacementKind::Rewarded ? OverlayKind::RewardedVideo : OverlayKind::Interstitial;
    session.look.network = Network::Secondary;
    session.look.unitId = placementId;
    session.look.testAd = adsConfig().secondary.testMode || s.testMode;
    // Uses the consent held at this moment, not the one recorded at start-up, so a later change
    // takes effect on the next show. With no record the advert is not personalised.
    session.look.personalised = consentNow().value_or(false);
    session.videoSeconds = cfg.videoSeconds;
    session.skippable = true;
    session.closableEarly = false;
    const std::uint64_t epoch = s.epoch;
    session.onClick = [slot, placementId, start, epoch] {
        if (epoch != st().epoch) return;
        // A tap can come before the queued start has run; calling it here keeps onShowStart ahead
        // of onShowClick.
        start();
        if (slot->listener) slot->listener->onShowClick(placementId);
    };
    session.onEnd = [slot, placementId, start, epoch](sdk::ads::detail::EndReason reason) {
        if (epoch != st().epoch) return;
        start();
        // Closing counts as Completed, skipping as Skipped, and an end for another reason is
        // reported as Unknown.
        const CompletionState state = reason == sdk::ads::detail::EndReason::Closed    ? CompletionState::Completed
                                      : reason == sdk::ads::detail::EndReason::Skipped ? CompletionState::Skipped
                                                                                       : CompletionState::Unknown;
        if (slot->listener) slot->listener->onShowComplete(placementId, state);
    };
    sdk::ads::detail::beginFullScreen(std::move(session));
    // Queued, so onShowStart normally reaches the listener after show has returned.
    sdk::ads::detail::post(0, [start, epoch] {
        if (epoch == st().epoch) start();
    });
}

// Each overload clears slots of its own listener type only. An object that serves as several kinds
// of listener must be removed once for each.
void VelaAds::removeListener(const InitializationListener* listener) { forget(listener); }
void VelaAds::removeListener(const LoadListener* listener) { forget(listener); }
void VelaAds::removeListener(const ShowListener* listener) { forget(listener); }

void VelaAds::resetForTests() {
    const std::uint64_t epoch = st().epoch + 1;
    st() = State{};
    // A new State starts at epoch 0, so without this line a call queued at epoch 0 before the
    // reset would pass its test and run.
    st().epoch = epoch;
    sdk::ads::detail::resetFullScreen(Network::Secondary);
}

}  // namespace sdk::ads::vela
