/*
 * Builds the last choice before a match: three weather cards, a badge with the chosen car, a Play
 * button and a loading overlay. The cards and buttons only call the controller, through a handle
 * copied into each callback. The badge is filled with a picture and a name for every player car,
 * in car order, and two scripts receive those lists. The overlay is wired last: its progress text
 * asks the controller for the running load, and the controller gets the overlay's root.
 */
#include <string>

#include "content/cars/player_cars.hpp"
#include "content/menus/load_progress_text.hpp"
#include "content/menus/menu_kit.hpp"
#include "content/menus/selection_art.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/coin_format.hpp"
#include "game/menus/load_image.hpp"
#include "game/menus/load_player.hpp"
#include "game/menus/radial_loading_bar.hpp"
#include "game/menus/weather_selection.hpp"
#include "game/state/game_constants.hpp"

namespace content::menus {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

void buildWeatherSelection(engine::Scene& scene) {
    addPersistentObjects(scene);
    GameObject& canvas = menuCanvas(scene);
    auto& controller = scene.create("WeatherSelection").add<WeatherSelection>();
    controller.btnSound = clickSound(scene);
    // Copied into each callback below, which runs long after this function and its local reference
    // are gone.
    engine::Ref<WeatherSelection> ws = controller;

    titleBar(canvas, "SELECT WEATHER");
    pressedByBackKey(backButton(canvas, [ws] { ws->toCharacterSelection(); }));
    // A player with no stored balance gets the fallback of 0.
    coinBalance(canvas).text = ::menus::formatCoins(engine::PlayerPrefs::getInt(GameConstants::currency, 0));

    // The environment cards: each starts the match in the arena chosen before.
    struct Choice {
        const char* name;
        const char* caption;
        const char* subtitle;
        Weather weather;
        Color face;
    };
    // Order matters: a card's place in this table, plus one, is the number given to selectLevel,
    // so moving a row changes what its card selects.
    const Choice choices[] = {{"Weather 1", "SUNNY DAY", "Clear skies", Weather::Day, look::blue},
                              {"Weather 2", "SUNSET", "Golden light", Weather::Sunset, look::orange},
                              {"Weather 3", "NIGHT", "Under the floodlights", Weather::Night, look::purple}};
    constexpr float kCard = 340, kGap = 38;
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        // Centres the row on the canvas: the middle card is at 0 and its neighbours at -378 and
        // 378. Cards are 340 wide, so the left one ends at -208 and the middle one starts at -170,
        // which leaves the gap of 38.
        const float x = (float(i) - 1) * (kCard + kGap);
        const int num = i + 1;
        // The callback captures the number and not the table row, because the table is a local
        // that dies when the build returns.
        cardButton(canvas, c.name, c.caption, at({0.5f, 0}, {x, 140}, {kCard, 330}), [ws, num] { ws->selectLevel(num); },
                   {.face = c.face, .picture = weatherSprite(c.weather), .subtitle = c.subtitle});
    }

    // The chosen car: its side view (LoadImage) and its name (LoadPlayer).
    engine::Image& badge = gameplay::plate(canvas, "YourCar", at({0, 1}, {28, -24}, {470, 130}), look::card);
    GameObject& b = badge.gameObject();
    // Car 1 is the picture the badge is built with; the same image is then given to LoadImage
    // together with the full list of side views.
    auto& picture = gameplay::picture(b, "CarPicture", at({0, 0.5f}, {12, 0}, {200, 100}), carSideSprite(1));
    auto& icon = b.add<LoadImage>();
    icon.playerImage = picture;
    // Cars count from 1 and the list from 0, so car n is at index n - 1. The name list below keeps
    // the same order.
    for (int n = 1; n <= cars::kPlayerCarCount; ++n) icon.playerIcon.push_back(carSideSprite(n));
    gameplay::label(b, "Caption", at({0, 0}, {224, 22}, {230, 30}), 20, "YOUR CAR", Color(1, 1, 1, 0.7f),
                    engine::TextAnchor::MiddleLeft);
    auto& names = scene.create("CarNames").add<LoadPlayer>();
    for (int n = 1; n <= cars::kPlayerCarCount; ++n) {
        engine::Text& t = gameplay::label(b, "CarName " + std::to_string(n), at({0, 0}, {224, 56}, {236, 50}), 30,
                                          cars::playerCarName(n), look::gold, engine::TextAnchor::MiddleLeft);
        // The names share one rectangle and would print over each other, so each starts hidden.
        t.gameObject().setActive(false);
        names.objectToLoad.push_back(t.gameObject());
    }

    focusFirst(pillButton(canvas, "Play", "PLAY", at({1, 1}, {-28, -30}, {340, 110}), [ws] { ws->LoadScreen(); },
                          look::go, play::iconSprite(art::Icon::Kick), 46));

    LoadingOverlay loading = loadingOverlay(canvas);
    loading.root.add<RadialLoadingBar>().loadingBar = loading.ring.gameObject().transform();
    auto& progress = loading.root.add<LoadProgressText>();
    progress.text = loading.progress;
    // Looks up the operation at each call instead of copying it here, so a load started after the
    // scene is built is still found. Once the controller is gone it yields null.
    progress.operation = [ws]() -> std::shared_ptr<engine::AsyncOperation> { return ws ? ws->async : nullptr; };
    controller.loading = loading.root;
}

}  // namespace content::menus
