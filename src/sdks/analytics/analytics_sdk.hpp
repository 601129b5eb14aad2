#pragma once
// The analytics SDK as the game sees it: static calls for the running
// Application. initialize() starts one Tracker on the Application's data dir
// (keys and collector from AnalyticsSettings::load); it lives until the
// Application ends. Events before initialize() are kept in the same queue and
// sent once it starts, in this run or a later one: none is dropped. The add
// calls may come from any thread (an ad SDK's callback thread too).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdks/analytics/analytics_event.hpp"
#include "sdks/analytics/tracker.hpp"

namespace sdk::analytics {

class AnalyticsSdk {
public:
    // Process-wide collector address (the command line's --analytics-url);
    // wins over the settings file and the environment. "" takes it back.
    static void setCollectorUrl(std::string url);
    static std::string collectorUrl();

    // Main thread. Starts the SDK for the running Application; later calls
    // do nothing. Returns whether the SDK runs.
    static bool initialize();
    static bool isInitialized();
    // The started instance; null before initialize() and after the Application ends.
    static std::shared_ptr<Tracker> tracker();

    static void addDesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt);
    static void addProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2 = {},
                                    std::string_view p3 = {}, std::optional<int> score = std::nullopt);
    static void addAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);
    // End of the play period.
    static void endSession();
};

}  // namespace sdk::analytics
