#pragma once
// Taps and drags on the UI through the real input module and EventSystem:
// touches are injected with Input::testing and the frames are stepped.
#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "support/test_game.hpp"

namespace test {

// A finger number the tap helpers use; tests pick others for their own fingers.
inline constexpr std::int64_t kTapFinger = 9001;

// Presses at screenPoint (window pixels, origin top-left, y down) in one
// frame and releases in the next.
void tap(Game& game, engine::Vec2 screenPoint);
// Taps the centre of obj's RectTransform; false (nothing tapped) when obj has
// none or is not on screen.
bool tapObject(Game& game, engine::GameObject& obj);
// Where tapObject would tap.
bool screenCenterOf(const engine::GameObject& obj, engine::Vec2& out);

// One finger held across frames; each call steps one frame.
class Finger {
public:
    explicit Finger(Game& game, std::int64_t id = kTapFinger + 1) : game_(game), id_(id) {}
    ~Finger();
    void down(engine::Vec2 at);
    void moveTo(engine::Vec2 to);
    void up();
    bool isDown() const { return down_; }

private:
    Game& game_;
    std::int64_t id_;
    bool down_ = false;
};

}  // namespace test
