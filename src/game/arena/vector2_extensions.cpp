#include "game/arena/vector2_extensions.hpp"

bool Vector2Extensions::PointInTriangle2D(engine::Vec2 p, engine::Vec2 t0, engine::Vec2 t1, engine::Vec2 t3) {
    const float s = p.y * (t0.x - t3.x) + (t0.y * t3.x - t0.x * t3.y) + p.x * (t3.y - t0.y);
    const float t = p.y * (t1.x - t0.x) + (t0.x * t1.y - t0.y * t1.x) + p.x * (t0.y - t1.y);
    const float A = t1.x * t3.y + t0.x * (t1.y - t3.y) + t0.y * (t3.x - t1.x) - t1.y * t3.x;
    // s and t must lie on A's side of zero (zero belongs to both sides), so
    // that edge points count as inside for clockwise triangles too; a plain
    // "(s < 0) != (t < 0)" test drops two edges of those.
    if (A < 0) return s <= 0 && t <= 0 && s + t >= A;
    return s >= 0 && t >= 0 && s + t <= A;
}
