#pragma once
// Pausing the sandbox: the pause button (or Esc / P) freezes game time and
// all sound and shows the "Paused" panel; its "Resume" button (or the same
// keys) goes on where it stopped. The panel also switches the on-screen
// controls between the touch-screen buttons and the steering wheel.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class GameObject;
}

namespace content::play {

class PauseMenu : public engine::Script {
public:
    engine::Ref<engine::GameObject> panel;        // shown while paused
    engine::Ref<engine::GameObject> pauseButton;  // hidden while paused
    engine::Ref<engine::Text> schemeLabel;        // names the on-screen controls in use

    bool paused() const { return paused_; }
    void pauseGame();
    void resumeGame();
    // The other on-screen control scheme.
    void changeControls();

protected:
    void start() override;
    void update() override;
    // Leaving the scene while paused must not leave the game frozen.
    void onDestroy() override;

private:
    void showScheme();

    bool paused_ = false;
};

// The pause button at the top right of `hud` and the panel filling
// `overlay` (a canvas drawn over everything); returns the script, which sits
// on the overlay canvas.
PauseMenu& buildPauseMenu(engine::GameObject& hud, engine::GameObject& overlay);

}  // namespace content::play
