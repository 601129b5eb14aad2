/*
 * Pairs each scene name with the function that fills that scene, so a scene's content is made when
 * its builder runs, not when the list is built. Builders that need settings are lambdas holding
 * their own copy of the options; the rest are plain functions.
 */
#include "content/build_list.hpp"

#include <memory>

#include "content/match/match_scene.hpp"
#include "content/menus/menu_scenes.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/play/sandbox_play.hpp"
#include "content/showcase/showcase_scene.hpp"

namespace content {
namespace {
// Takes the options by value, so each sandbox entry changes its own copy and the shared settings
// keep their format.
play::PlayOptions withFormat(play::PlayOptions o, const char* format) {
    o.format = format;
    return o;
}
}  // namespace

std::vector<engine::SceneEntry> buildList(const ContentOptions& options) {
    // The command line's choice of level holds for the first match; after
    // that the game state's (raised by wins) decides, as in the game.
    auto firstMatch = std::make_shared<bool>(true);
    // The splash loads the next scene by position, so new entries belong after the first two.
    return {
        {"Splash", buildSplash},
        {"MainMenu", [options](engine::Scene& s) { menus::buildMainMenu(s, options); }},
        {"AdsDemo", [options](engine::Scene& s) { buildAdsDemo(s, options); }},
        {"GamePlay",
         [options, firstMatch](engine::Scene& s) {
             GamePlayOptions g = options.gamePlay;
             // With testMode set, the first GamePlay build gets true && true, later ones true &&
             // false. Lambda copies share the flag through the pointer.
             g.testMode = g.testMode && *firstMatch;
             *firstMatch = false;
             buildGamePlay(s, g);
         }},
        {"ModeSelection", menus::buildModeSelection},
        {"ArenaSelection", menus::buildArenaSelection},
        {"LevelSelection", menus::buildLevelSelection},
        {"CharacterSelection", menus::buildCharacterSelection},
        {"WeatherSelection", menus::buildWeatherSelection},
        {"VehicleSelection", menus::buildVehicleSelection},
        {"Sandbox", [options](engine::Scene& s) { play::buildSandboxPlay(s, options.sandbox); }},
        {"Sandbox1v1", [options](engine::Scene& s) { play::buildSandboxPlay(s, withFormat(options.sandbox, "1v1")); }},
        {"Sandbox2v2", [options](engine::Scene& s) { play::buildSandboxPlay(s, withFormat(options.sandbox, "2v2")); }},
        {"Sandbox3v3", [options](engine::Scene& s) { play::buildSandboxPlay(s, withFormat(options.sandbox, "3v3")); }},
        {"Showcase", buildShowcase},
    };
}

}  // namespace content
