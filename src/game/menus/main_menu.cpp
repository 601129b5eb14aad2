/*
 * Resets global time, sound and screen state, fills in missing progress and coins, and then
 * answers the buttons and the back key. Play starts a chain of timed calls from toModeSelection
 * through showAd to changeScene, while the store links open at once. Leaving takes two steps: the
 * back key raises the exit panel, and YesExit ends the application.
 */
#include "game/menus/main_menu.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/coin_format.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"

using engine::PlayerPrefs;
using GC = GameConstants;

void MainMenu::start() {
    // A match may have left game time and sound paused.
    engine::Time::setTimeScale(1);
    engine::AudioListener::setPause(false);
    // Defaults of a fresh install only; the store writes them with its next save.
    if (!PlayerPrefs::hasKey(GC::unlockedLevels)) PlayerPrefs::setInt(GC::unlockedLevels, 1);
    if (!PlayerPrefs::hasKey(GC::unlockedLevels1)) PlayerPrefs::setInt(GC::unlockedLevels1, 1);
    // The test is for the key, not for its value, so a player who has spent down to 0 coins is not
    // given the 500 again.
    if (!PlayerPrefs::hasKey(GC::currency)) PlayerPrefs::setInt(GC::currency, kStartingCoins);
    engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
}

void MainMenu::update() {
    // The back key never quits by itself; while the privacy panel is up it does nothing.
    if (GC::policyPanelOn && engine::Input::backKeyUp()) {
        KorviAdHandler::showExitInterstitial();
        exitPanel->setActive(true);
    }
}

void MainMenu::lateUpdate() { coins->text = menus::formatCoins(PlayerPrefs::getInt(GC::currency, 0)); }

// Needs btnSound to be wired, as there is no test for an empty reference here.
void MainMenu::click() { btnSound->play(); }

void MainMenu::toModeSelection() {
    click();
    loading->setActive(true);
    KorviAdHandler::showMREC();
    // The mode selection loads 3 s after the press, with the interstitial asked for halfway.
    invoke(&MainMenu::showAd, 1.5f);
}

void MainMenu::showAd() {
    KorviAdHandler::showPlayButtonInterstitial();
    invoke(&MainMenu::changeScene, 1.5f);
}

void MainMenu::changeScene() {
    // Hidden before the load, as this is the last step of the chain that put the rectangle up.
    KorviAdHandler::hideMREC();
    engine::SceneManager::loadScene("ModeSelection");
}

void MainMenu::RateUs() {
    click();
    engine::Application::openURL(GC::rateUsLink);
}

void MainMenu::MoreApps() {
    click();
    engine::Application::openURL(GC::moreAppsLink);
}

// With false it does the same as NoResumePlay.
void MainMenu::toggleExitScreen(bool val) { exitPanel->setActive(val); }

void MainMenu::YesExit() { engine::Application::quit(); }

void MainMenu::NoResumePlay() { exitPanel->setActive(false); }
