#pragma once
// A line through points, drawn as a flat ribbon that faces the camera,
// unlit, in one colour (blended when alpha < 1).
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

class LineRenderer : public RenderComponent {
public:
    LineRenderer() : RenderComponent(RenderKind::Line) {}
    LineRenderer(const LineRenderer&) = default;

    std::vector<Vec3> points;    // world space, or the object's local space when useWorldSpace is off
    float width = 0.1f;          // metres
    Color color = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return int(points.size()); }
    void setPositionCount(int n) { points.resize(n > 0 ? std::size_t(n) : 0); }
    // Grows the list when index is past its end; negative indices are ignored.
    void setPosition(int index, const Vec3& p) {
        if (index < 0) return;
        if (std::size_t(index) >= points.size()) points.resize(std::size_t(index) + 1);
        points[std::size_t(index)] = p;
    }
};

}  // namespace engine
