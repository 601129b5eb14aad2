#pragma once
// What the command line tells the scene builders.
#include <string>

#include "content/match/match_scene.hpp"
#include "content/play/play_options.hpp"

namespace content {

struct ContentOptions {
    // Base address of the cross-promotion records: <base>/<n>/status.txt,
    // <base>/<n>/image.png, <base>/<n>/link.txt.
    std::string promoBaseUrl = "https://promo.carfootball.io/cp";
    // Headless demos press their own buttons, so a run shows every path.
    bool autoplay = false;
    // The "Sandbox" scene: format, autopilot, goal report.
    play::PlayOptions sandbox;
    // The "GamePlay" scene: test mode for its first load, autopilot, report.
    GamePlayOptions gamePlay;
};

}  // namespace content
