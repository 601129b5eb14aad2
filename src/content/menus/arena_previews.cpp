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
        // A frame that draws nothing (a minimised window) leaves the request
        // standing; the routine ends with the scene. The predicate is named
        // first: GCC 12 destroys a capturing lambda written inside co_await
        // twice (until() refuses one that owns its captures).
        const auto target = p.target;
        const auto rendered = [target] { return target->renderCount() > 0; };
        co_await engine::until(rendered);
        p.picture->enabled = true;
        engine::destroy(*p.arena);
    }
}

}  // namespace content::menus
