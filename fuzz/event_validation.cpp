// Analytics event names and advert fields from the game: the checks agree
// with each other (an id is valid exactly when it is one to five valid parts),
// and whatever passes goes through the JSON the queue and the collector see
// (written as the tracker writes it: bytes that are not UTF-8 replaced);
// event ids, plain ASCII, come back exactly.
// fuzz-links: cf_sdks_analytics
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "check.hpp"
#include "sdks/analytics/event_validation.hpp"

namespace {

std::vector<std::string_view> splitParts(std::string_view id) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = id.find(':', from);
        parts.push_back(id.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
        if (colon == std::string_view::npos) return parts;
        from = colon + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace a = sdk::analytics;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parts = splitParts(text);
    bool allValid = parts.size() <= 5;
    for (auto p : parts) allValid = allValid && a::isValidEventPart(p);
    FUZZ_CHECK(a::isValidEventId(text) == allValid);
    const auto roundTrip = [](std::string_view field) {
        const nlohmann::json event = {{"field", std::string(field)}};
        const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return nlohmann::json::parse(line)["field"].get<std::string>();
    };
    if (a::isValidEventId(text)) FUZZ_CHECK(roundTrip(text) == text);
    if (a::isValidAdField(text)) FUZZ_CHECK(!roundTrip(text).empty());
    return 0;
}
