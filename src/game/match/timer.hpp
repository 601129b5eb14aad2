#pragma once
// The match's count-down clock. It picks the playing time from the mode and
// level when it starts, counts down in game time (so it stands while the
// game is frozen), shows minutes and seconds, and when a period ends decides
// the match: penalty tasks are lost, quick matches and a tournament's second
// half go to the score, and a tournament's first half resets the pitch and
// starts the second half behind the half-time panel.
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Text;
}

namespace match {

class GamePlayManager;

class Timer : public engine::Script {
public:
    // Starts after the level set-up, which may have just copied the test mode's choices.
    static constexpr int executionOrder = -10;

    engine::Ref<GamePlayManager> gpm;
    engine::Ref<engine::Text> text;
    float timeLeft = 300;  // seconds in the current period
    bool stop = false;
    float minutes = 0;
    float seconds = 0;
    bool firstHalf = false;  // true once the first half of a tournament match is over

    void startTimer(float from);

protected:
    void start() override;
    void update() override;

private:
    void step();
    void endOfPeriod();
    void writeDisplay();
    engine::Routine refreshDisplay();
};

}  // namespace match
