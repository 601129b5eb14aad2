/*
 * Lays out the main menu on one canvas and wires its buttons to scene loads, quitting and the
 * match choices. The pickers write straight into GameConstants, so PLAY passes no arguments: the
 * choices are already in shared state when GamePlay is loaded. Those values are clamped before the
 * pickers are built, because a picker shows and steps from whatever it finds. A second, separate
 * builder makes a scene with a single MenuToCome object.
 */
#include <string>

#include "content/arenas/arenas.hpp"
#include "content/build_list.hpp"
#include "content/cars/player_cars.hpp"
#include "content/ui/save_notice.hpp"
#include "content/ui/ui_kit.hpp"
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/menu_to_come.hpp"
#include "game/state/game_constants.hpp"

namespace content {
namespace {

using engine::ui::RectSpec;

RectSpec centred(float y, float w, float h) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, {w, h}}; }
// Here x runs from the canvas's centre line to the rectangle's own centre. A 64-wide button at
// -260 spans -292 to -228, just clear of a 420-wide centred label whose edge is at -210.
RectSpec at(float x, float y, float w, float h) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, y}, {w, h}}; }

const char* modeName(int mode) { return mode == 1 ? "Penalty" : mode == 2 ? "Quick" : "Tournament"; }

// One row of the match picker: "<caption>: <value>" with - and + beside it.
void picker(engine::GameObject& canvas, const std::string& caption, float y, int* value, int lowest, int highest,
            std::function<std::string(int)> name) {
    engine::Text& shown = ui::label(canvas, caption, "", centred(y, 420, 56), 28).text;
    engine::Ref<engine::Text> text = shown;
    // Everything is captured by value because the button handlers keep copies of this after picker
    // returns. The int behind value must outlive the buttons, which holds for the static settings
    // passed in below.
    auto refresh = [text, caption, value, name] {
        if (text) text->text = caption + ": " + name(*value);
    };
    // The label was created empty, so this first call gives it its text.
    refresh();
    // Makes one click handler per direction, wrapping at both ends: with a range of 1 to 10,
    // stepping up from 10 gives 11 and so 1, and stepping down from 1 gives 0 and so 10.
    auto step = [=](int by) {
        return [=] {
            *value = *value + by < lowest ? highest : *value + by > highest ? lowest : *value + by;
            refresh();
        };
    };
    ui::button(canvas, caption + " -", "<", at(-260, y, 64, 56), step(-1), ui::colors::buttonAlt, 28);
    ui::button(canvas, caption + " +", ">", at(260, y, 64, 56), step(+1), ui::colors::buttonAlt, 28);
}

}  // namespace

// Until the real menus exist: the game's title, a match picker (mode,
// level, arena, car) and the advert demo.
void buildMainMenu(engine::Scene& scene) {
    // Time scale belongs to the engine and not to a scene, so a pause or slow motion set elsewhere
    // would otherwise carry over into the menu.
    engine::Time::setTimeScale(1);
    auto& cam = scene.create("Main Camera").add<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SolidColor;
    cam.backgroundColor = engine::Color::hex(0x0E3B1E);

    auto& canvas = engine::ui::createCanvas(scene, "Canvas");
    ui::panel(canvas, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, engine::Color::hex(0x0B2A17, 0.6f));
    ui::label(canvas, "Title", "CAR FOOTBALL", centred(40, 900, 100), 80, engine::TextAnchor::MiddleCenter,
              ui::colors::accent);

    using GC = GameConstants;
    // The game state holds the choices, as the menus will.
    GC::activeMode = std::clamp(GC::activeMode, 1, 3);
    GC::activeLevel = std::clamp(GC::activeLevel, 1, 10);
    // The bounds repeat those given to the pickers below, so change both together. std::clamp
    // needs its low bound no higher than its high one, so envCount() must be at least 1.
    GC::activeEnv = std::clamp(GC::activeEnv, 1, arenas::envCount());
    GC::activeCharacter = std::clamp(GC::activeCharacter, 1, 5);
    // Rows are 56 high and start 66 apart, from 160 to 358, which leaves a gap of 10 between them;
    // the last ends at 414, above PLAY at 436.
    picker(canvas, "Mode", 160, &GC::activeMode, 1, 3, [](int m) { return std::string(modeName(m)); });
    picker(canvas, "Level", 226, &GC::activeLevel, 1, 10, [](int l) { return std::to_string(l); });
    picker(canvas, "Arena", 292, &GC::activeEnv, 1, arenas::envCount(),
           [](int a) { return std::string(arenas::envName(a)); });
    picker(canvas, "Car", 358, &GC::activeCharacter, 1, 5, [](int c) { return std::string(cars::playerCarName(c)); });
    ui::button(canvas, "Play", "PLAY", centred(436, 360, 76), [] { engine::SceneManager::loadScene("GamePlay"); },
               ui::colors::button, 34);

    // The football sandbox stays a developer's test bed (--sandbox): players
    // play the match, with its rules.
    ui::button(canvas, "Adverts demo", "Adverts demo", at(0, 540, 240, 56),
               [] { engine::SceneManager::loadScene("AdsDemo"); }, ui::colors::buttonAlt, 20);
    ui::button(canvas, "Quit", "Quit", centred(620, 200, 56), [] { engine::Application::quit(); },
               engine::Color::hex(0x8E2424), 20);
    ui::addSaveNotice(canvas, engine::PlayerPrefs::savingDisabledReason());
}

void buildMenuToCome(engine::Scene& scene) { scene.create("MenuToCome").add<MenuToCome>(); }

}  // namespace content
