/*
 * Keeps one framebuffer with a colour and a packed depth-stencil renderbuffer. bind() makes or
 * reuses it, the caller draws, then read() copies the pixels out and frees it all. A non-zero fbo_
 * between calls means a complete target of width_ x height_ exists, and the destructor then needs
 * the GL context still current.
 */
#include "engine/render/gl_offscreen_target.hpp"

#include <GL/gl.h>
#include <GL/glext.h>


#include "engine/core/debug.hpp"
#include "engine/render/gl_read_back.hpp"

namespace engine {

GlOffscreenTarget::~GlOffscreenTarget() { destroy(); }

void GlOffscreenTarget::destroy() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    // Deleting a framebuffer does not delete the renderbuffers attached to it, so they go one by
    // one.
    const GLuint rbs[2] = {color_, depth_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlOffscreenTarget::bind(int w, int h) {
    // read() frees the target, so this reuse serves repeated binds of one size with no read()
    // between.
    if (fbo_ && w == width_ && h == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    destroy();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::logWarning("renderer: no offscreen target of " + std::to_string(w) + "x" + std::to_string(h) +
                          "; render to texture skipped");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        destroy();
        return false;
    }
    // Stored only once the target is complete, since destroy() zeroes both.
    width_ = w;
    height_ = h;
    return true;
}

ImageData GlOffscreenTarget::read() {
    // With no target made, the caller gets an empty picture.
    if (!fbo_) return {};
    ImageData img = readFramebufferRgba(fbo_, width_, height_);
    // Renders into textures are one-offs (a card's picture): the buffers go
    // now rather than sit idle beside the pictures made from them.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    destroy();
    return img;
}

}  // namespace engine
