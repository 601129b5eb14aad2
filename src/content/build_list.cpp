#include "content/build_list.hpp"

namespace content {

std::vector<engine::SceneEntry> buildList() {
    return {
        {"Splash", buildSplash},
        {"MainMenu", buildMainMenu},
    };
}

}  // namespace content
