/*
 * Answers whether the next frame may be skipped by comparing it with a copy of the last presented
 * one. presented() stores the copy: sizes and version counters, what each window camera clears,
 * and both UI lists. repeats() compares in order of cost, from plain numbers through the cameras
 * to the whole vertex lists. Both ask nothingNewFromCameras(), so a frame that showed 3D content
 * leaves no valid copy and the next one is drawn.
 */
#include "engine/render/unchanged_frame.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

bool sameVertex(const UiVertex& a, const UiVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

}  // namespace

bool UnchangedFrame::nothingNewFromCameras(const RenderRegistry& registry, std::vector<CameraClearing>* out) {
    // Cameras redrawn on request stay out of this mask, so meshes moving in front of them do not
    // force a frame.
    std::uint32_t seen = 0;  // layers some window camera draws
    for (RenderComponent* c : registry.list(RenderKind::Camera)) {
        const auto* cam = static_cast<const Camera*>(c);
        if (!cam->enabled) continue;
        if (cam->targetTexture) {
            if (cam->renderRequested()) return false;
            continue;
        }
        if (cam->redrawnOnRequest) {
            if (cam->renderRequested()) return false;
        } else {
            if (cam->clearFlags == CameraClear::Sky) return false;
            seen |= cam->cullingMask;
        }
        if (out) out->push_back({cam->clearFlags, cam->backgroundColor, cam->viewport, cam->depth});
    }
    // With no layer seen, meshes and lines cannot reach the window and need no scan.
    if (seen == 0) return true;
    // Lines are not tested against the layer mask: one enabled line anywhere is enough.
    for (RenderComponent* c : registry.list(RenderKind::Line))
        if (c->enabled) return false;
    // A mesh on layer 3 tests bit 1 << 3 = 8 of the mask. The & 31 keeps the shift within the 32
    // bits.
    for (RenderComponent* c : registry.list(RenderKind::Mesh))
        if (c->enabled && (seen & (1u << (unsigned(c->gameObject().layer()) & 31u)))) return false;
    return true;
}

bool UnchangedFrame::same(const Picture& p, const UiBatch* batch) {
    // A missing batch equals an empty picture, which is what record() stores for null.
    if (!batch) return p.runs.empty() && p.vertices.empty();
    const auto& cmds = batch->commands();
    if (cmds.size() != p.runs.size() || batch->indices() != p.indices ||
        !std::equal(p.vertices.begin(), p.vertices.end(), batch->vertices().begin(), batch->vertices().end(), sameVertex))
        return false;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const UiBatch::Command& c = cmds[i];
        // The version catches a texture whose content changed while its address stayed the same.
        const Run run{c.texture.get(), c.texture ? c.texture->version() : 0, c.clip, c.clipped, c.firstIndex,
                      c.indexCount};
        if (!(run == p.runs[i])) return false;
    }
    return true;
}

void UnchangedFrame::record(Picture& p, const UiBatch* batch) {
    p.runs.clear();
    p.textures.clear();
    if (!batch) {
        p.vertices.clear();
        p.indices.clear();
        return;
    }
    p.vertices.assign(batch->vertices().begin(), batch->vertices().end());
    p.indices.assign(batch->indices().begin(), batch->indices().end());
    for (const UiBatch::Command& c : batch->commands()) {
        p.runs.push_back({c.texture.get(), c.texture ? c.texture->version() : 0, c.clip, c.clipped, c.firstIndex,
                          c.indexCount});
        // Only neighbouring repeats are skipped, so runs A, A, B, A keep A, B, A; the extra
        // reference does no harm.
        if (c.texture && (p.textures.empty() || p.textures.back() != c.texture)) p.textures.push_back(c.texture);
    }
}

bool UnchangedFrame::repeats(const Frame& f, double now) const {
    // With 0.5 s and a picture presented at 10.0, a frame at 10.4 may repeat and one at 10.5 is
    // drawn. A clock that went back also forces a draw.
    if (!valid_ || !f.registry || now - at_ >= double(refreshSeconds) || now < at_) return false;
    if (f.framebufferWidth != last_.framebufferWidth || f.framebufferHeight != last_.framebufferHeight ||
        f.screenWidth != last_.screenWidth || f.screenHeight != last_.screenHeight ||
        f.gpuGeneration != last_.gpuGeneration || f.qualityVersion != last_.qualityVersion)
        return false;
    thread_local std::vector<CameraClearing> cameras;
    cameras.clear();
    if (!nothingNewFromCameras(*f.registry, &cameras) || cameras != cameras_) return false;
    return same(pictures_[0], f.ui[0]) && same(pictures_[1], f.ui[1]);
}

void UnchangedFrame::presented(const Frame& f, double now) {
    cameras_.clear();
    valid_ = f.registry && nothingNewFromCameras(*f.registry, &cameras_);
    if (!valid_) {
        // Nothing to compare with next time; let go of the last picture's textures.
        for (Picture& p : pictures_) record(p, nullptr);
        return;
    }
    at_ = now;
    // repeats() reads only the sizes and versions from this copy, not its pointers, so the batches
    // may be emptied afterwards.
    last_ = f;
    record(pictures_[0], f.ui[0]);
    record(pictures_[1], f.ui[1]);
}

}  // namespace engine
