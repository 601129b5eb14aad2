/*
 * Builds shapes as closures that return a signed distance, each paired with a box that bounds
 * where drawing has to look. The factories capture their measures by value, and the operators copy
 * their operands' closures, so a combined shape outlives its parts, and each operation adds
 * another layer of calls per sample. A box that is too small clips the drawn edge, so the basic
 * outlines get a margin of one pixel and the operations carry it along.
 */
#include "content/art/shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Plain float arithmetic: these run per pixel, also in unoptimised builds.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
    const float len2 = bax * bax + bay * bay;
    // A segment of no length would divide by zero; h = 0 measures to the point a instead.
    float h = len2 > 1e-12f ? (pax * bax + pay * bay) / len2 : 0.0f;
    // Clamping makes points past an end measure to that end: from (0, 0) to (10, 0), the point
    // (13, 4) has h = 1.3, cut to 1, and distance 5.
    h = h < 0 ? 0 : (h > 1 ? 1 : h);
    const float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Shape Shape::circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return glm::length(p - c) - r; }, c - Vec2(r + 1), c + Vec2(r + 1));
}

Shape Shape::ring(Vec2 c, float r, float thickness) {
    const float h = thickness * 0.5f;
    // With r = 10 and thickness 4, a point 11 from the centre gives 1 - 2 = -1, inside the band.
    return Shape([c, r, h](Vec2 p) { return std::abs(glm::length(p - c) - r) - h; }, c - Vec2(r + h + 1),
                 c + Vec2(r + h + 1));
}

Shape Shape::roundedRect(Vec2 lo, Vec2 hi, float radius) {
    // The absolute value lets the two corners come in any order.
    const Vec2 c = (lo + hi) * 0.5f, half = glm::abs(hi - lo) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [c, half, radius](Vec2 p) {
            // q is measured from the rectangle shrunk by the radius. For half (10, 5) and radius
            // 2, the offset (11, 7) gives q = (3, 4) and distance 5 - 2 = 3; the centre gives -3 -
            // 2 = -5.
            const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        c - half - Vec2(1), c + half + Vec2(1));
}

Shape Shape::segment(Vec2 a, Vec2 b, float width) {
    const float h = width * 0.5f;
    return Shape([a, b, h](Vec2 p) { return segmentDistance(p, a, b) - h; }, glm::min(a, b) - Vec2(h + 1),
                 glm::max(a, b) + Vec2(h + 1));
}

Shape Shape::polyline(std::vector<Vec2> pts, float width) {
    const float h = width * 0.5f;
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (Vec2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Without points the extremes above would remain as an inverted box.
    if (pts.empty()) lo = hi = Vec2(0);
    return Shape(
        [pts = std::move(pts), h](Vec2 p) {
            if (pts.empty()) return std::numeric_limits<float>::max();
            // Starting from the first point makes a single point draw as a dot.
            float d = glm::length(p - pts[0]);
            for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
            return d - h;
        },
        lo - Vec2(h + 1), hi + Vec2(h + 1));
}

Shape Shape::polygon(std::vector<Vec2> v) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (Vec2 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Too few points to enclose an area: the huge distance reads as outside everywhere, so nothing
    // is drawn.
    if (v.size() < 3) return Shape([](Vec2) { return std::numeric_limits<float>::max(); }, Vec2(0), Vec2(0));
    return Shape(
        [v = std::move(v)](Vec2 p) {
            // Exact distance to the outline; the sign flips at each crossing of a ray along +x.
            float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
            float s = 1;
            // j trails i and starts at the last point, which brings in the closing edge.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = p.x - v[i].x, wy = p.y - v[i].y;
                // The lower limit keeps repeated points from dividing by zero.
                const float ee = std::max(ex * ex + ey * ey, 1e-12f);
                float h = (wx * ex + wy * ey) / ee;
                h = h < 0 ? 0 : (h > 1 ? 1 : h);
                const float bx = wx - ex * h, by = wy - ey * h;
                d = std::min(d, bx * bx + by * by);
                // One end is tested with >= and the other with <, so a ray through a shared vertex
                // does not count it twice. c3 tells on which side of the edge p lies, which
                // decides whether the ray to the right meets it.
                const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = ex * wy > ey * wx;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
        },
        lo - Vec2(1), hi + Vec2(1));
}

Shape Shape::operator|(const Shape& o) const {
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::min(a(p), b(p)); }, glm::min(lo_, o.lo_),
                 glm::max(hi_, o.hi_));
}

Shape Shape::operator&(const Shape& o) const {
    // For shapes far apart lo passes hi, and a loop over that box visits nothing.
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), b(p)); }, glm::max(lo_, o.lo_),
                 glm::min(hi_, o.hi_));
}

Shape Shape::operator-(const Shape& o) const {
    // Negating b swaps its inside and outside. Cutting adds no area, so this shape's own box still
    // fits.
    return Shape([a = distance_, b = o.distance_](Vec2 p) { return std::max(a(p), -b(p)); }, lo_, hi_);
}

Shape Shape::grown(float d) const {
    // Shrinking keeps the old box, larger than needed but still valid.
    return Shape([a = distance_, d](Vec2 p) { return a(p) - d; }, lo_ - Vec2(std::max(d, 0.0f)),
                 hi_ + Vec2(std::max(d, 0.0f)));
}

Shape Shape::moved(Vec2 off) const {
    // The sample point moves back by off, which shifts the shape forward by it.
    return Shape([a = distance_, off](Vec2 p) { return a(p - off); }, lo_ + off, hi_ + off);
}

std::vector<Vec2> starPoints(Vec2 c, int tips, float outer, float inner, float rotationDegrees) {
    std::vector<Vec2> pts;
    tips = std::max(tips, 3);
    const bool star = std::abs(outer - inner) > 1e-6f;
    // A star alternates outer and inner points, so 5 tips give 10 points, 36 degrees apart; equal
    // radii need just the tips.
    const int n = star ? tips * 2 : tips;
    for (int k = 0; k < n; ++k) {
        const float a = (rotationDegrees / 180.0f - float(k) * 2.0f / float(n)) * kPi;
        const float r = star && (k % 2) ? inner : outer;
        pts.push_back(c + Vec2(std::sin(a), -std::cos(a)) * r);  // y down: -cos is up
    }
    return pts;
}

}  // namespace art
