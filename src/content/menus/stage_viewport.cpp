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
    const float interval = 1.0f / std::max(framesPerSecond, 1.0f);
    const bool held = engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0;
    // A little slack, so frames of exactly a quarter interval make four, not five.
    if (held || sinceRedraw_ >= interval * 0.999f) {
        camera->requestRender();
        // Up to one interval's rest carries over, so the rate holds whatever the frame times.
        sinceRedraw_ = held ? 0 : std::max(0.0f, sinceRedraw_ - interval);
        if (sinceRedraw_ >= interval) sinceRedraw_ = 0;
    }
}

}  // namespace content::menus
