#include "content/build_list.hpp"

#include "content/play/sandbox_play.hpp"

namespace content {

std::vector<engine::SceneEntry> buildList(const ContentOptions& options) {
    return {
        {"Splash", buildSplash},
        {"MainMenu", buildMainMenu},
        {"AdsDemo", [options](engine::Scene& s) { buildAdsDemo(s, options); }},
        {"Sandbox", [options](engine::Scene& s) { play::buildSandboxPlay(s, options.sandbox); }},
    };
}

}  // namespace content
