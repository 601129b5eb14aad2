#pragma once
// The pitch seen from above in a corner of the screen, the cars and the ball
// as dots. The map lies with the goal the player's side attacks (+z) on the
// right, so "forward" for the player is "right" on the map, and the
// player's right-hand side (+x) is down; the player's own goal is on the left.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace match {

class GamePlayManager;

class MatchMinimap : public engine::Script {
public:
    struct Dot {
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::RectTransform> dot;  // a child of `map`
    };

    engine::Ref<GamePlayManager> gpm;             // its `player` (set by the level set-up) drives `playerDot`
    engine::Ref<engine::RectTransform> map;       // the pitch picture, touch line to touch line
    engine::Ref<engine::RectTransform> playerDot;
    std::vector<Dot> dots;                        // computer cars and balls
    engine::Vec3 pitchCentre{0, 0, 0};
    float pitchLength = 60;  // metres along z, goal line to goal line
    float pitchWidth = 40;   // metres along x

    // Where a world point shows on a map of `mapSize` canvas units: from its
    // top-left corner, kept inside the map (a ball in a goal shows on its line).
    engine::Vec2 mapPoint(const engine::Vec3& world, engine::Vec2 mapSize) const;

protected:
    void lateUpdate() override;

private:
    void place(engine::RectTransform* dot, const engine::GameObject* target, engine::Vec2 mapSize) const;
};

}  // namespace match
