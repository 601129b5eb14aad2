#include "content/menus/stage_viewport.hpp"

#include <algorithm>

#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

namespace content::menus {

void StageViewport::start() {
    camera->redrawnOnRequest = true;
    camera->requestRender();
}

void StageViewport::lateUpdate() {
    if (panel) {
        const engine::UiRect bounds = panel->screenBounds();
        const float width = float(engine::Screen::width());
        if (bounds.width > 0 && width > 0) camera->viewport.width = std::clamp((bounds.x + overlap) / width, 0.3f, 1.0f);
    }
    sinceRedraw_ += engine::Time::unscaledDeltaTime();
    const bool held = engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0;
    if (held || sinceRedraw_ >= 1.0f / std::max(framesPerSecond, 1.0f)) {
        camera->requestRender();
        sinceRedraw_ = 0;
    }
}

}  // namespace content::menus
