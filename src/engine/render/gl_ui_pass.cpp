/*
 * Turns a batch of UI triangles into GL draws. init builds a textured and a flat program that read
 * the same vertex array, and must have run before draw. A draw repacks the vertices, uploads them
 * with the reordered indices, then walks the merged runs, setting program, texture and scissor box
 * as each run needs. The scratch vectors are members, so their storage is reused between frames.
 */
#include "engine/render/gl_ui_pass.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "engine/render/shader_sources.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/ui_draw_order.hpp"

namespace engine {
namespace {

// Plain-colour runs (panels' flat parts, dims, bars) skip the texture read:
// on a software rasterizer the read is most of what a pixel costs.
const char* const kUiFlatFragment = R"(
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

GlUiPass::~GlUiPass() { destroy(); }

// Names are zeroed after deletion, so the destructor can follow an explicit call without deleting
// twice. The GL context that made them must still be current.
void GlUiPass::destroy() {
    program_.destroy();
    flat_.destroy();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint b[2] = {vbo_, ibo_};
    for (GLuint x : b)
        if (x) glDeleteBuffers(1, &x);
    vao_ = vbo_ = ibo_ = 0;
}

bool GlUiPass::init(bool gles, std::string& error) {
    if (!program_.build("ui", shader_sources::kUiVertex, shader_sources::kUiFragment, "", gles)) {
        error = program_.error();
        return false;
    }
    if (!flat_.build("ui flat", shader_sources::kUiVertex, kUiFlatFragment, "", gles)) {
        error = flat_.error();
        return false;
    }
    uScreen_ = program_.uniform("uScreen");
    uTexture_ = program_.uniform("uTexture");
    uFlatScreen_ = flat_.uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this index buffer binding, so draw can refill and use the indices
    // after binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = GLsizei(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // Four floats put the colour at byte 16 of a 20-byte vertex. Normalizing maps each byte to
    // 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    return true;
}

int GlUiPass::draw(const UiBatch& batch, int screenW, int screenH, int fbW, int fbH) {
    if (batch.empty() || !program_.valid()) return 0;
    packed_.resize(batch.vertices().size());
    for (std::size_t i = 0; i < packed_.size(); ++i) {
        const UiVertex& v = batch.vertices()[i];
        packed_[i] = {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.packed()};
    }
    glViewport(0, 0, fbW, fbH);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage does not drop: source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float w = float(std::max(screenW, 1)), h = float(std::max(screenH, 1));
    flat_.use();
    glUniform2f(uFlatScreen_, w, h);
    program_.use();
    glUniform2f(uScreen_, w, h);
    glUniform1i(uTexture_, 0);
    bool flatInUse = false;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Orphan and refill: the driver need not wait for last frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed_.size() * sizeof(PackedVertex)), packed_.data(), GL_STREAM_DRAW);
    // Fills indices_ and runs_ for this batch, so it has to come before the index upload;
    // firstIndex in each run counts into the reordered list.
    mergeUiDraws(batch, indices_, runs_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    const float sx = float(fbW) / float(std::max(screenW, 1)), sy = float(fbH) / float(std::max(screenH, 1));
    int draws = 0;
    const Texture* bound = nullptr;
    for (const UiBatch::Command& c : runs_) {
        if (c.indexCount == 0) continue;
        const bool flat = !c.texture;
        if (flat != flatInUse) {
            (flat ? flat_ : program_).use();
            flatInUse = flat;
        }
        const Texture* t = c.texture.get();
        // bound survives flat runs, since those bind no texture: picture, flat, same picture binds
        // the texture once.
        if (!flat && t != bound) {
            // The nearest mip level, read bilinear: the UI is drawn near its
            // pictures' own size, where that looks as trilinear does, and a
            // software rasterizer reads half the texels.
            t->bind(Texture::Minify::NearestLevel);
            bound = t;
        }
        if (c.clipped) {
            // GL's scissor origin is the bottom-left corner.
            const int x0 = int(std::floor(c.clip.x * sx)), x1 = int(std::ceil(c.clip.right() * sx));
            const int y0 = int(std::floor(c.clip.y * sy)), y1 = int(std::ceil(c.clip.bottom() * sy));
            glEnable(GL_SCISSOR_TEST);
            // With a 1280x720 screen on a 2560x1440 framebuffer, a clip from y 10 to 30 gives y0
            // 20 and y1 60, hence a scissor bottom of 1380 and height 40. Rounding outwards keeps
            // partly covered edge pixels, and a negative extent, which GL rejects, becomes 0.
            glScissor(x0, fbH - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::uintptr_t(c.firstIndex) * sizeof(std::uint32_t)));
        ++draws;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return draws;
}

}  // namespace engine
