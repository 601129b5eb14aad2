#pragma once
// Taps on-screen buttons the way a finger does: a touch goes down on the
// button's centre in one frame and comes up in the next, through the input
// module and the UI's event system, so whatever covers the button gets the
// tap instead, as it would for a player.
#include <string_view>

#include "engine/core/game_object.hpp"

namespace autoplay {

class ScreenTapper {
public:
    // The first active, interactable button of that object name in the loaded
    // scenes, or null.
    static engine::GameObject* findButton(std::string_view name);

    // Starts a tap on obj's centre; false when it is not on screen or a tap
    // is still under way. The finger lifts at the next `lift`.
    bool press(engine::GameObject& obj);
    // Call once a frame: lifts a finger that went down in an earlier frame.
    void lift();
    bool busy() const { return down_; }

private:
    bool down_ = false;
    int framesDown_ = 0;
};

}  // namespace autoplay
