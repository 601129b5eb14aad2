/*
 * Shows a strip with the given reason on a canvas, then lets a delayed tween squash it flat and
 * switch it off. One flag shared by all scenes limits this to a single notice until the reset
 * clears it.
 */
#include "content/ui/save_notice.hpp"

#include "content/ui/ui_kit.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/game_object.hpp"

namespace content::ui {
namespace {

bool shown = false;  // once per run, whichever scene comes first

}  // namespace

engine::GameObject* addSaveNotice(engine::GameObject& canvas, const std::string& reason) {
    // An empty reason returns before the flag is set, so it does not use up the notice.
    if (reason.empty() || shown) return nullptr;
    shown = true;
    const engine::ui::RectSpec strip{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 52}};
    engine::Image& band = panel(canvas, "Save notice", strip, engine::Color::hex(0x8E2424, 0.9f));
    engine::GameObject& notice = band.gameObject();
    // Stretched over the band; the size of -24 leaves 12 units free at each side.
    label(notice, "Text", reason, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0}}, 22);
    // It folds away (text and band together) and goes.
    engine::tween(notice, engine::AnimatedProperty::LocalScale, engine::AnimValue(engine::Vec3(1, 1, 1)),
                  engine::AnimValue(engine::Vec3(1, 0, 1)), 0.3f,
                    {.unscaledTime = true, .delay = kSaveNoticeSeconds,
                     .onComplete = [obj = engine::Ref<engine::GameObject>(notice)] {
                         if (obj) obj->setActive(false);
                     }});
    return &notice;
}

void resetSaveNotice() { shown = false; }

}  // namespace content::ui
