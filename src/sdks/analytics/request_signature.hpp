#pragma once
// Batches are signed so the collector can tell they come from a build that
// holds the game's secret; the secret itself never travels.
#include <string>
#include <string_view>

namespace sdk::analytics {

// Base64 of HMAC-SHA256(secret, body).
std::string signBody(std::string_view secret, std::string_view body);

}  // namespace sdk::analytics
