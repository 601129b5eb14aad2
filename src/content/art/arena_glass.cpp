/*
 * Builds the clear walls as two meshes, upright quads for the glass and steel boxes for the frame.
 * One lambda adds a pane with its rail and posts between two floor points; it runs for every wall
 * run the boards also follow, then at each end for the stretch over the goal mouth.
 */
#include "content/art/arena_glass.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/ad_boards.hpp"
#include "content/art/mesh_builder.hpp"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

GlassMeshes glassMeshes(const ArenaShape& a) {
    MeshBuilder panes, frame;
    // With the default shape the glass starts 0.06 m above the boards: 0.6 + 1.0 + 0.06 = 1.66 m.
    const float bottom = a.rampHeight + arena::kBoardHeight + 0.06f, top = arena::kWallHeight;
    const Color steel = Color::hex(0xC9D2DE);
    auto pane = [&](Vec2 p, Vec2 q, float y0) {
        const Vec2 d = q - p;
        Vec2 in(-d.y, d.x);
        if (glm::dot(in, (p + q) * 0.5f) > 0) in = -in;  // towards the pitch
        panes.quad({p.x, y0, p.y}, {q.x, y0, q.y}, {q.x, top, q.y}, {p.x, top, p.y}, Color::white(), {in.x, 0, in.y});
        // The rail along the top, posts at the run's start and about every 7.5 m.
        const float len = glm::length(d);
        const Vec2 mid = (p + q) * 0.5f;
        engine::Mat4 along(1.0f);
        along[0] = engine::Vec4(d.x / len, 0, d.y / len, 0);
        along[2] = engine::Vec4(in.x, 0, in.y, 0) / std::max(glm::length(in), 1e-6f);
        along[3] = engine::Vec4(mid.x, top, mid.y, 1);
        frame.box(along, {len, 0.22f, 0.22f}, steel);
        // The loop stops short of q, so runs that meet don't double a post: 50 m gives 7 posts,
        // 7.14 m apart.
        const int posts = std::max(1, int(std::round(len / 7.5f)));
        for (int k = 0; k < posts; ++k) {
            const Vec2 at = p + d * (float(k) / float(posts));
            frame.box({at.x, (y0 + top) * 0.5f, at.y}, {0.12f, top - y0, 0.12f}, steel, kFaceAll & ~kFaceBottom & ~kFaceTop);
        }
    };
    for (const auto& [p, q] : wallRuns(a)) pane(p, q, bottom);
    // Over each mouth, from the crossbar up.
    const float gap = a.goalHalfWidth + 2 * arena::kPostRadius + 0.1f;
    for (float s : {-1.0f, 1.0f}) pane({-gap, s * a.halfLength}, {gap, s * a.halfLength}, arena::kGoalHeight + 2 * arena::kPostRadius);
    return {panes.build(), frame.build()};
}

}  // namespace art
