#pragma once
// A walker that steers itself from child to child of `path`: it turns toward
// the current target (at most once per 0.2 s burst, see Move) and walks
// along its own forward axis until it is within `minDistance`, then picks
// the next target in order, backwards, or at random.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace opponents {

class MyWayPoint : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> waypoints;     // only its size: the range of random picks
    engine::Ref<engine::GameObject> path;                       // its children, in order, are the waypoints
    std::vector<engine::Ref<engine::GameObject>> shootingGuns;  // walked by shoot, which leaves them alone
    int num = 0;            // index of the current target child of path
    bool check = false;     // turning is locked while set
    bool shootingCheck = false;
    float minDistance = 0;  // arrival distance, metres
    float speed = 0;        // metres per second
    float rotateSpeed = 3;
    bool rand = false;
    bool go = true;
    bool reverse = false;

    // One movement step toward the current target (its first step toward
    // each target writes "insideMove ").
    void Move();
    void move1();  // unlocks turning
    void shoot();

protected:
    void start() override;
    void update() override;

private:
    // The current target; null (logged once) when path has no child num.
    engine::Transform* target();
    void pickNext();

    bool reportedBadTarget_ = false;
    bool legLogged_ = false;  // "insideMove " written for the current target
};

}  // namespace opponents
