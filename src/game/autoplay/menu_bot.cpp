/*
 * Walks the menus by looking up the active scene, choosing one button name and tapping it; an
 * empty name means wait. The scene helpers read the screen and the stored game state afresh on
 * each look, so little is remembered between taps. What links the scenes is rounds_: inMatch
 * raises it when a result shows, currentRoute picks the route by it, and inMainMenu ends the run
 * by it.
 */
#include "game/autoplay/menu_bot.hpp"

#include <algorithm>
#include <array>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/menus/character_selection.hpp"
#include "game/menus/level_selection.hpp"
#include "game/state/game_constants.hpp"

namespace autoplay {
namespace {

bool shown(std::string_view objectName) {
    engine::GameObject* g = engine::findByName(objectName);
    return g && g->activeInHierarchy();
}

bool tappable(std::string_view buttonName) { return ScreenTapper::findButton(buttonName) != nullptr; }

}  // namespace

void MenuBot::awake() { engine::dontDestroyOnLoad(gameObject()); }

void MenuBot::say(const std::string& line) {
    if (report) report(line);
    else engine::Debug::log("menu bot: " + line);
}

const MenuRoute& MenuBot::currentRoute() const {
    // Static because the function returns a reference, which must outlive the call.
    static const MenuRoute fallback;
    if (routes.empty()) return fallback;
    // The count rises as soon as a result shows, so from then on this is already the next round's
    // route. Two routes give indices 0, 1, 1 for counts 0, 1, 2.
    return routes[std::min<std::size_t>(std::size_t(rounds_), routes.size() - 1)];
}

void MenuBot::update() {
    // Runs ahead of every early return, so a finger put down just before a scene change still
    // comes up.
    tapper_.lift();
    const std::string& scene = engine::SceneManager::activeScene().name();
    if (scene != scene_) {
        scene_ = scene;
        looked_ = 0;
        // Without this, a button of the same name in the new scene, such as Close, would have to
        // wait out kRetapSeconds.
        lastTap_.clear();
    }
    if (finished_ || tapper_.busy()) return;
    // Menus freeze nothing, but the match's panels stop game time: look in real time.
    looked_ += engine::Time::unscaledDeltaTime();
    if (looked_ < thinkSeconds) return;
    std::string why;
    // Once thinkSeconds has passed this runs every frame until a tap succeeds, since only a tap or
    // a new scene resets looked_. Anything choose reports or counts therefore needs its own
    // once-only guard.
    const std::string name = choose(why);
    if (name.empty()) return;
    // A tap that begins a scene change takes seconds to land (the advert-covered
    // change takes 3): the same button again only after a long look.
    if (name == lastTap_ && looked_ < kRetapSeconds) return;
    engine::GameObject* button = ScreenTapper::findButton(name);
    if (!button || !tapper_.press(*button)) return;
    looked_ = 0;
    lastTap_ = name;
    say(scene + ": " + why + " (taps " + name + ")");
}

std::string MenuBot::choose(std::string& why) {
    const MenuRoute& r = currentRoute();
    // Goes before the general Close test because inMainMenu has to try Accept, OK and Claim first.
    if (scene_ == "MainMenu") return inMainMenu(why);
    // An advert over the scene, or a notice left open, comes first.
    if (tappable("Close")) {
        why = "closes what covers the screen";
        return "Close";
    }
    if (scene_ == "ModeSelection") {
        static constexpr std::array<const char*, 3> kModes{"Penalty", "Quick", "Tournament"};
        // Keeps the index inside kModes: mode 2 gives index 1, "Quick", and mode 0 is treated as
        // 1.
        const int mode = std::clamp(r.mode, 1, 3);
        why = "mode " + std::to_string(mode);
        return kModes[std::size_t(mode - 1)];
    }
    if (scene_ == "ArenaSelection") {
        why = "arena " + std::to_string(r.arena);
        return "Arena " + std::to_string(r.arena);
    }
    if (scene_ == "LevelSelection") {
        const int open = std::clamp(LevelSelection::unlockedLevel(GameConstants::activeMode), 1, 10);
        // A level set in the route is used as it stands, even above the open one; the bot then
        // waits until a button of that name can be tapped.
        const int level = r.level > 0 ? r.level : open;
        why = "level " + std::to_string(level) + " (open up to " + std::to_string(open) + ")";
        return "Level " + std::to_string(level);
    }
    if (scene_ == "CharacterSelection") return inShop(why);
    if (scene_ == "WeatherSelection") {
        why = "weather 1";
        return "Weather 1";
    }
    if (scene_ == "VehicleSelection") {
        why = "back to the levels";
        return "Choose";
    }
    if (scene_ == "GamePlay") return inMatch(why);
    return {};  // the splash, or a scene the bot has no business in
}

std::string MenuBot::inMainMenu(std::string& why) {
    if (tappable("Accept")) {
        why = "accepts the privacy policy";
        return "Accept";
    }
    if (tappable("OK")) {
        why = "takes the prize";
        return "OK";
    }
    if (tappable("Claim")) {
        why = "claims the daily reward";
        return "Claim";
    }
    if (tappable("Close")) {
        why = "closes what covers the screen";
        return "Close";
    }
    // An empty route list still plays one round. With two routes, Play is tapped at counts 0 and
    // 1, and the run ends at 2.
    if (rounds_ >= std::max<int>(1, int(routes.size()))) {
        if (!finished_) say("done: " + std::to_string(rounds_) + " round(s) played");
        finished_ = true;
        return {};
    }
    why = "play (coins " + std::to_string(engine::PlayerPrefs::getInt("currency", 0)) + ")";
    return "Play";
}

std::string MenuBot::inShop(std::string& why) {
    const MenuRoute& r = currentRoute();
    int wanted = std::clamp(r.vehicle, 1, CharacterSelection::kVehicleCount);
    const auto* v = CharacterSelection::vehicle(wanted);
    const int coins = engine::PlayerPrefs::getInt("currency", 0);
    // Falls back to vehicle 1 instead of waiting in the shop for coins: a price of 500 with 300
    // coins drives vehicle 1 this round, and the next visit checks again.
    if (!CharacterSelection::owned(wanted) && v && coins < v->price) wanted = 1;  // cannot buy it yet
    if (GameConstants::activeCharacter != wanted) {
        why = "looks for vehicle " + std::to_string(wanted);
        return "Next";
    }
    // Tested before Select, so an unowned car is bought on one look and chosen on a later one.
    if (tappable("Buy")) {
        why = "buys vehicle " + std::to_string(wanted) + " for " + std::to_string(v ? v->price : 0) + " of " +
              std::to_string(coins) + " coins";
        return "Buy";
    }
    why = "drives vehicle " + std::to_string(wanted);
    return "Select";
}

std::string MenuBot::inMatch(std::string& why) {
    // The autopilot plays; after the result the bot goes back to the menus.
    if (shown("Confirm panel")) {
        why = "leaves the match";
        return "Yes";
    }
    if (shown("Rate panel")) {  // every second win asks for a rating over the win panel
        why = "rates later";
        return "Later";
    }
    const bool won = shown("Level complete panel"), lost = shown("Level fail panel");
    if (!won && !lost) {
        // Re-arms the count for the next match. While a result panel stays up, the flag keeps the
        // repeated looks from raising rounds_ again.
        resultSeen_ = false;
        return {};
    }
    if (!resultSeen_) {
        resultSeen_ = true;
        ++rounds_;
        say(std::string(won ? "won" : "lost") + " " + std::to_string(GameConstants::EnemyGoals) + ":" +
            std::to_string(GameConstants::PlayerGoals) + ", coins " +
            std::to_string(engine::PlayerPrefs::getInt("currency", 0)));
    }
    why = "back to the main menu";
    return "Menu";
}

}  // namespace autoplay
