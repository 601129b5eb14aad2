#pragma once
// Configuration of the analytics SDK. Keys never live in the source: they come
// from the settings file in the data dir or from the environment, and are
// never logged.
#include <cstddef>
#include <string>

namespace sdk::analytics {

struct AnalyticsSettings {
    std::string dataDir;       // holds the queue "analytics.db" and the log "analytics.jsonl"
    std::string gameKey;       // sent with each batch as X-Game-Key
    std::string secretKey;     // signs each batch (Authorization header); never sent itself
    std::string collectorUrl;  // http(s) address batches are POSTed to; empty: events stay local
    double sendIntervalSeconds = 5;   // between batches while the queue is drained
    double retryMinSeconds = 2;       // first back-off after a failed send, doubled per failure
    double retryMaxSeconds = 300;     // back-off ceiling
    std::size_t batchSize = 500;      // events per POST, 1 to 500
    std::size_t maxQueuedEvents = 100'000;  // beyond this the oldest are dropped

    static constexpr const char* kFileName = "analytics_settings.json";

    // Defaults, then the file kFileName in dataDir (a JSON object with the
    // field names above), then the environment: CF_ANALYTICS_GAME_KEY,
    // CF_ANALYTICS_SECRET_KEY, CF_ANALYTICS_URL. Bad values are logged and
    // left at their defaults.
    static AnalyticsSettings load(const std::string& dataDir);
};

}  // namespace sdk::analytics
