/*
 * Each frame, works out how much of the window the stage gets, then picks one of two ways to draw
 * it: the camera straight to the window, or a texture shown by the picture and refreshed at a
 * limited rate. The texture exists only in the second case, so its presence also records which way
 * is in use.
 */
#include "content/menus/stage_picture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace content::menus {

namespace {

// A render into a texture looks like the window's own only without a
// scaled render or anti-aliasing.
bool textureLooksTheSame() {
    const engine::QualityLevel& q =
        engine::QualitySettings::levels()[std::size_t(engine::QualitySettings::getQualityLevel())];
    return q.renderScale >= 1.0f && q.antiAliasing == 0;
}

}  // namespace

void StagePicture::lateUpdate() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (width <= 0 || height <= 0) return;
    float share = 1;
    if (panel) {
        const engine::UiRect bounds = panel->screenBounds();
        // A panel without a width gives no usable edge, so everything stays as it was this frame.
        if (bounds.width <= 0) return;
        // With a 1280 wide window and a panel starting at 800, (800 + 6) / 1280 gives about 0.63.
        share = std::clamp((bounds.x + overlap) / float(width), 0.3f, 1.0f);
    }
    if (!engine::Renderer::framesDrawn() || !textureLooksTheSame()) {
        // Dropping the texture makes the next switch back count as fresh, which sets up camera and
        // picture again.
        target_.reset();
        camera->targetTexture = nullptr;
        camera->viewport = {0, 0, share, 1};
        picture->enabled = false;
        return;
    }
    const int pixels = std::max(1, int(std::lround(share * float(width))));
    const bool fresh = !target_ || target_->width() != pixels || target_->height() != height;
    if (fresh) {
        target_ = std::make_shared<engine::RenderTexture>(pixels, height);
        camera->targetTexture = target_;
        picture->texture = target_->texture();
        engine::RectTransform& rt = *picture->rectTransform();
        rt.anchorMin = {0, 0};
        // Uses the rounded pixel count rather than the share, so the picture is as wide as its
        // texture.
        rt.anchorMax = {float(pixels) / float(width), 1};
        rt.sizeDelta = {0, 0};
        rt.anchoredPosition = {0, 0};
    }
    // A render asked for now reaches the texture before the UI draws it.
    camera->viewport = {0, 0, share, 1};
    picture->enabled = true;
    sinceRender_ += engine::Time::unscaledDeltaTime();
    const bool held = engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0;
    // A new texture is empty, so it cannot wait its turn. At 20 a second the wait is 0.05 s; the
    // floor of 1 avoids dividing by zero.
    if (fresh || held || sinceRender_ >= 1.0f / std::max(framesPerSecond, 1.0f)) {
        camera->requestRender();
        sinceRender_ = 0;
    }
}

}  // namespace content::menus
