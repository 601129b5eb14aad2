#pragma once
// The one full-screen advert slot both networks share (inside the SDK layer).
// A network begins a session with its callbacks; the player's buttons, the
// countdown and the test hooks end it.
#include <functional>
#include <optional>

#include "sdks/ads/overlay.hpp"

namespace sdk::ads::detail {

enum class EndReason { Closed, Skipped, Interrupted };

struct FullScreenSession {
    Overlay look;                       // kind, network, unit, flags; rect and buttons are filled in
    double videoSeconds = 0;            // 0: nothing to wait for, closable at once
    bool skippable = false;             // a skip button before the video ends
    bool closableEarly = false;         // a close button before the video ends
    std::function<void()> onFinished;   // the video reached its end
    std::function<void()> onClick;
    std::function<void(EndReason)> onEnd;  // the advert left the screen
};

// False (and nothing happens) while another full-screen advert is up.
bool beginFullScreen(FullScreenSession session);
bool fullScreenActive();
std::optional<OverlayKind> fullScreenKind();

// Runs the video to its end now (reward paid), as if its time had passed.
bool finishFullScreenVideo();
// Ends the advert without the player's decision (the system took it away).
bool interruptFullScreen();

// Counts the video down by dt seconds of real time; closes on autoClose.
void tickFullScreen(float dt);
// Drops the advert on screen without telling anyone (tests); only one of
// that network when given.
void resetFullScreen(std::optional<Network> only = std::nullopt);

}  // namespace sdk::ads::detail
