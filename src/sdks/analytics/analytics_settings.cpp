/*
 * Settings are built in layers, each written over the one before: member defaults, then a JSON
 * file in the data directory, then environment variables. The read helpers leave their target
 * untouched when a key is missing or its value unusable, so one bad entry does not disturb the
 * others.
 */
#include "sdks/analytics/analytics_settings.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/debug.hpp"

namespace sdk::analytics {
namespace {

using nlohmann::json;

void readString(const json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (j[key].is_string()) out = j[key].get<std::string>();
    else engine::Debug::logWarning(std::string("analytics: setting ") + key + " is not a string; ignored");
}

void readPositive(const json& j, const char* key, double& out) {
    if (!j.contains(key)) return;
    if (j[key].is_number() && j[key].get<double>() > 0) out = j[key].get<double>();
    else engine::Debug::logWarning(std::string("analytics: setting ") + key + " must be a positive number; ignored");
}

// With max 500, the value 500 is taken, while 0, 501 and 2.0 are refused; 2.0 counts as a float,
// not an integer. The lower bound is tested before the cast to unsigned, which would turn -1 into
// a huge number.
void readCount(const json& j, const char* key, std::size_t& out, std::size_t max) {
    if (!j.contains(key)) return;
    if (j[key].is_number_integer() && j[key].get<long long>() >= 1 &&
        static_cast<unsigned long long>(j[key].get<long long>()) <= max)
        out = j[key].get<std::size_t>();
    else
        engine::Debug::logWarning(std::string("analytics: setting ") + key + " must be a whole number from 1 to " +
                                  std::to_string(max) + "; ignored");
}

// A variable that is set but empty counts as unset, so it cannot blank out a value from the file.
void fromEnv(const char* name, std::string& out) {
    if (const char* v = std::getenv(name); v && *v) out = v;
}

}  // namespace

AnalyticsSettings AnalyticsSettings::load(const std::string& dataDir) {
    AnalyticsSettings s;
    s.dataDir = dataDir;
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    if (std::ifstream in(path); in) {
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object and so ends in the warning below. A file that cannot be opened is passed over
        // without a message.
        json j = json::parse(in, nullptr, false);
        if (j.is_object()) {
            readString(j, "gameKey", s.gameKey);
            readString(j, "secretKey", s.secretKey);
            readString(j, "collectorUrl", s.collectorUrl);
            readPositive(j, "sendIntervalSeconds", s.sendIntervalSeconds);
            readPositive(j, "retryMinSeconds", s.retryMinSeconds);
            readPositive(j, "retryMaxSeconds", s.retryMaxSeconds);
            readCount(j, "batchSize", s.batchSize, 500);
            readCount(j, "maxQueuedEvents", s.maxQueuedEvents, 10'000'000);
        } else {
            engine::Debug::logWarning(std::string("analytics: ") + kFileName + " is not a JSON object; ignored");
        }
    }
    fromEnv("CF_ANALYTICS_GAME_KEY", s.gameKey);
    fromEnv("CF_ANALYTICS_SECRET_KEY", s.secretKey);
    fromEnv("CF_ANALYTICS_URL", s.collectorUrl);
    return s;
}

}  // namespace sdk::analytics
