#pragma once
// Value types of the first ad network's SDK: requests, sizes, positions,
// errors, rewards and the network's published sample ad units.
#include <map>
#include <string>
#include <vector>

namespace sdk::ads::primary {

// Targeting of one load. The stand-in network serves the same adverts
// whatever it holds; it is kept on the advert for inspection.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

// Banner sizes in the UI's reference pixels; a smart banner spans the width.
struct AdSize {
    enum class Type { Standard, SmartBanner, MediumRectangle };
    Type type = Type::Standard;
    int width = 320;
    int height = 50;

    static AdSize banner() { return {Type::Standard, 320, 50}; }
    static AdSize smartBanner() { return {Type::SmartBanner, 1280, 50}; }
    static AdSize mediumRectangle() { return {Type::MediumRectangle, 300, 250}; }
    bool operator==(const AdSize&) const = default;
};

// Where a banner sits on the screen; the values are the network's own.
enum class AdPosition : int { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

enum class ErrorCode { Internal, InvalidRequest, NoFill, NotReady, AlreadyShowing };

struct AdError {
    ErrorCode code = ErrorCode::Internal;
    std::string message;
};

struct Reward {
    std::string type;
    int amount = 0;
};

// The network's published sample units: they always serve test adverts.
struct SampleUnits {
    static constexpr const char* interstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* banner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* rewarded = "ca-app-pub-3940256099942544/5224354917";
};

}  // namespace sdk::ads::primary
