/*
 * Turns the player's stored answer into SDK start-up. With the flag at 1, start() hides the panel
 * and goes through acceptPolicy() again, so a returning player and a new one take the same path.
 * GAstart() then runs from a timer, after the GA object has been instantiated.
 */
#include "game/menus/privacy_policy.hpp"

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/monetization/analytics.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"

using engine::PlayerPrefs;
using GC = GameConstants;

void PrivacyPolicy::start() {
    if (PlayerPrefs::getInt(GC::privacy, 0) != 1) return;  // the panel shows
    GC::policyPanelOn = true;
    privacyPanel->setActive(false);
    acceptPolicy();
}

void PrivacyPolicy::acceptPolicy() {
    privacyPanel->setActive(false);
    GC::policyPanelOn = true;
    KorviAdHandler::initializeSDK(true);  // once per process; later calls change nothing
    PlayerPrefs::setInt(GC::privacy, 1);
    PlayerPrefs::save();
    engine::instantiate(*GA);
    invoke(&PrivacyPolicy::GAstart, 0.3f);
}

void PrivacyPolicy::declinePolicy() {
    privacyPanel->setActive(false);
    KorviAdHandler::initializeSDK(false);
}

void PrivacyPolicy::togglePrivacyPanel(bool val) {
    privacyPanel->setActive(val);
    // policyPanelOn runs opposite to the panel's visibility: val true shows the panel and leaves
    // the flag false.
    GC::policyPanelOn = !val;
}

// Application::openURL refuses anything but a plain http(s) address.
void PrivacyPolicy::visitWebsite() { engine::Application::openURL(privacyLink); }

void PrivacyPolicy::GAstart() { Analytics::initialize(true); }
