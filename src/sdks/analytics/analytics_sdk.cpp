#include "sdks/analytics/analytics_sdk.hpp"

#include <mutex>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/subsystem.hpp"

namespace sdk::analytics {
namespace {

struct Registry {
    std::mutex mutex;
    // Of the running Application: made by its first event or by initialize().
    std::shared_ptr<Tracker> tracker;
    bool started = false;  // initialize() ran: events are sent
    std::string dataDir;   // of the running Application; empty while there is none
    std::string collectorUrl;
};

Registry& registry() {
    static Registry r;
    return r;
}

AnalyticsSettings settingsFor(const std::string& dataDir, const std::string& collectorUrl) {
    AnalyticsSettings settings = AnalyticsSettings::load(dataDir);
    if (!collectorUrl.empty()) settings.collectorUrl = collectorUrl;
    return settings;
}

// Ties the Tracker's life to the Application's.
class AnalyticsHost : public engine::Subsystem {
public:
    engine::SubsystemSlot slot() const override { return engine::SubsystemSlot::analytics; }
    AnalyticsHost() {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        r.dataDir = engine::Application::current().dataDir();
    }
    ~AnalyticsHost() override {
        std::shared_ptr<Tracker> ending;
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            ending = std::move(r.tracker);
            r.started = false;
            r.dataDir.clear();
        }
    }
};

// Every Application gets its host while it is built, so an event from any
// thread, however early, finds where to be kept.
[[maybe_unused]] const bool registered = [] {
    engine::Application::addStartupHook([](engine::Application& app) { app.subsystem<AnalyticsHost>(); });
    return true;
}();

// The tracker an event goes to. Before initialize() it is one that keeps
// its events in the queue, and they are sent once the SDK starts.
std::shared_ptr<Tracker> receiving(std::string_view what) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.tracker) return r.tracker;
    if (r.dataDir.empty()) {
        engine::Debug::logWarning("analytics: no running application; event dropped: " + std::string(what));
        return nullptr;
    }
    try {
        r.tracker = std::make_shared<Tracker>(settingsFor(r.dataDir, r.collectorUrl), false);
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string("analytics: cannot keep events: ") + e.what());
    }
    return r.tracker;
}

}  // namespace

void AnalyticsSdk::setCollectorUrl(std::string url) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.collectorUrl = std::move(url);
}

std::string AnalyticsSdk::collectorUrl() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.collectorUrl;
}

bool AnalyticsSdk::initialize() {
    if (!engine::Application::exists()) {
        engine::Debug::logWarning("analytics: no running application to initialise for");
        return false;
    }
    auto& app = engine::Application::current();
    app.subsystem<AnalyticsHost>();  // made at start-up; here for an Application without the hook
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.started) {
        engine::Debug::logDebug("analytics: already initialised");
        return true;
    }
    AnalyticsSettings settings = settingsFor(app.dataDir(), r.collectorUrl);
    try {
        if (r.tracker) r.tracker->start(std::move(settings));
        else r.tracker = std::make_shared<Tracker>(std::move(settings));
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string("analytics: cannot start: ") + e.what());
        return false;
    }
    r.started = true;
    return true;
}

bool AnalyticsSdk::isInitialized() { return tracker() != nullptr; }

std::shared_ptr<Tracker> AnalyticsSdk::tracker() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.started ? r.tracker : nullptr;
}

void AnalyticsSdk::addDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (auto t = receiving(eventId)) t->addDesignEvent(eventId, value);
}

void AnalyticsSdk::addProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2,
                                       std::string_view p3, std::optional<int> score) {
    if (auto t = receiving(std::string(toString(status)) + ":" + std::string(p1))) t->addProgressionEvent(status, p1, p2, p3, score);
}

void AnalyticsSdk::addAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
    if (auto t = receiving("ad " + std::string(toString(action)))) t->addAdEvent(action, type, sdkName, placement);
}

void AnalyticsSdk::endSession() {
    std::shared_ptr<Tracker> t;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        t = r.tracker;
    }
    if (t) t->endSession();
}

}  // namespace sdk::analytics
