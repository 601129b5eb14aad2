/*
 * Gets the main menu's pictures ready ahead of time, spread over frames so that no single frame
 * pays for them all. With a window, start launches run, which prepares one texture, waits a frame
 * and goes on to the next; the helper object destroys itself when the list is done, or at once
 * when there is no window.
 */
#include "content/menus/menu_preload.hpp"

#include <memory>
#include <vector>

#include "content/menus/daily_reward_panel.hpp"
#include "content/menus/menu_art.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"

namespace content::menus {
namespace {

std::vector<std::shared_ptr<const engine::Sprite>> mainMenuPictures() {
    std::vector<std::shared_ptr<const engine::Sprite>> out{backdropSprite(), logoSprite(), spinnerRingSprite(),
                                                           shineSprite()};
    for (MenuIcon i : {MenuIcon::Settings, MenuIcon::MoreApps, MenuIcon::Quit, MenuIcon::Gift, MenuIcon::Play,
                       MenuIcon::Shield, MenuIcon::Close})
        out.push_back(menuIcon(i));
    for (const auto& s : dailyRewardPictures()) out.push_back(s);
    return out;
}

}  // namespace

void MenuPreload::start() {
    // Headless runs never draw them: their start-up stays lean.
    if (!engine::Renderer::current().hasWindow()) {
        engine::destroy(gameObject());
        return;
    }
    startRoutine(run());
}

engine::Routine MenuPreload::run() {
    co_await engine::nextFrame();
    // The loop keeps the returned list alive across the waits. A missing sprite or texture is
    // skipped but still uses up its frame.
    for (const auto& s : mainMenuPictures()) {
        if (s && s->texture()) s->texture()->prepare();
        co_await engine::nextFrame();
    }
    engine::destroy(gameObject());
}

void addMenuPreload(engine::Scene& scene) { scene.create("Menu preload").add<MenuPreload>(); }

}  // namespace content::menus
