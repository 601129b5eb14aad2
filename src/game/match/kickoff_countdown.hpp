#pragma once
// The 3-2-1 before play. From its start no car of the level may be driven
// (the player's and every computer car held); once play may begin — the
// objective box has been dismissed, or at once in a level that opens none —
// it shows each number for `stepSeconds` of game time, then lets every car
// go, calls the level set-up's `counting` and shows "GO!" for a moment. The
// clock stands while the numbers show, so no playing time is lost to them.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine
namespace vehicle {
class CarController;
}

namespace match {

class GamePlayManager;
class LevelManager;

class KickoffCountdown : public engine::Script {
public:
    engine::Ref<GamePlayManager> gpm;
    engine::Ref<LevelManager> lm;                   // its `counting` ends the count
    engine::Ref<engine::GameObject> objectiveBox;  // the object of gpm's `dialogScript`; none: play starts at once
    // Computer cars beside `lm`'s `enemies` and `friends` (whose elements
    // and their direct children are held too).
    std::vector<engine::Ref<engine::GameObject>> cars;
    std::vector<engine::Ref<engine::GameObject>> numbers;  // shown in turn: "3", "2", "1"
    engine::Ref<engine::GameObject> go;                     // shown as the cars go
    engine::Ref<engine::AudioSource> tick;                  // with each number
    engine::Ref<engine::AudioSource> whistle;               // as the cars go
    float stepSeconds = 1;
    float goSeconds = 0.8f;
    float popScale = 1.6f;  // a number comes in this big and shrinks to 1 within its step

    bool holding() const { return holding_; }
    // The number on screen (3, 2, 1), 0 before and after.
    int showing() const { return showing_; }

protected:
    void start() override;
    void update() override;

private:
    engine::Routine run();
    bool boxUp() const;
    void hold();
    void release();
    void show(int index);  // numbers[index]; -1 none
    void holdClock(bool on);

    std::vector<engine::Ref<vehicle::CarController>> held_;
    bool holding_ = false;
    bool clockHeld_ = false;
    int showing_ = 0;
    float shownAt_ = 0;
};

}  // namespace match
