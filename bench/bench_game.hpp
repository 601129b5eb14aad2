#pragma once
// What every match benchmark starts from: the process-wide game state put
// back, an empty data dir, a quiet Application, and the "GamePlay" options
// of a bench match.
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/build_list.hpp"
#include "engine/core/application.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/state/game_constants.hpp"

namespace bench {

// The "GamePlay" options of a bench match: the computer drives the player's
// car and a bot answers the panels, but it does not start another level.
// arena: counted from 1 (3 is Sunset Bowl, the harbour town).
inline content::ContentOptions benchMatch(int mode, int level, bool testMode, std::uint32_t seed = 1, int arena = 1) {
    content::ContentOptions o;
    o.gamePlay.env = arena;
    o.gamePlay.testMode = testMode;
    o.gamePlay.mode = mode;
    o.gamePlay.level = level;
    o.gamePlay.autopilot = true;
    o.gamePlay.botPlaysOn = false;
    o.gamePlay.seed = seed;
    return o;
}

// A new run: no saved progress, no game state or ad manager left from an
// earlier Application, logs off.
inline engine::AppOptions freshRun(const content::ContentOptions& content, const std::string& dataDir,
                                   std::uint32_t seed, bool headless) {
    GameConstants::resetToInitialValues();
    AdCalls::instance = nullptr;
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::AppOptions a;
    a.dataDir = dataDir;
    a.seed = seed;
    a.logToStderr = false;
    a.logFile = false;
    a.headless = headless;
    a.buildList = content::buildList(content);
    return a;
}

}  // namespace bench
