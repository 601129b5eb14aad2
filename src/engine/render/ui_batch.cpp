/*
 * Collects 2D geometry into one vertex list, one index list and a list of commands that each cover
 * a run of indices. Rectangles and frames reduce to drawQuad(), which, like drawTriangles(), asks
 * commandFor() for the run to extend and then appends to the shared lists. The top of the clip
 * stack at the time of the call decides which clip a draw gets.
 */
#include "engine/render/ui_batch.hpp"

#include <algorithm>

#include "engine/core/debug.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// {0,0,10,10} with {6,4,10,10} gives {6,4,4,6}. Rectangles that merely touch count as not
// overlapping.
UiRect UiRect::intersect(const UiRect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

UiBatch::Command& UiBatch::commandFor(const std::shared_ptr<const Texture>& texture) {
    const bool clipped = !clips_.empty();
    const UiRect clip = clipped ? clips_.back() : UiRect{};
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Only the last command may be extended: joining an earlier one would change the drawing
        // order. The reference returned is valid until commands_ grows again.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip)) return last;
    }
    Command c;
    c.texture = texture;
    c.clip = clip;
    c.clipped = clipped;
    c.firstIndex = std::uint32_t(indices_.size());
    commands_.push_back(std::move(c));
    return commands_.back();
}

void UiBatch::drawRect(const UiRect& r, const Color& tint, std::shared_ptr<const Texture> texture, const UiRect& uv) {
    drawQuad({Vec2(r.x, r.y), Vec2(r.right(), r.y), Vec2(r.right(), r.bottom()), Vec2(r.x, r.bottom())}, tint,
             std::move(texture), uv);
}

void UiBatch::drawQuad(const std::array<Vec2, 4>& c, const Color& tint, std::shared_ptr<const Texture> texture,
                       const UiRect& uv) {
    if (tint.a <= 0) return;
    // Tested before commandFor(), so an invisible quad leaves no command with zero indices behind.
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    Command& cmd = commandFor(texture);
    const auto base = std::uint32_t(vertices_.size());
    vertices_.push_back({c[0], {uv.x, uv.y}, tint});
    vertices_.push_back({c[1], {uv.right(), uv.y}, tint});
    vertices_.push_back({c[2], {uv.right(), uv.bottom()}, tint});
    vertices_.push_back({c[3], {uv.x, uv.bottom()}, tint});
    // Two triangles sharing the diagonal from corner 0 to corner 2. For a second quad base is 4,
    // giving 4,5,6 and 4,6,7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    cmd.indexCount += 6;
}

void UiBatch::drawTriangles(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                            std::shared_ptr<const Texture> texture) {
    if (indices.size() < 3) return;
    if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
    // All indices are checked before anything is appended, so a dropped call leaves the batch
    // untouched.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) {
            if (!warnedBadIndex_) Debug::logWarning("ui batch: triangle index past the vertex list; call dropped");
            warnedBadIndex_ = true;
            return;
        }
    Command& cmd = commandFor(texture);
    const auto base = std::uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Leftover indices that make no whole triangle are cut off: 7 become 6. Each kept one is
    // shifted by base, from the caller's list to the shared one.
    const std::size_t n = indices.size() / 3 * 3;
    for (std::size_t k = 0; k < n; ++k) indices_.push_back(base + indices[k]);
    cmd.indexCount += std::uint32_t(n);
}

void UiBatch::drawFrame(const UiRect& r, float t, const Color& color) {
    // At most half the shorter side, so opposite strips never overlap: thickness 8 in a 100x10
    // rectangle becomes 5.
    t = std::min({t, r.width * 0.5f, r.height * 0.5f});
    if (t <= 0) return;
    drawRect({r.x, r.y, r.width, t}, color);
    drawRect({r.x, r.bottom() - t, r.width, t}, color);
    // The side strips fit between the top and bottom ones; overlapping corners would blend a
    // translucent colour twice.
    drawRect({r.x, r.y + t, t, r.height - 2 * t}, color);
    drawRect({r.right() - t, r.y + t, t, r.height - 2 * t}, color);
}

void UiBatch::pushClip(const UiRect& rect) {
    // Each entry is already cut by those below it, so the top alone is the full clip, and an empty
    // clip stays empty however much is pushed on it.
    clips_.push_back(clips_.empty() ? rect : clips_.back().intersect(rect));
}

void UiBatch::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

const UiRect& UiBatch::currentClip() const {
    static const UiRect none{};
    return clips_.empty() ? none : clips_.back();
}

void UiBatch::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    // Also drops clips left unpopped, so they cannot reach the next frame. warnedBadIndex_ is
    // kept, so the warning comes once per batch, not once per frame.
    clips_.clear();
}

}  // namespace engine
