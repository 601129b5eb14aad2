#include "engine/render/gl_shadow_map.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowFit fitShadow(const Vec3& camPos, const Vec3& camForward, float tanHalfFovY, float aspect, float nearClip,
                    float distance, const Vec3& towardsSun, int mapSize) {
    ShadowFit f;
    f.sunDir = glm::normalize(towardsSun);
    const Vec3 fwd = glm::normalize(camForward);
    distance = std::max(distance, nearClip + 0.1f);
    // The sphere around the slice [near, distance] of the view.
    const float hh = distance * tanHalfFovY, hw = hh * aspect;
    const float farCorner = std::sqrt(hh * hh + hw * hw);
    // Centre along the view axis where the near point and the far corners are equally far.
    const float c = std::clamp((distance * distance + farCorner * farCorner - nearClip * nearClip) / (2 * (distance - nearClip)),
                               nearClip, distance);
    f.center = camPos + fwd * c;
    f.radius = std::max(std::sqrt((distance - c) * (distance - c) + farCorner * farCorner), c - nearClip);

    const Vec3 up = std::abs(f.sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Casters up to 150 m behind the covered sphere (towards the sun) still throw shadows into it.
    const float back = f.radius + 150.0f;
    Mat4 view = glm::lookAt(f.center + f.sunDir * back, f.center, up);
    const float r = f.radius;
    Mat4 proj = glm::ortho(-r, r, -r, r, 0.0f, back + r);
    // Snap the origin to whole texels.
    f.texelWorld = 2 * r / float(std::max(mapSize, 1));
    Mat4 vp = proj * view;
    Vec4 origin = vp * Vec4(0, 0, 0, 1);
    const float half = float(std::max(mapSize, 1)) * 0.5f;
    const Vec2 texel(origin.x * half, origin.y * half);
    const Vec2 offset = (glm::round(texel) - texel) / half;
    proj = glm::translate(Mat4(1.0f), Vec3(offset, 0)) * proj;
    f.lightViewProj = proj * view;
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    f.textureMatrix = bias * f.lightViewProj;
    return f;
}

GlShadowMap::~GlShadowMap() { destroy(); }

void GlShadowMap::destroy() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = 0;
}

bool GlShadowMap::ensure(int size) {
    if (size_ == size && texture_) return true;
    destroy();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // 16 bits hold the light's depth range to millimetres and halve the memory.
    // Hardware comparison; linear filtering makes it a 2x2 bilinear PCF.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        destroy();
        return false;
    }
    size_ = size;
    return true;
}

void GlShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Keep a clear one-texel border: lookups outside the map clamp onto it and read as lit.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size_ - 2, size_ - 2);
}

void GlShadowMap::offsetFor(bool twoSided) {
    // A closed caster is drawn by its back faces, which face away from the sun
    // and so are dark anyway: pushed back, steep ones would let light leak in
    // bars under a car or a board. Two-sided art casts its lit faces too, and
    // needs the slope-scaled push to keep them from shadowing themselves.
    if (twoSided) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void GlShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

void GlShadowMap::bindTexture() const { glBindTexture(GL_TEXTURE_2D, texture_); }

}  // namespace engine
