#pragma once
// The Showcase's grenades: every `period` seconds a copy of the template is
// put down at the dropper, where its own countdown sets it off.
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace content::showcase {

class GrenadeDropper : public engine::Script {
public:
    engine::Ref<engine::GameObject> grenade;  // an inactive template carrying a Grenade
    float period = 6;
    int dropped = 0;

    void drop();

protected:
    void start() override;
};

}  // namespace content::showcase
