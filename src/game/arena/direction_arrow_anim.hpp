#pragma once
// Three arrows lit one after the other, `interval` seconds each, round and
// round. Fewer than three arrows make the steps change nothing (one warning).
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "game/arena/array_check.hpp"

namespace engine {
class GameObject;
}

namespace arena {

class DirectionArrowAnim : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> Arrows;  // the first three are used
    float interval = 0.7f;                                  // seconds each arrow stays lit

    void one();
    void two();
    void three();

protected:
    void start() override;

private:
    void light(int lit);
    ArrayCheck check_;
};

}  // namespace arena
