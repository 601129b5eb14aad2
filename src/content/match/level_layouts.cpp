#include "content/match/level_layouts.hpp"

#include <algorithm>

namespace content::match_scene {
namespace {

constexpr float kBallY = 0.5f;
constexpr float kFacingOwnGoal = 180;
constexpr float kAcrossGoal = 90;
constexpr int kLevel10Striker = 13;

match::DriverSkill skill(float difficulty, float speed, float boost, float keeping = 0, float challenge = 0) {
    return {difficulty, speed, boost, keeping, challenge};
}

}  // namespace

PenaltyLayout penaltyLayout(int level) {
    PenaltyLayout l;
    switch (level) {
        case 1:  // an empty goal, from the centre
            l.player = {{0, 0, 2}, 0};
            l.ball = {0, kBallY, 13};
            break;
        case 2:  // right of centre
            l.player = {{7, 0, 3}, 0};
            l.ball = {7, kBallY, 14};
            break;
        case 3:  // left of centre
            l.player = {{-7, 0, 3}, 0};
            l.ball = {-7, kBallY, 14};
            break;
        case 4:  // the centre again, past a keeper
            l.player = {{0, 0, 0}, 0};
            l.ball = {0, kBallY, 11};
            l.cars.push_back({{{0, 0, 25}, kFacingOwnGoal}, vehicle::DriverRole::Defender, true, skill(0.15f, 0.4f, 0.2f)});
            break;
        case 5:  // the right wing, past a defender
            l.player = {{13, 0, -6}, 0};
            l.ball = {13, kBallY, 5};
            l.cars.push_back({{{3, 0, 22}, kFacingOwnGoal}, vehicle::DriverRole::Defender, true, skill(0.35f, 0.75f, 0.3f)});
            break;
        case 6:  // the left wing, past a defender
            l.player = {{-13, 0, -6}, 0};
            l.ball = {-13, kBallY, 5};
            l.cars.push_back({{{-3, 0, 22}, kFacingOwnGoal}, vehicle::DriverRole::Defender, true, skill(0.35f, 0.75f, 0.3f)});
            break;
        case 7:  // a striker comes down the centre at the player's goal
        case 8:  // ... down the right
        case 9: {  // ... down the left of centre
            const float x = level == 7 ? 0.0f : level == 8 ? 10.0f : -7.0f;
            l.player = {{0, 0, -24}, 0};
            l.ball = {x, kBallY, 6};
            l.cars.push_back({{{x, 0, 11}, kFacingOwnGoal}, vehicle::DriverRole::Attacker, true, skill(0.3f, 0.55f, 0.0f)});
            break;
        }
        default:  // 10: from the player's own half, carrying allowed, past a keeper
            l.player = {{0, 0, -22}, 0};
            l.ball = {0, kBallY, -15};
            l.cars.push_back({{{0, 0, 26}, kFacingOwnGoal}, vehicle::DriverRole::Defender, true, skill(0.35f, 0.75f, 0.4f)});
            break;
    }
    return l;
}

Spot matchPlayerStart() { return {{0, 0, -10}, 0}; }
engine::Vec3 matchBallStart() { return {0, kBallY, 0}; }

Spot enemyStart(int index) {
    // Enemy 0 plays alone; the others come in pairs, a striker and a back.
    if (index == 0) return {{0, 0, 10}, kFacingOwnGoal};
    // Level 10's striker stands nearer the ball than the player (6 m against
    // 10), so it is usually first to the ball at a kick-off.
    if (index == kLevel10Striker) return {{-2, 0, 6}, kFacingOwnGoal};
    // The back keeps goal: it starts side-on across the mouth, on its line.
    return index % 2 == 1 ? Spot{{-5, 0, 11}, kFacingOwnGoal} : Spot{{0, 0, 27}, kAcrossGoal};
}

Spot friendStart(int) { return {{-6, 0, -22}, 0}; }

match::DriverSkill opponentSkill(int level) {
    const float t = float(std::clamp(level, 1, 10) - 1) / 9;  // 0 at level 1, 1 at level 10
    const float craft = std::clamp(float(level - 3) / 7, 0.0f, 1.0f);
    // Level 1's lone striker is slow and never boosts, so a new player beats it to the ball.
    return skill(0.1f + 0.9f * t, 0.4f + 1.1f * t, 1.8f * t, craft, craft);
}

match::DriverSkill teamMateSkill(int level) {
    // The team-mate helps less as the levels go up: the player has to carry the side.
    const float t = float(std::clamp(level, 1, 10) - 1) / 9;
    return skill(0.6f - 0.6f * t, 1.0f - 0.6f * t, 0.8f - 0.8f * t);
}

Roster matchRoster(int level) {
    if (level <= 3) return {{0}, -1};
    const int pair = level - 4;  // level 4: enemies 1, 2 and friend 0
    return {{1 + 2 * pair, 2 + 2 * pair}, pair};
}

}  // namespace content::match_scene
