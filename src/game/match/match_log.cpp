/*
 * Reports a match mostly by watching it. start() takes a snapshot of the mode, level, coins and
 * unlocked levels and subscribes to the goals; goal() then writes as each event fires, while
 * lateUpdate() polls the flow manager's panels for half-time and the result. Coins and unlocks are
 * reported as the change from that snapshot, and two flags keep the polled events from being
 * written again every frame.
 */
#include "game/match/match_log.hpp"

#include <cstdio>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"

namespace match {

using GC = GameConstants;

namespace {

// Dereferences the rule unchecked, so `mode` must be 1 to 3; both loops that call this keep to
// that range.
int unlocked(int mode) { return engine::PlayerPrefs::getInt(*rewardRule(mode)->key, 0); }

}  // namespace

void MatchLog::write(const std::string& line, bool toStdout) {
    engine::Debug::logDebug(line);  // for the log file and tests; the console has it from stdout
    if (!toStdout) return;
    std::printf("%s\n", line.c_str());
    // Flushed after each line so that a program reading through a pipe gets the event at once.
    std::fflush(stdout);
}

void MatchLog::start() {
    startMode_ = GC::activeMode;
    startLevel_ = GC::activeLevel;
    coinsAtStart_ = engine::PlayerPrefs::getInt(GC::currency, 0);
    for (int m = kPenalty; m <= kTournament; ++m) unlockedAtStart_[m - 1] = unlocked(m);
    for (const auto& g : goals)
        if (DestinationPoint* d = g.get()) d->scored().subscribe(*this, &MatchLog::goal);
    write("level " + std::to_string(startMode_) + " " + std::to_string(startLevel_) + " start", toStdout);
}

void MatchLog::goal(bool forPlayer) {
    char line[64];
    std::snprintf(line, sizeof line, "goal %s at %.2f", forPlayer ? "player" : "opponent", engine::Time::timeAsDouble());
    write(line, toStdout);
}

void MatchLog::lateUpdate() {
    GamePlayManager& m = *gpm;
    if (!halfTimeShown_ && m.halfTimePanel && m.halfTimePanel->activeSelf()) {
        halfTimeShown_ = true;
        write("half-time", toStdout);
    }
    if (resultShown_) return;
    const bool won = m.levelCompletePanel && m.levelCompletePanel->activeSelf();
    const bool lost = m.levelFailPanel && m.levelFailPanel->activeSelf();
    if (!won && !lost) return;
    // The reward and progress must be in PlayerPrefs by the time a result panel is first seen,
    // because they are read only in this one pass.
    resultShown_ = true;
    const int coins = engine::PlayerPrefs::getInt(GC::currency, 0) - coinsAtStart_;
    // EnemyGoals comes first as the goals scored: Timer completes the level when it is the larger
    // count, so it holds the player's side's goals.
    write(std::string("result ") + (won ? "win " : "loss ") + std::to_string(GC::EnemyGoals) + "-" +
              std::to_string(GC::PlayerGoals) + " coins +" + std::to_string(coins),
          toStdout);
    for (int mode = kPenalty; mode <= kTournament; ++mode) {
        const int now = unlocked(mode);
        // Level 1 counts as open even when the key is unset, so a change from 0 to 1 is not
        // reported but 0 to 2 is. A stored 11 is skipped, as there are only ten levels.
        if (now > std::max(unlockedAtStart_[mode - 1], 1) && now <= 10)
            write("unlocked " + std::to_string(mode) + " " + std::to_string(now), toStdout);
    }
}

}  // namespace match
