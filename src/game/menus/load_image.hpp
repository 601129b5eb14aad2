#pragma once
// Puts the chosen vehicle's icon into an image when the scene starts:
// entry activeCharacter - 1 of playerIcon.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class Image;
}

class LoadImage : public engine::Script {
public:
    engine::Ref<engine::Image> playerImage;
    std::vector<std::shared_ptr<const engine::Sprite>> playerIcon;  // entry 0: vehicle 1

    void activePlayerIcon();

protected:
    void start() override { activePlayerIcon(); }
};
