#pragma once
// Two groups of lights that blink in turn, `frequency` seconds each: the
// first group on and the second off, then the other way round, index by
// index. A second group shorter than the first makes the steps change
// nothing (one warning).
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "game/arena/array_check.hpp"

namespace engine {
class Light;
}

namespace arena {

class BackLightsEffect : public engine::Script {
public:
    std::vector<engine::Ref<engine::Light>> firstLights;
    std::vector<engine::Ref<engine::Light>> secondLights;
    float frequency = 0.5f;  // seconds per phase

    void showFirstLight();
    void showSecondLight();

protected:
    void start() override;

private:
    void show(bool first);
    ArrayCheck check_;
};

}  // namespace arena
