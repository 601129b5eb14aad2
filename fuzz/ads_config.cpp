// The adverts config file (--ads-config): any text parses to a config or is
// refused with a ConfigError; nothing else escapes.
// fuzz-links: cf_sdks_ads
#include <cstdint>
#include <string>

#include "sdks/ads/ads_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)sdk::ads::parseAdsConfig(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const sdk::ads::ConfigError&) {
    }
    return 0;
}
