#pragma once
// Small helpers shared by the analytics SDK tests.
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "sdks/analytics/analytics_settings.hpp"

namespace test {

// Settings on dir with short intervals, so retries happen within a test.
inline sdk::analytics::AnalyticsSettings fastSettings(const std::string& dir, const std::string& url = "") {
    sdk::analytics::AnalyticsSettings s;
    s.dataDir = dir;
    s.collectorUrl = url;
    s.sendIntervalSeconds = 0.02;
    s.retryMinSeconds = 0.02;
    s.retryMaxSeconds = 0.1;
    return s;
}

// The objects of a JSON-lines file, in order.
inline std::vector<nlohmann::json> readJsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace test
