#pragma once
// Renders each arena once into its card's picture, one arena at a time (each
// brings its own sun and sky), a frame apart so the scene answers taps
// meanwhile. Until its render arrives a card shows its painted picture; each
// arena is taken down again once drawn. Scenes add it only with a window.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class RenderTexture;
}  // namespace engine

namespace content::menus {

class ArenaPreviews : public engine::Script {
public:
    struct Preview {
        engine::Ref<engine::GameObject> arena;  // inactive until its turn
        engine::Ref<engine::RawImage> picture;  // disabled until rendered
        std::shared_ptr<engine::RenderTexture> target;
    };
    std::vector<Preview> previews;
    engine::Ref<engine::Camera> camera;  // renders only when asked

protected:
    void start() override;

private:
    engine::Routine renderAll();
};

}  // namespace content::menus
