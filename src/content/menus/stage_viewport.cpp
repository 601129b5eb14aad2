/*
 * Each late update, the panel's left edge becomes a fraction of the window width and goes to the
 * camera as its viewport width.
 */
#include "content/menus/stage_viewport.hpp"

#include <algorithm>

#include "engine/core/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

namespace content::menus {

void StageViewport::lateUpdate() {
    const engine::UiRect bounds = panel->screenBounds();
    const float width = float(engine::Screen::width());
    // An empty panel or window leaves the last viewport in place and keeps zero out of the
    // division.
    if (bounds.width <= 0 || width <= 0) return;
    // An edge at 890 in a 1280 window gives 896 / 1280 = 0.7.
    camera->viewport.width = std::clamp((bounds.x + overlap) / width, 0.3f, 1.0f);
}

}  // namespace content::menus
