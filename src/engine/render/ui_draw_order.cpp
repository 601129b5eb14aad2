#include "engine/render/ui_draw_order.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// The pixels a command can touch: its vertices' box, within its clip.
UiRect reach(const UiBatch& batch, const UiBatch::Command& c) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
        const Vec2 p = batch.vertices()[batch.indices()[i]].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const UiRect box{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return c.clipped ? box.intersect(c.clip) : box;
}

// Sharing only an edge is no overlap: the rasterizer gives each pixel to one side.
bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

UiRect cover(const UiRect& a, const UiRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

bool sameState(const UiBatch::Command& a, const UiBatch::Command& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

}  // namespace

void mergeUiDraws(const UiBatch& batch, std::vector<std::uint32_t>& indices, std::vector<UiBatch::Command>& runs) {
    // The runs in draw order, the pixels each can touch so far, and the run each command joins.
    std::vector<UiRect> reaches;
    std::vector<std::size_t> runOf(batch.commands().size(), SIZE_MAX);
    runs.clear();
    for (std::size_t i = 0; i < batch.commands().size(); ++i) {
        const UiBatch::Command& c = batch.commands()[i];
        if (c.indexCount == 0) continue;
        const UiRect r = reach(batch, c);
        // The latest run it may join: back past runs it does not overlap.
        std::size_t join = SIZE_MAX;
        for (std::size_t k = runs.size(); k-- > 0;) {
            if (sameState(runs[k], c)) {
                join = k;
                break;
            }
            if (overlap(reaches[k], r)) break;
        }
        if (join == SIZE_MAX) {
            join = runs.size();
            runs.push_back(c);
            reaches.push_back(r);
        } else {
            reaches[join] = cover(reaches[join], r);
        }
        runOf[i] = join;
    }
    indices.clear();
    for (std::size_t k = 0; k < runs.size(); ++k) {
        runs[k].firstIndex = std::uint32_t(indices.size());
        for (std::size_t i = 0; i < batch.commands().size(); ++i) {
            if (runOf[i] != k) continue;
            const UiBatch::Command& part = batch.commands()[i];
            indices.insert(indices.end(), batch.indices().begin() + part.firstIndex,
                           batch.indices().begin() + part.firstIndex + part.indexCount);
        }
        runs[k].indexCount = std::uint32_t(indices.size()) - runs[k].firstIndex;
    }
}

}  // namespace engine
