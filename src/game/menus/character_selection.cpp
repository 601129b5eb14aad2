/*
 * Runs the vehicle shop over one fixed table of keys and prices. Stepping changes
 * currentCharacter, and showVehicle turns that number into the shown object, the price text, the
 * lock and the buttons, and copies it to activeCharacter. Buying works on activeCharacter, so it
 * applies to the vehicle last shown from the table. Ownership and coins live in the stored
 * preferences and are read afresh at each use. The way to the match is a chain of timed calls that
 * starts in toGamePlay.
 */
#include "game/menus/character_selection.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/coin_format.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"

using engine::PlayerPrefs;
using GC = GameConstants;

namespace {
const char* const kUnlocked = "Unlocked";
const char* const kNotEnough = "没有足够钱解锁 !!   ";
const char* const kUnlockDone = "You have successfully unlocked this Car !!";

// Row i describes vehicle i + 1. A price is held twice, as the number charged and as the text
// shown, so the two have to change together.
const CharacterSelection::Vehicle kVehicles[CharacterSelection::kVehicleCount] = {
    {nullptr, 0, "Unlocked"},
    {&GC::car2, 4000, "4,000"},
    {&GC::car3, 10000, "10,000"},
    {&GC::car4, 25000, "25,000"},
    {&GC::car5, 50000, "50,000"},
};
}  // namespace

// Numbers count from 1: 3 gives row 2, while 0 and 6 give null.
const CharacterSelection::Vehicle* CharacterSelection::vehicle(int number) {
    return number >= 1 && number <= kVehicleCount ? &kVehicles[number - 1] : nullptr;
}

bool CharacterSelection::owned(int number) {
    const Vehicle* v = vehicle(number);
    if (!v) return false;
    // A row without a key counts as owned. For the others only a stored 1 does, and an absent key
    // reads as 0.
    return !v->key || PlayerPrefs::getInt(*v->key, 0) == 1;
}

void CharacterSelection::start() {
    // currentCharacter is still 0 here, so this step lands on vehicle 1 and sets up the whole
    // display. It also plays the button sound if one is wired.
    nextCar();
    engine::AudioListener::setPause(false);
}

void CharacterSelection::lateUpdate() { coinsText->text = menus::formatCoins(PlayerPrefs::getInt(GC::currency, 0)); }

void CharacterSelection::click() {
    if (engine::AudioSource* s = btnSound.get()) s->play();
}

void CharacterSelection::showOnly(int entry) {
    // Everything goes off first, so an entry outside the list leaves no vehicle showing.
    for (auto& c : characters) c->setActive(false);
    if (entry >= 0 && entry < int(characters.size())) characters[entry]->setActive(true);
}

void CharacterSelection::showOwnedControls() {
    lockImg->setActive(false);
    selectBtn->setActive(true);
    unlockBtn->setActive(false);
}

void CharacterSelection::showVehicle(int n) {
    // Vehicle 1 has no key and no price, so it needs neither the table nor the ownership test.
    if (n == 1) {
        costTxt->text = kUnlocked;
        showOwnedControls();
        GC::activeCharacter = 1;
        showOnly(0);
        return;
    }
    const Vehicle* v = vehicle(n);
    if (!v) {
        // Not a vehicle of the table: the display stays as it was.
        showOwnedControls();
        return;
    }
    if (n == 2) engine::Debug::log("next 2");
    GC::activeCharacter = n;
    showOnly(n - 1);
    if (owned(n)) {
        showOwnedControls();
        costTxt->text = kUnlocked;
    } else {
        // buyVehicle switches the price object off after a purchase, so it has to come back on
        // before the next price can show.
        costTxt->gameObject().setActive(true);
        costTxt->text = v->priceText;
        lockImg->setActive(true);
        selectBtn->setActive(false);
        unlockBtn->setActive(true);
    }
}

void CharacterSelection::nextCar() {
    click();
    ++currentCharacter;
    // The number counts from 1, so the size itself is still valid: with five entries 5 stays, and
    // 6 wraps to 1.
    if (currentCharacter > int(characters.size())) {
        currentCharacter = 1;
        showVehicle(1);
    } else {
        showVehicle(currentCharacter);
    }
}

void CharacterSelection::prevCar() {
    click();
    // With five entries, 1 goes back to 5 and 4 goes to 3.
    if (currentCharacter == 1)
        currentCharacter = int(characters.size());
    else
        --currentCharacter;
    showVehicle(currentCharacter);
}

void CharacterSelection::buyVehicle() {
    const int n = GC::activeCharacter;
    const Vehicle* v = vehicle(n);
    // Vehicle 1 and numbers outside the table have no key to store, so there is nothing to buy.
    if (!v || !v->key) return;
    // The buy button shows only for a vehicle not owned, but nothing else
    // guards the coins: an owned vehicle is never paid for twice.
    if (owned(n)) {
        showOwnedControls();
        return;
    }
    // A balance equal to the price is enough: 4000 coins buy vehicle 2 and leave 0.
    if (PlayerPrefs::getInt(GC::currency, 0) < v->price) {
        toggleNotEnoughPanel(true);
        return;
    }
    // The ownership key and the reduced balance are both set before the single save below, so one
    // save covers the two.
    PlayerPrefs::setInt(*v->key, 1);
    toggleCompletePanel(true);
    completeTxt->text = kUnlockDone;
    PlayerPrefs::setInt(GC::currency, PlayerPrefs::getInt(GC::currency, 0) - v->price);
    PlayerPrefs::save();
    showOwnedControls();
    costTxt->gameObject().setActive(false);
}

void CharacterSelection::toggleCompletePanel(bool var) {
    completionPanel->setActive(var);
    cars->setActive(!var);
}

// Differs from toggleCompletePanel in that it drives the lock as well: true hides the lock and the
// vehicles behind the panel, false brings both back.
void CharacterSelection::toggleCompletionPanel(bool val) {
    lockImg->setActive(!val);
    completionPanel->setActive(val);
    cars->setActive(!val);
}

void CharacterSelection::toggleNotEnoughPanel(bool) {
    notEnoughPanel->setActive(true);
    notEnoughTxt->text = kNotEnough;
    cars->setActive(false);
}

void CharacterSelection::closeNotices() {
    completionPanel->setActive(false);
    notEnoughPanel->setActive(false);
}

void CharacterSelection::toWeatherSelection() {
    click();
    engine::SceneManager::loadScene("WeatherSelection");
}

void CharacterSelection::toGamePlay() {
    click();
    cars->setActive(false);
    loading->setActive(true);
    KorviAdHandler::showMREC();
    // The match loads 3 s after the press: 1.5 s until showAd, then 1.5 s more until changeScene.
    invoke(&CharacterSelection::showAd, 1.5f);
}

void CharacterSelection::showAd() {
    KorviAdHandler::showPlayButtonInterstitial();
    invoke(&CharacterSelection::changeScene, 1.5f);
}

void CharacterSelection::changeScene() {
    KorviAdHandler::hideMREC();
    engine::SceneManager::loadScene("GamePlay");
}

void CharacterSelection::toLevelSelection() {
    GC::activeCharacter = currentCharacter;
    click();
    engine::SceneManager::loadScene("LevelSelection");
}

void CharacterSelection::toMainMenu() {
    click();
    engine::SceneManager::loadScene("MainMenu");
}

void CharacterSelection::toModeSelection() {
    click();
    engine::SceneManager::loadScene("ModeSelection");
}
