/*
 * Turns JSON text into an AdsConfig and keeps the one in effect for the process. Parsing starts
 * from a default AdsConfig and overwrites only what the text names, checking a section's keys
 * before its values. The first fault throws ConfigError with the dotted path of the setting, and
 * the half-filled copy is dropped. The shared config is written only by setAdsConfig, so a file
 * that fails to parse changes neither it nor the fill generator.
 */
#include "sdks/ads/ads_config.hpp"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "sdks/ads/ads_runtime.hpp"

namespace sdk::ads {
namespace {

using nlohmann::json;

// Built on first use, so a caller running during static initialisation still finds a constructed
// config.
AdsConfig& current() {
    static AdsConfig c;
    return c;
}

void requireObject(const json& j, const std::string& where) {
    if (!j.is_object()) throw ConfigError(where + " must be an object");
}

// Needs j to be an object already: items() on an array would yield indexes as keys, so callers run
// requireObject first.
void onlyKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw ConfigError("unknown key \"" + key + "\" in " + where);
    }
}

// Both bounds are allowed. A fill of 1.5 under "primary" fails with "primary.fill must be between
// 0.0 and 1.0".
double number(const json& j, const std::string& where, double lo, double hi) {
    if (!j.is_number()) throw ConfigError(where + " must be a number");
    const double v = j.get<double>();
    // Negating the whole range test also refuses NaN, which fails both comparisons.
    if (!(v >= lo && v <= hi))
        throw ConfigError(where + " must be between " + json(lo).dump() + " and " + json(hi).dump());
    return v;
}

bool flag(const json& j, const std::string& where) {
    if (!j.is_boolean()) throw ConfigError(where + " must be true or false");
    return j.get<bool>();
}

constexpr double kMaxSeconds = 3600;

// The kind keys, read from j over k. Used for the network-wide defaults and
// again for each kind's own section.
void readKind(const json& j, const std::string& where, AdKindConfig& k, bool withVideo) {
    // The contains() guard is required: operator[] on a const json must not be given an absent
    // key. An absent key leaves k as it was.
    if (j.contains("fill")) k.fill = number(j["fill"], where + ".fill", 0, 1);
    if (j.contains("loadLatency")) k.loadLatency = number(j["loadLatency"], where + ".loadLatency", 0, kMaxSeconds);
    if (j.contains("showFail")) k.showFail = flag(j["showFail"], where + ".showFail");
    if (withVideo && j.contains("videoSeconds"))
        k.videoSeconds = number(j["videoSeconds"], where + ".videoSeconds", 0, kMaxSeconds);
}

void readNetwork(const json& j, const std::string& where, NetworkConfig& n, AdsConfig& all, bool primary) {
    requireObject(j, where);
    if (primary)
        onlyKeys(j, where, {"testMode", "initLatency", "initFail", "initNever", "fill", "loadLatency", "showFail",
                            "videoSeconds", "interstitial", "rewarded", "banner", "mrec"});
    else
        onlyKeys(j, where, {"testMode", "initLatency", "initFail", "initNever", "fill", "loadLatency", "showFail",
                            "videoSeconds", "interstitial", "rewarded", "placements"});
    if (j.contains("testMode")) n.testMode = flag(j["testMode"], where + ".testMode");
    if (j.contains("initLatency")) n.initLatency = number(j["initLatency"], where + ".initLatency", 0, kMaxSeconds);
    if (j.contains("initFail")) n.initFail = flag(j["initFail"], where + ".initFail");
    if (j.contains("initNever")) n.initNever = flag(j["initNever"], where + ".initNever");

    // config points into n, so readKind writes straight into the result; video decides whether
    // videoSeconds is read and whether the kind's own section may hold it.
    struct Kind {
        const char* name;
        AdKindConfig* config;
        bool video;
    };
    std::vector<Kind> kinds{{"interstitial", &n.interstitial, true}, {"rewarded", &n.rewarded, true}};
    if (primary) {
        kinds.push_back({"banner", &n.banner, false});
        kinds.push_back({"mrec", &n.mrec, false});
    }
    // Network-wide values must go in first, so that a kind's own section can override them. With
    // "fill": 0.2 and "rewarded": {"fill": 1}, rewarded ends at 1 and the other kinds at 0.2.
    for (auto& k : kinds) readKind(j, where, *k.config, k.video);
    for (auto& k : kinds) {
        if (!j.contains(k.name)) continue;
        const std::string w = where + "." + k.name;
        const json& section = j[k.name];
        requireObject(section, w);
        if (k.video)
            onlyKeys(section, w, {"fill", "loadLatency", "showFail", "videoSeconds"});
        else
            onlyKeys(section, w, {"fill", "loadLatency", "showFail"});
        readKind(section, w, *k.config, k.video);
    }

    if (!primary && j.contains("placements")) {
        const json& p = j["placements"];
        requireObject(p, where + ".placements");
        for (const auto& [id, kind] : p.items()) {
            const std::string w = where + ".placements." + id;
            if (id.empty()) throw ConfigError(where + ".placements: a placement id is empty");
            // Assignment replaces the kind of a default id or adds a new id; the defaults not
            // named here remain. A value that is not a string matches neither name and ends in the
            // throw.
            if (kind == "interstitial")
                all.placements[id] = PlacementKind::Interstitial;
            else if (kind == "rewarded")
                all.placements[id] = PlacementKind::Rewarded;
            else
                throw ConfigError(w + " must be \"interstitial\" or \"rewarded\"");
        }
    }
}

}  // namespace

AdsConfig parseAdsConfig(const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number out of range
        throw ConfigError(std::string("not valid JSON: ") + e.what());
    }
    requireObject(j, "the ads config");
    onlyKeys(j, "the ads config", {"seed", "autoClose", "primary", "secondary"});
    AdsConfig c;
    if (j.contains("seed")) {
        // The type test comes first because get() on a string would throw a json exception instead
        // of ConfigError. 1.0 is refused as a float, and 18446744073709551615 converts to -1, so
        // the negative test catches it.
        if (!j["seed"].is_number_integer() || j["seed"].get<long long>() < 0 ||
            j["seed"].get<long long>() > 0xffffffffLL)
            throw ConfigError("seed must be a whole number from 0 to 4294967295");
        c.seed = std::uint32_t(j["seed"].get<long long>());
    }
    if (j.contains("autoClose")) c.autoClose = number(j["autoClose"], "autoClose", 0, kMaxSeconds);
    // c is passed twice: its network section to fill, and the whole config, which receives the
    // placements.
    if (j.contains("primary")) readNetwork(j["primary"], "primary", c.primary, c, true);
    if (j.contains("secondary")) readNetwork(j["secondary"], "secondary", c.secondary, c, false);
    return c;
}

const AdsConfig& adsConfig() { return current(); }

void setAdsConfig(const AdsConfig& config) {
    current() = config;
    // Runs even when the seed is unchanged, so applying the same config again restarts the fill
    // sequence.
    detail::reseed(config.seed);
}

void loadAdsConfigFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("cannot read the ads config " + path);
    // A config is a few hundred bytes; anything far larger is not one.
    constexpr std::streamoff kMaxBytes = 1 << 20;
    in.seekg(0, std::ios::end);
    // Checked before reading, so an oversized file is never copied into memory; exactly 1048576
    // bytes still passes.
    if (in.tellg() > kMaxBytes) throw ConfigError("the ads config " + path + " is too large");
    // Back to the start after measuring, or the read below would find nothing.
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // The parse finishes before setAdsConfig is entered, so a throw leaves the old config in
        // place. An empty file fails here as invalid JSON.
        setAdsConfig(parseAdsConfig(text.str()));
    } catch (const ConfigError& e) {
        throw ConfigError(path + ": " + e.what());
    }
}

}  // namespace sdk::ads
