/*
 * Builds the level selection scene and supplies helpers that the main menu also uses. The active
 * mode is read once, when the scene is built, and decides the colours, the texts and which tile
 * the keys start on. Taps go to the LevelSelection script, which is handed the lock markers, the
 * locked notice and the loading overlay as they are made. While a level loads, the overlay's text
 * follows the load through the script's `async`. Objects are created from back to front, so the
 * panels come after the tiles they cover.
 */
#include <algorithm>
#include <string>

#include "content/build_list.hpp"
#include "content/menus/load_progress_text.hpp"
#include "content/menus/menu_kit.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/coin_format.hpp"
#include "game/menus/level_selection.hpp"
#include "game/menus/radial_loading_bar.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/state/game_constants.hpp"

namespace content::menus {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

struct ModeLook {
    const char* name;
    const char* rule;
    Color face;
};

// A mode outside 1 to 3 gets the grey look with a hint to go back, so the scene still builds when
// no mode was chosen.
ModeLook modeLook(int mode) {
    switch (mode) {
        case 1: return {"PENALTY MODE", "One shot at each task: score, or defend, in time", look::orange};
        case 2: return {"QUICK MODE", "First to the goal target wins", look::blue};
        case 3: return {"TOURNAMENT MODE", "Two halves: the score decides", look::purple};
        default: return {"NO MODE CHOSEN", "Go back and pick a mode", look::grey};
    }
}

// Blends towards black by the share `by`, then puts the colour's own alpha back. With 0.2, a
// channel of 0.5 becomes 0.4.
Color darker(Color c, float by) { return Color::lerp(c, Color::black(), by).withAlpha(c.a); }

// One level tile: the number on the mode's colour, and its lock marker
// ("Lock <n>") over it. The marker takes no touches, so a tap on a locked
// level still reaches the level's button (which shows the notice).
GameObject& levelTile(GameObject& grid, int n, const ModeLook& mode, const engine::ui::RectSpec& layout,
                      std::function<void()> action) {
    // The button's own text stays empty because the number and caption are separate labels.
    GameObject& tile = gameplay::button(grid, "Level " + std::to_string(n), "", layout, std::move(action),
                                        {.face = mode.face});
    gameplay::label(tile, "Number", fill(), 76, std::to_string(n));
    gameplay::label(tile, "Caption", at({0.5f, 1}, {0, -8}, {140, 30}), 20, "LEVEL", Color(1, 1, 1, 0.85f));
    // Added after the labels and fully opaque, so a locked tile shows the padlock instead of its
    // number.
    engine::Image& lock = gameplay::plate(tile, "Lock " + std::to_string(n), fill(), Color(0.04f, 0.06f, 0.14f, 1));
    gameplay::picture(lock.gameObject(), "Padlock", at({0.5f, 0.5f}, {0, -2}, {84, 84}),
                      play::iconSprite(art::Icon::Lock), look::gold);
    // The marker is returned, not the tile; a caller that needs the tile goes through the marker's
    // parent.
    return lock.gameObject();
}

}  // namespace

void addPersistentObjects(engine::Scene& scene) {
    buildMusicObject(scene);
    scene.create("AdCalls").add<AdCalls>();
}

// The object must carry a Button, since the pointer is used unchecked. It returns the same object,
// so the call can wrap the one that creates the button.
GameObject& pressedByBackKey(GameObject& button) {
    button.get<engine::Button>()->pressedByBackKey = true;
    return button;
}

// There is one first selection per event system, so a later call replaces an earlier one.
void focusFirst(GameObject& button) { engine::EventSystem::current().firstSelected = button; }

void buildLevelSelection(engine::Scene& scene) {
    addPersistentObjects(scene);
    GameObject& canvas = menuCanvas(scene);
    auto& controller = scene.create("LevelSelection").add<LevelSelection>();
    controller.btnSound = clickSound(scene);
    // The callbacks below run long after this function has returned, so they copy this Ref instead
    // of capturing the local reference.
    engine::Ref<LevelSelection> ls = controller;

    titleBar(canvas, "SELECT LEVEL");
    pressedByBackKey(backButton(canvas, [ls] { ls->toArenaSelection(); }));
    // Nothing here changes the balance: it is shown as the scene opens.
    coinBalance(canvas).text = ::menus::formatCoins(engine::PlayerPrefs::getInt(GameConstants::currency, 0));

    const ModeLook mode = modeLook(GameConstants::activeMode);
    engine::Image& chip = gameplay::plate(canvas, "Mode", at({0.5f, 0}, {0, 122}, {620, 74}), darker(mode.face, 0.2f));
    gameplay::label(chip.gameObject(), "ModeName", at({0.5f, 0}, {0, 4}, {600, 42}), 34, mode.name);
    gameplay::label(chip.gameObject(), "ModeRule", at({0.5f, 1}, {0, -6}, {600, 26}), 19, mode.rule,
                    Color(1, 1, 1, 0.8f));

    // Ten tiles in two rows of five.
    GameObject& grid = ui::createRect(canvas, "Levels", at({0.5f, 0}, {0, 222}, {930, 360}));
    // Five tiles and four gaps fill the grid's width exactly: 5 * 158 + 4 * 35 = 930. A change to
    // either number needs a new grid width.
    constexpr float kTile = 158, kGap = 35;
    // The keys start on the highest open level.
    const int highest = std::clamp(LevelSelection::unlockedLevel(GameConstants::activeMode), 1, 10);
    for (int n = 1; n <= 10; ++n) {
        // Levels count from 1 and cells from 0. Level 7 gives column 1, row 1, so its tile sits at
        // (193, 198).
        const int col = (n - 1) % 5, row = (n - 1) / 5;
        const engine::Vec2 pos{col * (kTile + kGap), row * (kTile + 40)};
        // `n` is captured by value, so each tile keeps its own level number after the loop moves
        // on.
        GameObject& lock = levelTile(grid, n, mode, at({0, 0}, pos, {kTile, kTile}), [ls, n] { ls->selectLevel(n); });
        // Pushed in level order, so locks[n - 1] is the marker of level n.
        controller.locks.push_back(lock);
        // The clamp above makes exactly one tile match: a stored 0 focuses level 1, a stored 12
        // focuses level 10. Focus goes to the marker's parent because the button is there.
        if (n == highest) focusFirst(lock.transform().parent()->gameObject());  // the tile under the marker
    }

    pillButton(canvas, "Home", "HOME", at({0, 1}, {28, -26}, {220, 80}), [ls] { ls->toMainMenu(); }, look::grey);
    pillButton(canvas, "ChangeCar", "TEST DRIVE", at({1, 1}, {-28, -26}, {300, 80}),
               [ls] { ls->toVehicleSelection(); }, look::blue, play::iconSprite(art::Icon::SteeringWheel));

    NoticePanel locked = noticePanel(canvas, "LockedPanel", "LEVEL LOCKED", "Win the level before it to open this one.");
    pressedByBackKey(locked.close);
    controller.lockedPanel = locked.root;

    // Created last, so it covers the whole screen, the locked notice included.
    LoadingOverlay loading = loadingOverlay(canvas);
    loading.root.add<RadialLoadingBar>().loadingBar = loading.ring.gameObject().transform();
    auto& progress = loading.root.add<LoadProgressText>();
    progress.text = loading.progress;
    // Asked again each frame because the load does not exist yet when the scene is built. An empty
    // Ref yields null, which leaves the text as it is.
    progress.operation = [ls]() -> std::shared_ptr<engine::AsyncOperation> { return ls ? ls->async : nullptr; };
    controller.loading = loading.root;
}

}  // namespace content::menus
