#pragma once
// 2-D helpers for the shaped hit test.
#include "engine/core/math.hpp"

struct Vector2Extensions {
    // Whether p lies in the triangle (t0, t1, t3), by the signs of twice the
    // signed areas s and t against the triangle's own A. Points on an edge or
    // a corner count as inside, for either winding.
    static bool PointInTriangle2D(engine::Vec2 p, engine::Vec2 t0, engine::Vec2 t1, engine::Vec2 t3);
};
