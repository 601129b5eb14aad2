#pragma once
// Where everything of a level stands at its start, and how hard its computer
// drivers are. Pitch frame: the player's side defends the goal at -z and
// attacks the one at +z; x to the player's right; metres; yaw in degrees
// (0 faces +z, towards the goal attacked).
#include <vector>

#include "engine/core/math.hpp"
#include "game/match/level_roster.hpp"
#include "packages/vehicle/football_driver.hpp"

namespace content::match_scene {

struct Spot {
    engine::Vec3 position{0, 0, 0};
    float yaw = 0;
};

// A computer car that belongs to one penalty task.
struct TaskCar {
    Spot at;
    vehicle::DriverRole role = vehicle::DriverRole::Defender;
    bool attacksPlayerGoal = true;  // false: plays for the player's side
    match::DriverSkill skill;
};

struct PenaltyLayout {
    Spot player;
    engine::Vec3 ball{0, 0.5f, 0};
    std::vector<TaskCar> cars;
};

// Penalty tasks 1..10.
PenaltyLayout penaltyLayout(int level);

// Quick and tournament levels (slots 10..19) share one kick-off layout: the
// player and the ball on the centre line's spots, the computer's cars at the
// places below by their index.
Spot matchPlayerStart();
engine::Vec3 matchBallStart();
Spot enemyStart(int index);   // enemies 0..14
Spot friendStart(int index);  // friends 0..6

// The computer's skill at quick/tournament level 1..10 (the ramp that makes
// level 1 easy and level 10 hard), and that of the player's team-mates.
match::DriverSkill opponentSkill(int level);
match::DriverSkill teamMateSkill(int level);

// The levels (1..10) whose slot brings in enemy `index` / friend `index`.
struct Roster {
    std::vector<int> enemies;
    int friendIndex = -1;
};
Roster matchRoster(int level);

}  // namespace content::match_scene
