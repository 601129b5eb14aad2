#pragma once
// A 2-D affine map p' = M p + t, for placing UI rectangles (translation,
// rotation and scale of nested RectTransforms).
#include <cmath>
#include <optional>

#include "engine/core/math.hpp"

namespace engine {

struct Affine2 {
    // Columns: where the x and y unit vectors go, then the translation.
    Vec2 ex{1, 0};
    Vec2 ey{0, 1};
    Vec2 t{0, 0};

    Vec2 apply(Vec2 p) const { return ex * p.x + ey * p.y + t; }
    Vec2 applyVector(Vec2 v) const { return ex * v.x + ey * v.y; }
    // (*this * o).apply(p) == apply(o.apply(p))
    Affine2 operator*(const Affine2& o) const { return {applyVector(o.ex), applyVector(o.ey), apply(o.t)}; }
    float determinant() const { return ex.x * ey.y - ey.x * ex.y; }
    // None when the map squashes the plane (a zero scale).
    std::optional<Affine2> inverse() const {
        const float d = determinant();
        if (!(std::abs(d) > 1e-12f)) return std::nullopt;
        const Vec2 ix{ey.y / d, -ex.y / d};
        const Vec2 iy{-ey.x / d, ex.x / d};
        Affine2 inv{ix, iy, {0, 0}};
        inv.t = -inv.applyVector(t);
        return inv;
    }
    // No rotation or shear: rectangles stay axis-aligned.
    bool axisAligned() const { return ex.y == 0 && ey.x == 0; }

    static Affine2 translate(Vec2 d) { return {{1, 0}, {0, 1}, d}; }
    static Affine2 scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    // Counter-clockwise as seen on screen, in a y-down plane.
    static Affine2 rotate(float degrees) {
        const float r = glm::radians(degrees);
        const float c = std::cos(r), s = std::sin(r);
        return {{c, -s}, {s, c}, {0, 0}};
    }
};

}  // namespace engine
