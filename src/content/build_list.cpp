#include "content/build_list.hpp"

namespace content {

std::vector<engine::SceneEntry> buildList(const ContentOptions& options) {
    return {
        {"Splash", buildSplash},
        {"MainMenu", buildMainMenu},
        {"AdsDemo", [options](engine::Scene& s) { buildAdsDemo(s, options); }},
    };
}

}  // namespace content
