#pragma once
// Draws what the ad SDKs have on screen (overlay.hpp) as UI above the game:
// one screen-space canvas, sorted over every game canvas, on an object
// ("Ads Overlay") that survives scene loads. Banner strips and the medium
// rectangle sit at their positions; a full-screen advert dims the game and
// shows its card, the countdown of its video and its close or skip button,
// which the player taps like any UI button. The adverts' art (house adverts
// of made-up games) is drawn here from coloured panels and text.
//
// The view is built on the first update that has something to show once the
// game's UI is running (a canvas has been made), so it never brings up the UI
// subsystems from inside the frame; until then the overlays are state only.
#include "engine/core/game_object.hpp"

namespace sdk::ads {

inline constexpr int kOverlaySortingOrder = 32000;

namespace detail {
// Brings the view in line with the overlays (the ad runtime's update).
void syncOverlayView();
}  // namespace detail

// The view's root object for the running Application, or null before it is built.
engine::GameObject* overlayViewRoot();

}  // namespace sdk::ads
