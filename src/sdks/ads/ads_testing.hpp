#pragma once
// Test hooks: what a player's taps on an advert would do, and a reset of both
// networks. Each hook returns whether there was an advert to act on.
namespace sdk::ads::testing {

// Closes the full-screen interstitial on screen (its close button, or the
// second network's skip button while its video runs).
bool closeInterstitial();
// Leaves the rewarded video on screen before its end: the second network's
// skip button (completes as skipped); the first network's close button
// (no reward).
bool skipRewarded();
// Plays the rewarded video on screen to its end, then closes it.
bool finishRewarded();
// Taps the full-screen advert on screen.
bool clickAdvert();
// Takes the full-screen advert away without the player (second network:
// completes in an unknown state).
bool interruptAdvert();

// Both networks, the advert runtime and the config back to their first-use
// state. Call between tests, before or after the Application.
void resetAll();

}  // namespace sdk::ads::testing
