#pragma once
// A headless game whose "MainMenu" carries the ad manager, with the
// process-wide state (game state, the manager's statics, both ad SDKs and
// their config) put back to first-use values before and after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"
#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_testing.hpp"
#include "sdks/ads/overlay.hpp"
#include "support/test_game.hpp"

namespace adsgame {

struct ResetProcessState {
    ResetProcessState() { clear(); }
    ~ResetProcessState() { clear(); }
    static void clear() {
        GameConstants::resetToInitialValues();
        AdCalls::instance = nullptr;
        AdCalls::OnRewardCompleted = nullptr;
        sdk::ads::testing::resetAll();
    }
};

class AdsGame : public ::testing::Test {
protected:
    // Wiring of each manager object a "MainMenu" build creates.
    std::function<void(AdCalls&)> wire = [](AdCalls&) {};

    // Loads "MainMenu" under the given ads config and lets the manager start.
    void openMainMenu(const std::string& adsConfig = "{}") {
        sdk::ads::setAdsConfig(sdk::ads::parseAdsConfig(adsConfig));
        game.loadScene("MainMenu");
        game.frame();
        ASSERT_TRUE(AdCalls::instance);
    }
    // ... then starts the SDKs and waits until every first load has ended.
    void startAdverts(bool consent = true) {
        KorviAdHandler::initializeSDK(consent);
        game.advance(1.2f);
    }
    AdCalls& ads() { return *AdCalls::instance; }

    static std::vector<sdk::ads::Overlay> banners(sdk::ads::OverlayKind kind) {
        auto all = sdk::ads::visibleBanners();
        std::erase_if(all, [kind](const auto& o) { return o.kind != kind; });
        return all;
    }
    // Info lines since the test began that start with one of the prefixes.
    std::vector<std::string> lines(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : game.infoLines())
            for (const auto& p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }

    ResetProcessState reset_;  // first in, last out
    test::Game game{options()};

private:
    test::GameOptions options() {
        test::GameOptions o;
        o.buildList = {
            {"MainMenu", [this](engine::Scene& s) { wire(s.create("AdCalls").add<AdCalls>()); }},
            {"GamePlay", [](engine::Scene& s) { s.create("Pitch"); }},
        };
        return o;
    }
};

}  // namespace adsgame
