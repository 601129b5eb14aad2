#pragma once
// Draws UiBatch lists onto the window: one streamed vertex buffer per frame,
// one draw per run of commands merged as ui_draw_order.hpp says, blending
// on, depth off; runs without a texture skip the texture read.
#include <cstdint>
#include <vector>

#include "engine/render/gl_program.hpp"
#include "engine/render/ui_batch.hpp"

namespace engine {

class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool init(bool gles, std::string& error);
    // screenW x screenH: the batch's pixel space; the window's framebuffer is bound.
    int draw(const UiBatch& batch, int screenW, int screenH, int framebufferW, int framebufferH);
    void destroy();

private:
    struct PackedVertex {
        float x, y, u, v;
        std::uint32_t color;
    };
    GlProgram program_;  // textured
    GlProgram flat_;     // plain colour
    int uScreen_ = -1, uTexture_ = -1, uFlatScreen_ = -1;
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<PackedVertex> packed_;
    std::vector<std::uint32_t> indices_;     // the batch's, in the merged draws' order
    std::vector<UiBatch::Command> runs_;
};

}  // namespace engine
