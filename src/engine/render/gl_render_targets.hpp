#pragma once
// Where the cameras draw. At full scale without anti-aliasing that is the
// window itself; otherwise an offscreen colour+depth target of the scaled
// size (multisampled when asked), resolved and stretched onto the window
// before the UI is drawn at full resolution.
#include <cstdint>

namespace engine {

class GlRenderTargets {
public:
    ~GlRenderTargets();
    GlRenderTargets() = default;
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    // Binds the scene target for a window of w x h pixels; returns false when
    // the offscreen target cannot be made (then the window is used directly).
    // `stencil`: the offscreen target gets stencil bits too (the window has them).
    bool begin(int windowWidth, int windowHeight, float renderScale, int samples, bool stencil = false);
    // Copies the scene target onto the window (framebuffer 0) and binds it.
    void finish();
    // Stretch with nearest pixels instead of bilinear: on a software rasterizer a
    // bilinear full-window stretch costs more than the smaller picture saves.
    void setNearestUpscale(bool on) { nearestUpscale_ = on; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return fbo_ != 0; }
    void destroy();

private:
    bool make(int w, int h, int samples, bool stencil);

    std::uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    std::uint32_t resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0;         // scene target size
    int windowW_ = 0, windowH_ = 0;
    int samples_ = 0;
    bool stencil_ = false;
    bool nearestUpscale_ = false;
    bool failed_ = false;
    int failedW_ = 0, failedH_ = 0, failedSamples_ = 0;
};

}  // namespace engine
