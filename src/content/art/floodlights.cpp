#include "content/art/floodlights.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/mesh_builder.hpp"

namespace art {

using engine::Color;
using engine::Vec3;

namespace {

// The mast: four legs leaning in towards the top, tied by `braceRows` rows of braces.
void mast(MeshBuilder& tower, int braceRows, const Color& steel) {
    const float h = kFloodlightHeight;
    const float base = 1.6f, top = 0.55f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 a(sx * base, 0, sz * base), b(sx * top, h - 2, sz * top);
            const Vec3 d = b - a;
            const float len = glm::length(d);
            // A leg: a thin box turned from y onto its lean.
            const Vec3 axis = glm::cross(Vec3(0, 1, 0), d / len);
            const float angle = std::asin(std::min(glm::length(axis), 1.0f));
            engine::Mat4 t = translation((a + b) * 0.5f);
            if (glm::length(axis) > 1e-6f) t = t * glm::mat4_cast(glm::angleAxis(angle, glm::normalize(axis)));
            tower.box(t, {0.22f, len, 0.22f}, steel);
        }
    for (int k = 1; k <= braceRows; ++k) {
        const float y = (h - 2) * float(k) / float(braceRows + 1);
        const float w = base + (top - base) * y / (h - 2);
        // Their ends lie inside the legs.
        for (float s : {-1.0f, 1.0f}) {
            tower.box({s * w, y, 0}, {0.12f, 0.12f, 2 * w}, steel, kFaceAll & ~(kFaceFront | kFaceBack));
            tower.box({0, y, s * w}, {2 * w, 0.12f, 0.12f}, steel, kFaceAll & ~(kFaceLeft | kFaceRight));
        }
    }
}

// The platform under the head and the head's frame, tilted 25 degrees down towards +z.
engine::Mat4 head(MeshBuilder& tower, const Color& dark) {
    const float h = kFloodlightHeight;
    tower.box({0, h - 2.2f, 0.4f}, {7.4f, 0.2f, 2.0f}, dark);
    const engine::Mat4 head = pose({0, h, 0.6f}, {25, 0, 0});
    tower.box(head * translation({0, 0, -0.25f}), {7.2f, 4.6f, 0.5f}, dark);
    return head;
}

}  // namespace

FloodlightMeshes floodlightMeshes() {
    MeshBuilder tower, far, lamps;
    const Color steel = Color::hex(0xB9C0CB), dark = Color::hex(0x3B414C), housing = Color::hex(0x22262D);
    mast(tower, 6, steel);
    mast(far, 2, steel);
    const engine::Mat4 face = head(tower, dark);
    head(far, dark);
    // Afar the lamps' housings are one slab under the glowing faces.
    far.box(face * translation({0, 0, 0.05f}), {6.72f, 4.02f, 0.1f}, housing, kFaceAll & ~kFaceBack);
    const int cols = 5, rows = 3;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float x = -2.8f + 5.6f * float(c) / float(cols - 1), y = -1.45f + 2.9f * float(r) / float(rows - 1);
            tower.box(face * translation({x, y, 0.05f}), {1.12f, 1.12f, 0.1f}, housing, kFaceAll & ~kFaceBack);
            lamps.box(face * translation({x, y, 0.12f}), {0.92f, 0.92f, 0.06f}, Color::hex(0xFFF8E6), kFaceFront);
        }
    return {tower.build(), far.build(), lamps.build()};
}

}  // namespace art
