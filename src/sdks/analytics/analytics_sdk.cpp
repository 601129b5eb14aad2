#include "sdks/analytics/analytics_sdk.hpp"

#include <mutex>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/subsystem.hpp"

namespace sdk::analytics {
namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<Tracker> tracker;  // of the running Application
    std::string collectorUrl;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Ties the Tracker's life to the Application's.
class AnalyticsHost : public engine::Subsystem {
public:
    engine::SubsystemSlot slot() const override { return engine::SubsystemSlot::analytics; }
    std::shared_ptr<Tracker> tracker;

    ~AnalyticsHost() override {
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            if (r.tracker == tracker) r.tracker.reset();
        }
        tracker.reset();
    }
};

std::shared_ptr<Tracker> running(std::string_view what) {
    if (auto t = AnalyticsSdk::tracker()) return t;
    engine::Debug::logWarning("analytics: not initialised; event dropped: " + std::string(what));
    return nullptr;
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
    auto& host = app.subsystem<AnalyticsHost>();
    if (host.tracker) {
        engine::Debug::logDebug("analytics: already initialised");
        return true;
    }
    AnalyticsSettings settings = AnalyticsSettings::load(app.dataDir());
    if (std::string url = collectorUrl(); !url.empty()) settings.collectorUrl = std::move(url);
    try {
        host.tracker = std::make_shared<Tracker>(std::move(settings));
    } catch (const std::exception& e) {
        engine::Debug::logError(std::string("analytics: cannot start: ") + e.what());
        return false;
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.tracker = host.tracker;
    return true;
}

bool AnalyticsSdk::isInitialized() { return tracker() != nullptr; }

std::shared_ptr<Tracker> AnalyticsSdk::tracker() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.tracker;
}

void AnalyticsSdk::addDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (auto t = running(eventId)) t->addDesignEvent(eventId, value);
}

void AnalyticsSdk::addProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2,
                                       std::string_view p3, std::optional<int> score) {
    if (auto t = running(std::string(toString(status)) + ":" + std::string(p1))) t->addProgressionEvent(status, p1, p2, p3, score);
}

void AnalyticsSdk::addAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
    if (auto t = running("ad " + std::string(toString(action)))) t->addAdEvent(action, type, sdkName, placement);
}

void AnalyticsSdk::endSession() {
    if (auto t = tracker()) t->endSession();
}

}  // namespace sdk::analytics
