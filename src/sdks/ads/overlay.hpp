#pragma once
// What the ad SDKs have on screen, in the UI's 1280x720 reference pixels
// (origin top-left, y down). The overlay view draws this; headless runs and
// tests read it and close or skip adverts through sdk::ads::testing.
#include <optional>
#include <string>
#include <vector>

namespace sdk::ads {

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

enum class Network { Primary, Secondary };
enum class OverlayKind { Banner, MediumRectangle, Interstitial, RewardedVideo };

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect&) const = default;
};

struct Overlay {
    OverlayKind kind = OverlayKind::Banner;
    Network network = Network::Primary;
    std::string unitId;        // ad unit (first network) or placement (second network)
    Rect rect;
    bool testAd = false;       // drawn with the "Test Ad" label
    bool personalised = true;  // false: the player gave no consent (second network)
    // Full-screen adverts only.
    float videoLength = 0;     // seconds of video in all; 0: none
    float countdown = 0;       // seconds of video left; 0 when there is none or it is over
    bool finished = false;     // the video has run to its end
    bool canSkip = false;      // a skip button is offered
    bool canClose = false;     // a close button is offered
    Rect button;               // the skip or close button
};

// Bottom to top: banners, the medium rectangle, then the full-screen advert.
std::vector<Overlay> overlays();
std::optional<Overlay> fullScreenOverlay();
bool anyFullScreen();
// Visible banner strips and rectangles of the first network.
std::vector<Overlay> visibleBanners();

// The player's input on the full-screen advert (the overlay view's buttons
// call these). Each returns whether it did anything.
bool pressClose();
bool pressSkip();
bool clickAdvert();

}  // namespace sdk::ads
