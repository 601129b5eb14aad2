#pragma once
// Switches on a promotion object: always the first of AdsArray.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

class CrossPromotion : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> AdsArray;

    void CallCrossPromoAd() { AdsArray.at(0)->setActive(true); }
};
