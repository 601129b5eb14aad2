#pragma once
// Makes its object pop up each time it is shown: the scale grows from
// `from` to 1 with a small overshoot. In real time when asked, for what
// opens while the game is frozen (panels, the objective box).
#include "engine/core/script.hpp"

namespace content::gameplay {

class PopIn : public engine::Script {
public:
    float from = 0.4f;
    float seconds = 0.32f;
    bool unscaledTime = false;

protected:
    void onEnable() override;
};

}  // namespace content::gameplay
