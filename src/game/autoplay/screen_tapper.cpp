#include "game/autoplay/screen_tapper.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

namespace autoplay {
namespace {
// A finger number no player's hand uses.
constexpr std::int64_t kBotFinger = 7001;
using Injected = engine::Input::testing;
}  // namespace

engine::GameObject* ScreenTapper::findButton(std::string_view name) {
    for (engine::Button* b : engine::findObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && b->isInteractable()) return &b->gameObject();
    return nullptr;
}

bool ScreenTapper::press(engine::GameObject& obj) {
    if (down_) return false;
    const auto* rt = obj.get<engine::RectTransform>();
    engine::Vec2 at;
    if (!rt || !rt->screenCenter(at)) return false;
    Injected::touchBegin(kBotFinger, at);
    down_ = true;
    framesDown_ = 0;
    return true;
}

void ScreenTapper::lift() {
    if (!down_) return;
    // The touch must be seen down for a frame before it comes up.
    if (++framesDown_ < 2) return;
    Injected::touchEnd(kBotFinger);
    down_ = false;
}

}  // namespace autoplay
