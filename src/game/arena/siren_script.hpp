#pragma once
// A four-lamp siren stepping every 0.1 s through lamps 1, 1+2, 3, 3+4.
// Fewer than four lamps make the steps change nothing (one warning).
#include <array>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "game/arena/array_check.hpp"

namespace engine {
class GameObject;
}

namespace arena {

class SirenScript : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> siren;  // the first four are used

    static constexpr float kStep = 0.1f;  // seconds per step

    void first();
    void second();
    void third();
    void fourth();

protected:
    void start() override;

private:
    void lamps(std::array<bool, 4> on);
    ArrayCheck check_;
};

}  // namespace arena
