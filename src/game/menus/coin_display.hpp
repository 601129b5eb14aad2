#pragma once
// Keeps a menu's coin balance up to date: every frame, after the frame's
// other work, "currency" (absent: 0) in the coin format.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Text;
}

class CoinDisplay : public engine::Script {
public:
    engine::Ref<engine::Text> coins;

protected:
    void lateUpdate() override;
};
