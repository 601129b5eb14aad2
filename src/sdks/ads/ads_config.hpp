#pragma once
// How the two stand-in ad networks behave: fill rates, latencies, forced
// failures, video lengths and the random seed. One process-wide config, read
// by both SDK layers each time they need a value, so a test or a user can
// make any advert path happen.
//
// JSON form (every key optional; times in seconds of real time, fill 0..1):
//   {
//     "seed": 1,                       random seed of fill decisions
//     "autoClose": 2.0,                full-screen adverts close themselves this
//                                      long after their video ends (absent:
//                                      they stay until the player closes them)
//     "primary": {                     the first network
//       "testMode": true,              serve test adverts whatever the game asks
//       "initLatency": 0.5,            until the initialisation callback
//       "initFail": false,             the callback reports a failed status
//       "initNever": false,            the callback never arrives
//       "fill": 1.0, "loadLatency": 0.5, "showFail": false, "videoSeconds": 5,
//                                      defaults for every ad kind below
//       "interstitial": {...}, "rewarded": {...}, "banner": {...}, "mrec": {...}
//                                      per kind: fill, loadLatency, showFail,
//                                      videoSeconds (full-screen kinds only)
//     },
//     "secondary": {                   the second network
//       "testMode": true, "initLatency": 0.5, "initFail": false, "initNever": false,
//       "fill": ..., "loadLatency": ..., "showFail": ..., "videoSeconds": ...,
//       "interstitial": {...}, "rewarded": {...},
//       "placements": {"Rewarded_Android": "rewarded", "MyInt": "interstitial"}
//                                      placement ids the network knows, with
//                                      their kind (added to the defaults)
//     }
//   }
// Unknown keys and out-of-range values are refused with a message naming them.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace sdk::ads {

struct AdKindConfig {
    double fill = 1.0;          // chance that a load is filled, 0..1
    double loadLatency = 0.5;   // seconds from load to loaded / failed
    bool showFail = false;      // every show fails
    double videoSeconds = 0;    // full-screen length before the reward / close; 0: none
};

struct NetworkConfig {
    bool testMode = true;       // every advert served is a test advert
    double initLatency = 0.5;   // seconds from initialise to its callback
    bool initFail = false;
    bool initNever = false;
    AdKindConfig interstitial;
    AdKindConfig rewarded = video(5);
    AdKindConfig banner;
    AdKindConfig mrec;

    static AdKindConfig video(double seconds) {
        AdKindConfig k;
        k.videoSeconds = seconds;
        return k;
    }
};

enum class PlacementKind { Interstitial, Rewarded };

struct AdsConfig {
    std::uint32_t seed = 1;
    std::optional<double> autoClose;
    NetworkConfig primary;
    NetworkConfig secondary = secondaryDefaults();
    // Placements of the second network; load and show of any other id fail.
    std::map<std::string, PlacementKind> placements{
        {"Interstitial_Android", PlacementKind::Interstitial},
        {"Rewarded_Android", PlacementKind::Rewarded},
    };

    // The second network's interstitials are videos too.
    static NetworkConfig secondaryDefaults() {
        NetworkConfig n;
        n.interstitial = NetworkConfig::video(5);
        return n;
    }
};

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the JSON form above over the defaults; throws ConfigError.
AdsConfig parseAdsConfig(const std::string& json);

// The config in effect. Setting it reseeds the fill decisions.
const AdsConfig& adsConfig();
void setAdsConfig(const AdsConfig& config);

// Reads and applies a config file (the --ads-config option); throws
// ConfigError naming the file and the fault, leaving the config unchanged.
void loadAdsConfigFile(const std::string& path);

}  // namespace sdk::ads
