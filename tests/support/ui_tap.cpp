/*
 * Each action injects a touch event and then steps the game one frame, so a press, its moves and
 * its release arrive in separate frames.
 */
#include "support/ui_tap.hpp"

#include "engine/core/application.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace test {

using Injected = engine::Input::testing;

void tap(Game& game, engine::Vec2 p) {
    Injected::touchBegin(kTapFinger, p);
    game.frame();
    Injected::touchEnd(kTapFinger);
    game.frame();
}

bool screenCenterOf(const engine::GameObject& obj, engine::Vec2& out) {
    const auto* rt = obj.get<engine::RectTransform>();
    return rt && rt->screenCenter(out);
}

bool tapObject(Game& game, engine::GameObject& obj) {
    engine::Vec2 c;
    // Found before any touch is injected, so a failure steps no frame.
    if (!screenCenterOf(obj, c)) return false;
    tap(game, c);
    return true;
}

Finger::~Finger() {
    // A finger left down would leak into a later frame of the same game.
    if (down_ && engine::Application::exists()) Injected::touchCancel(id_);
}

void Finger::down(engine::Vec2 at) {
    Injected::touchBegin(id_, at);
    // Set before the frame, so the destructor still cancels the touch if stepping throws.
    down_ = true;
    game_.frame();
}

void Finger::moveTo(engine::Vec2 to) {
    Injected::touchMove(id_, to);
    game_.frame();
}

void Finger::up() {
    Injected::touchEnd(id_);
    down_ = false;
    game_.frame();
}

}  // namespace test
