/*
 * Chooses per frame between drawing straight to the window and drawing to an offscreen target,
 * then brings the result to the window. begin() settles size and samples, remakes the buffers when
 * they differ and binds the place to draw; finish() resolves, stretches and leaves framebuffer 0
 * bound. fbo_ decides the path in both: zero means the window is in use, and finish() then copies
 * nothing.
 */
#include "engine/render/gl_render_targets.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.hpp"

namespace engine {

GlRenderTargets::~GlRenderTargets() { destroy(); }

void GlRenderTargets::destroy() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    const GLuint rbs[3] = {color_, depth_, resolveColor_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    // Zeroed names make a second call harmless, and begin() reads fbo_ == 0 as nothing to reuse.
    fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
    width_ = height_ = samples_ = 0;
}

// Builds everything anew and leaves framebuffer 0 bound either way, so begin() binds the target
// itself. On failure all names are zero again.
bool GlRenderTargets::make(int w, int h, int samples, bool stencil) {
    destroy();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // Zero samples gives plain single-sampled storage, so one path serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Stencil only when a pass needs it: the levels without ground shadows keep a plain depth buffer.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0) {
        // A multisampled picture resolves only into one of the same size and format.
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        destroy();
        return false;
    }
    width_ = w;
    height_ = h;
    samples_ = samples;
    stencil_ = stencil;
    return true;
}

bool GlRenderTargets::begin(int windowWidth, int windowHeight, float renderScale, int samples, bool stencil) {
    windowW_ = windowWidth;
    windowH_ = windowHeight;
    renderScale = std::clamp(renderScale, 0.25f, 1.0f);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, int(maxSamples));
    // A 1280x720 window at scale 0.75 gives 960x540; the floor of 1 keeps a tiny or zero-sized
    // window from asking for an empty buffer.
    const int w = std::max(1, int(std::lround(float(windowWidth) * renderScale)));
    const int h = std::max(1, int(std::lround(float(windowHeight) * renderScale)));
    const bool direct = samples == 0 && w == windowWidth && h == windowHeight;
    if (direct) {
        // Back at full scale without samples, the offscreen buffers are freed at once.
        if (fbo_) destroy();
    } else if (!fbo_ || width_ != w || height_ != h || samples_ != samples || stencil_ != stencil) {
        // A size and sample count that failed last is not tried again, else each frame would
        // rebuild, fail and log.
        const bool knownBad = failed_ && failedW_ == w && failedH_ == h && failedSamples_ == samples;
        if (knownBad) {
            destroy();
        } else if (!make(w, h, samples, stencil)) {
            failed_ = true;
            failedW_ = w;
            failedH_ = h;
            failedSamples_ = samples;
            Debug::logWarning("renderer: no offscreen target of " + std::to_string(w) + "x" + std::to_string(h) +
                              " with " + std::to_string(samples) + " samples; drawing to the window");
        }
    }
    if (fbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Callers take their viewport from width() and height(), so without a target these must be the
    // window's size.
    width_ = windowWidth;
    height_ = windowHeight;
    // Drawing to the window by choice counts as success; only the fallback returns false.
    return direct;
}

void GlRenderTargets::finish() {
    if (fbo_) {
        GLuint src = fbo_;
        if (resolveFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            // GL does not scale while resolving samples, so this blit keeps the size and the one
            // below does the stretch. Blits obey the scissor test, so it must be off by now.
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            src = resolveFbo_;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const bool same = width_ == windowW_ && height_ == windowH_;
        // At equal size pixels map one to one and filtering would gain nothing.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowW_, windowH_, GL_COLOR_BUFFER_BIT,
                          same || nearestUpscale_ ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
