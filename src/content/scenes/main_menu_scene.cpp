#include "content/build_list.hpp"
#include "content/ui/ui_kit.hpp"
#include "engine/core/application.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/menu_to_come.hpp"

namespace content {
namespace {

using engine::ui::RectSpec;

RectSpec centred(float y, float w, float h) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, {w, h}}; }

}  // namespace

// Until the real menus exist: the game's title and the ways into what is
// playable now (the football sandbox and the advert demo).
void buildMainMenu(engine::Scene& scene) {
    auto& cam = scene.create("Main Camera").add<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SolidColor;
    cam.backgroundColor = engine::Color::hex(0x0E3B1E);

    auto& canvas = engine::ui::createCanvas(scene, "Canvas");
    ui::panel(canvas, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, engine::Color::hex(0x0B2A17, 0.6f));
    ui::label(canvas, "Title", "CAR FOOTBALL", centred(70, 900, 110), 84, engine::TextAnchor::MiddleCenter,
              ui::colors::accent);
    ui::label(canvas, "Subtitle", "Main menu (placeholder until the menus are built)", centred(180, 900, 40), 24);

    const struct {
        const char* caption;
        const char* scene;
    } entries[] = {{"Play 1 v 1", "Sandbox1v1"}, {"Play 2 v 2", "Sandbox2v2"}, {"Play 3 v 3", "Sandbox3v3"},
                   {"Adverts demo", "AdsDemo"}};
    float y = 260;
    for (const auto& e : entries) {
        const std::string target = e.scene;
        ui::button(canvas, e.caption, e.caption, centred(y, 360, 70),
                   [target] { engine::SceneManager::loadScene(target); });
        y += 86;
    }
    ui::button(canvas, "Quit", "Quit", centred(y + 10, 200, 56), [] { engine::Application::quit(); },
               engine::Color::hex(0x8E2424), 20);
}

}  // namespace content

namespace content {
void buildMenuToCome(engine::Scene& scene) { scene.create("MenuToCome").add<MenuToCome>(); }
}  // namespace content
