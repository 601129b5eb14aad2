#include "content/menus/arena_previews.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/ui/raw_image.hpp"

namespace content::menus {

void ArenaPreviews::start() { startRoutine(renderAll()); }

engine::Routine ArenaPreviews::renderAll() {
    for (Preview& p : previews) {
        co_await engine::nextFrame();
        p.arena->setActive(true);  // the stadium is built on its first activation
        camera->targetTexture = p.target;
        camera->requestRender();
        const auto target = p.target;
        // A frame that draws nothing (a minimised window) leaves the request
        // standing; the routine ends with the scene.
        co_await engine::until([target] { return target->renderCount() > 0; });
        p.picture->enabled = true;
        engine::destroy(*p.arena);
    }
}

}  // namespace content::menus
