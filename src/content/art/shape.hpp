#pragma once
// 2D shapes as signed distance functions, for drawing icons, lettering and
// textures with smooth (anti-aliased) edges. Units are pixels of the picture
// being drawn, x right, y down; the distance is negative inside.
#include <functional>
#include <vector>

#include "engine/core/math.hpp"

namespace art {

class Shape {
public:
    using Distance = std::function<float(engine::Vec2)>;

    Shape(Distance d, engine::Vec2 lo, engine::Vec2 hi) : distance_(std::move(d)), lo_(lo), hi_(hi) {}

    static Shape circle(engine::Vec2 center, float radius);
    // An annulus: the band of `thickness` centred on the circle of `radius`.
    static Shape ring(engine::Vec2 center, float radius, float thickness);
    static Shape rect(engine::Vec2 lo, engine::Vec2 hi) { return roundedRect(lo, hi, 0); }
    static Shape roundedRect(engine::Vec2 lo, engine::Vec2 hi, float cornerRadius);
    // A stroke from a to b with round ends.
    static Shape segment(engine::Vec2 a, engine::Vec2 b, float width);
    // Strokes through the points in turn, round joins and ends.
    static Shape polyline(std::vector<engine::Vec2> points, float width);
    // A closed simple polygon, any winding.
    static Shape polygon(std::vector<engine::Vec2> points);

    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // this with o cut away
    // Grown outwards by d pixels (negative: shrunk); corners round off.
    Shape grown(float d) const;
    Shape moved(engine::Vec2 offset) const;

    float distance(engine::Vec2 p) const { return distance_(p); }
    // A box that holds every point with distance < 1 (the drawn edge included).
    engine::Vec2 lo() const { return lo_; }
    engine::Vec2 hi() const { return hi_; }

private:
    Distance distance_;
    engine::Vec2 lo_, hi_;
};

// Points of a regular star or polygon (points == inner radius gives a polygon),
// the first tip straight up from the centre.
std::vector<engine::Vec2> starPoints(engine::Vec2 center, int tips, float outerRadius, float innerRadius,
                                     float rotationDegrees = 0);

}  // namespace art
