#pragma once
// One day's prize as the scene's list gives it.
#include <memory>
#include <string>

#include "engine/ui/sprite.hpp"

namespace dailyreward {

struct Reward {
    std::string unit;                             // what the prize is called ("Coins", a car's name)
    int reward = 0;                               // the amount; below 1 the prize is the unit itself
    std::shared_ptr<const engine::Sprite> sprite;  // its picture
};

}  // namespace dailyreward
