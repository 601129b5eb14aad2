#pragma once
// Plays the game from its first scene as a player would, by tapping the
// buttons on screen: splash, privacy consent, main menu, mode, arena, level,
// the vehicle shop (buying the wanted car when the coins allow), the
// environment, the match (the autopilot drives and answers its boxes), its
// result and back to the main menu. It lives across scene loads and tells
// each scene it reaches and each choice it makes (the headless demo prints
// them; the end-to-end test reads the game state and the store afterwards).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/script.hpp"
#include "game/autoplay/screen_tapper.hpp"

namespace autoplay {

struct MenuRoute {
    int mode = 2;     // 1 penalty, 2 quick, 3 tournament
    int arena = 1;    // counted from 1
    int level = 0;    // 0: the highest open level of the mode
    int vehicle = 1;  // the car to play with; bought in the shop first when it is not owned
    int rounds = 1;   // trips from the main menu through a match and back
};

class MenuBot : public engine::Script {
public:
    // One route per round; the last is kept for any further round.
    std::vector<MenuRoute> routes{MenuRoute{}};
    float thinkSeconds = 0.4f;  // real seconds a player looks before tapping
    // Each scene and choice, as a line; null: the debug log.
    std::function<void(const std::string&)> report;

    int roundsPlayed() const { return rounds_; }
    // Every round played and the main menu reached again.
    bool finished() const { return finished_; }

protected:
    void awake() override;
    void update() override;

private:
    // The button to tap now in the scene on screen ("" to wait), and why.
    std::string choose(std::string& why);
    std::string inMainMenu(std::string& why);
    std::string inShop(std::string& why);
    std::string inMatch(std::string& why);
    const MenuRoute& currentRoute() const;
    void say(const std::string& line);

    static constexpr float kRetapSeconds = 10;

    ScreenTapper tapper_;
    std::string lastTap_;  // in this scene
    std::string scene_;
    float looked_ = 0;
    int rounds_ = 0;  // results seen
    bool resultSeen_ = false;
    bool finished_ = false;
};

}  // namespace autoplay
