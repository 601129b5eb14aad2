#pragma once
// One colour + depth framebuffer of a given size for renders into textures;
// remade when a render asks for another size. Lives with the GL renderer.
#include <cstdint>

#include "engine/net/image_data.hpp"

namespace engine {

class GlOffscreenTarget {
public:
    GlOffscreenTarget() = default;
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    // Binds a w x h target; false (nothing bound) when GL cannot make one.
    bool bind(int width, int height);
    std::uint32_t framebuffer() const { return fbo_; }
    // The bound target's pixels, rows top to bottom, alpha opaque; the
    // target is let go after (nothing bound), the next bind makes it anew.
    ImageData read();
    void destroy();

private:
    std::uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
