// The scenes "ModeSelection" and "ArenaSelection": a row of big cards under
// the title bar, the back button and the coin balance, and the loading
// overlay for the advert-covered change.
#include <algorithm>
#include <cctype>
#include <array>
#include <string>

#include "content/arenas/arenas.hpp"
#include "content/build_list.hpp"
#include "content/gameplay/match_sprites.hpp"
#include "content/menus/arena_previews.hpp"
#include "content/menus/menu_art.hpp"
#include "content/menus/menu_kit.hpp"
#include "content/menus/menu_scenes.hpp"
#include "content/menus/mode_pictures.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/menus/arena_selection.hpp"
#include "game/menus/coin_display.hpp"
#include "game/menus/mode_selection.hpp"
#include "game/menus/radial_loading_bar.hpp"

namespace content::menus {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;

// Cards of equal width side by side, centred below the title bar.
engine::ui::RectSpec cardSlot(int index, int count, float height) {
    const float gap = 36;
    const float w = std::min(360.0f, (1180 - gap * float(count - 1)) / float(count));
    const float x = (float(index) - float(count - 1) / 2) * (w + gap);
    return at({0.5f, 0.5f}, {x, 48}, {w, height});
}

struct Screen {
    GameObject& canvas;
    engine::AudioSource& click;
};

// Backdrop, title, coins, the click; the back button and overlay come after the cards.
Screen frame(engine::Scene& scene, const std::string& title) {
    addPersistentObjects(scene);
    GameObject& canvas = menuCanvas(scene);
    titleBar(canvas, title);
    scene.create("CoinDisplay").add<CoinDisplay>().coins = coinBalance(canvas);
    return {canvas, clickSound(scene)};
}

GameObject& overlay(GameObject& canvas) {
    LoadingOverlay loading = loadingOverlay(canvas);
    loading.root.add<RadialLoadingBar>().loadingBar = loading.ring.transform();
    return loading.root;
}

// Each arena's card picture in its own colours (sky, stands, fans, grass),
// in the order of the match's arenas.
StadiumPalette arenaPalette(int arena) {
    StadiumPalette p = nightPalette();
    switch (arena) {
        case 1:  // Day Stadium
            p.skyTop = Color::hex(0x2F7BE0);
            p.skyMid = Color::hex(0x6FB0F2);
            p.skyHorizon = Color::hex(0xB4DAFF);
            p.standTop = Color::hex(0x9AA6BC);
            p.standBottom = Color::hex(0x6F7D96);
            p.roofEdge = Color::hex(0xFFFFFF, 0.8f);
            p.fans = {Color::hex(0x2F6FE0), Color::hex(0xF08A24), Color::hex(0xFFFFFF)};
            p.lampGlow = 0;
            p.sun = Color::hex(0xFFF6C8);
            break;
        case 2:  // Night Stadium
            p.fans = {Color::hex(0xE0342C), Color::hex(0x2A6BE0), Color::hex(0xFFFFFF)};
            p.turfLight = Color::hex(0x4FB04C);
            p.turfDark = Color::hex(0x3C9140);
            break;
        case 3:  // Sunset Bowl
            p.skyTop = Color::hex(0x46387E);
            p.skyMid = Color::hex(0xC0607A);
            p.skyHorizon = Color::hex(0xFF9350);
            p.standTop = Color::hex(0xC88A60);
            p.standBottom = Color::hex(0x9A5E40);
            p.roofEdge = Color::hex(0xFFD9B0, 0.8f);
            p.fans = {Color::hex(0x8E3FD6), Color::hex(0xF5B800), Color::hex(0xFFFFFF)};
            p.turfLight = Color::hex(0x7FB843);
            p.turfDark = Color::hex(0x66A23A);
            p.turfFar = Color::hex(0x4A6A2A);
            p.lampGlow = 0.3f;
            p.sun = Color::hex(0xFFB060);
            break;
        default: break;
    }
    return p;
}

// Painted once per process: a scene load only places them.
std::shared_ptr<const engine::Sprite> arenaPicture(int arena) {
    static std::vector<std::shared_ptr<const engine::Sprite>> made;
    if (made.size() < std::size_t(arena)) made.resize(std::size_t(arena));
    auto& s = made[std::size_t(arena - 1)];
    if (!s) s = drawnSprite(320, 240, [arena] { return stadiumImage(arenaPalette(arena), 320, 240, false); }, "arena picture");
    return s;
}

const char* arenaLine(int arena) {
    switch (arena) {
        case 1: return "Blue skies, full house";
        case 2: return "Under the floodlights";
        case 3: return "Golden evening sun";
        default: return "";
    }
}

}  // namespace

void buildModeSelection(engine::Scene& scene) {
    Screen s = frame(scene, "SELECT MODE");
    auto& controller = scene.create("ModeSelection").add<ModeSelection>();
    controller.btnSound = s.click;
    Ref<ModeSelection> c = controller;
    struct Mode {
        const char* name;
        const char* caption;
        const char* line;
        Color face;
    };
    const std::array<Mode, 3> modes = {{{"Penalty", "PENALTY", "One shot: score or save", look::go},
                                        {"Quick", "QUICK MATCH", "First to the goal target", look::orange},
                                        {"Tournament", "TOURNAMENT", "Two halves, best score wins", look::purple}}};
    for (int i = 0; i < 3; ++i) {
        const int mode = i + 1;
        cardButton(s.canvas, modes[i].name, modes[i].caption, cardSlot(i, 3, 470), [c, mode] { c->selectMode(mode); },
                   {.face = modes[i].face, .picture = modePicture(mode), .subtitle = modes[i].line});
    }
    pressedByBackKey(backButton(s.canvas, [c] { c->toMainMenu(); }));
    controller.loading = overlay(s.canvas);
}

void buildArenaSelection(engine::Scene& scene) {
    Screen s = frame(scene, "SELECT ARENA");
    auto& controller = scene.create("ArenaSelection").add<ArenaSelection>();
    controller.btnSound = s.click;
    Ref<ArenaSelection> c = controller;
    const Color faces[] = {look::blue, Color::hex(0x23336E), look::orange};
    const int count = arenas::envCount();
    // With a window each card gets a render of its arena over the painted
    // picture; without one the painted pictures are all there is.
    ArenaPreviews* previews = nullptr;
    const auto* renderer = engine::Application::current().findSubsystem<engine::Renderer>();
    if (renderer && renderer->hasWindow()) {
        previews = &scene.create("ArenaPreviews").add<ArenaPreviews>();
        // Above the far touch line, looking across the pitch at the far stand.
        auto& eye = scene.create("PreviewCamera", {.position = {0, 9, -(sandbox::kPitchHalfWidth + 14)}});
        eye.transform().lookAt({0, 3, sandbox::kPitchHalfWidth * 0.6f});
        auto& cam = eye.add<engine::Camera>();
        cam.fieldOfView = 55;
        previews->camera = cam;
        // The menu's own camera draws no 3D: an arena shown for its render stays unseen.
        scene.find("Main Camera")->get<engine::Camera>()->cullingMask = 0;
    }
    for (int i = 0; i < count; ++i) {
        const int arena = i + 1;
        const std::string name = arenas::envName(arena);
        auto picture = arenaPicture(arena);
        std::string caption = name;
        std::transform(caption.begin(), caption.end(), caption.begin(), [](unsigned char ch) { return std::toupper(ch); });
        GameObject& card = cardButton(s.canvas, "Arena " + std::to_string(arena), caption, cardSlot(i, count, 440),
                                      [c, arena] { c->selectArenaTrack(arena); },
                                      {.face = faces[i % 3], .picture = std::move(picture), .subtitle = arenaLine(arena),
                                       .captionSize = 32});
        if (previews) {
            auto target = std::make_shared<engine::RenderTexture>(400, 300);
            GameObject& shown = card.transform().find("Picture")->gameObject();
            auto& raw = engine::ui::createStretched(shown, "Render").add<engine::RawImage>();
            raw.texture = target->texture();
            raw.raycastTarget = false;
            raw.enabled = false;
            // The shine moves on top of the render.
            shown.transform().find("Shine")->setParent(&raw.transform(), false);
            previews->previews.push_back({arenas::buildEnv(scene, nullptr, arena), raw, target});
        }
    }
    pressedByBackKey(backButton(s.canvas, [c] { c->toModeSelection(); }));
    gameplay::roundButton(s.canvas, "Home", at({0, 0}, {116, 12}, {80, 80}), gameplay::matchIcon(gameplay::MatchIcon::Home),
                          [c] { c->toMainMenu(); }, look::blue);
    controller.loading = overlay(s.canvas);
}

}  // namespace content::menus
