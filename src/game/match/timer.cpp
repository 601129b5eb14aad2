/*
 * Counts a period down and turns its end into a result or a second half. Each update runs step(),
 * which lowers timeLeft, derives the minutes and seconds and calls endOfPeriod() when one second
 * or less is left.
 */
#include "game/match/timer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"

namespace match {

using GC = GameConstants;

void Timer::start() { startTimer(playingTime(GC::activeMode, GC::activeLevel)); }

void Timer::startTimer(float from) {
    stop = false;
    timeLeft = from;
    step();
    startRoutine(refreshDisplay());
}

void Timer::update() { step(); }

void Timer::step() {
    if (stop) return;
    timeLeft -= engine::Time::deltaTime();
    minutes = std::floor(timeLeft / 60);
    // The cap stops clockText() from rounding up to 60: 119.7 seconds gives minute 1 and 59.7, cut
    // to 59 and shown as 1:59.
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    if (minutes < 0) {
        stop = true;
        minutes = 0;
        seconds = 0;
    }
    writeDisplay();
    if (timeLeft <= 1) endOfPeriod();
}

void Timer::endOfPeriod() {
    const int mode = GC::activeMode;
    if (mode == kTournament && !firstHalf) {
        // startTimer() steps the clock at once, while firstHalf is still false. The fresh 60 or 90
        // seconds keep that nested step from reaching endOfPeriod() again at ordinary frame times.
        startTimer(secondHalfTime(GC::activeLevel));
        gpm->halfTimePanel->setActive(true);
        stop = false;
        firstHalf = true;
        gpm->lm->DP->returnGame();
        engine::Time::setTimeScale(0);
    } else if (mode == kQuick || mode == kTournament) {
        if (GC::EnemyGoals > GC::PlayerGoals) gpm->LevelComplete();
        if (GC::PlayerGoals > GC::EnemyGoals) gpm->GameOver();
        // A draw counts as a win for the player, so 1-1 at the end completes the level.
        if (GC::EnemyGoals == GC::PlayerGoals) gpm->LevelComplete();
    } else if (mode == kPenalty) {
        gpm->GameOver();
    }
}

void Timer::writeDisplay() { text->text = clockText(minutes, seconds); }

engine::Routine Timer::refreshDisplay() {
    while (!stop) {
        writeDisplay();
        co_await engine::seconds(0.2f);
    }
}

}  // namespace match
