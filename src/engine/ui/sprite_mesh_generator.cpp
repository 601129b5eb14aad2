/*
 * Turns the alpha channel of an image into a triangle mesh in sprite-local units. Pixels above the
 * threshold form a mask, whose borders are traced into closed loops, filtered by area and
 * simplified. The sign of a loop's area tells outer outlines from holes, and every later step
 * relies on it. Triangulation cuts each hole into its outer polygon through a bridge, then clips
 * ears off the single outline that results. When the image is unusable or the vertices are too
 * many, the mesh stays empty and Sprite::create falls back to the rectangle.
 */
#include "engine/ui/sprite_mesh_generator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/debug.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
namespace sprite_mesh {
namespace {

// The z part of the 3D cross product. With y down, a positive result means that b turns clockwise
// on screen from a.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float pointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of zero length gives t = 0, so the distance is measured to a and nothing is
    // divided by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Marks the points between first and last that must stay. The point farthest from the chord is
// kept if it is more than tol away, and both halves are then treated the same way. The two end
// points are not marked here; the caller must do that.
void douglasPeucker(const Polygon& pts, std::size_t first, std::size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float best = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const float d = pointSegmentDistance(pts[i], pts[first], pts[last]);
        if (d > best) {
            best = d;
            at = i;
        }
    }
    if (best > tol) {
        keep[at] = true;
        douglasPeucker(pts, first, at, tol, keep);
        douglasPeucker(pts, at, last, tol, keep);
    }
}

bool pointInPolygon(Vec2 p, const Polygon& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // Counts edges crossed by a ray to the right; an odd number means inside. The first test
        // holds only if the edge's ends lie on different sides of p.y, so horizontal edges are
        // skipped and b.y - a.y is never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Proper crossing of segments ab and cd (touching at an end point does not count).
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // A bridge starts and ends on outline vertices, so the edges that meet there must not block
    // it. Exact comparison works because the points are copies of each other.
    if (a == c || a == d || b == c || b == d) return false;
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    // Each segment must have the other's end points strictly on opposite sides; a zero falls
    // through to the collinear checks below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Collinear overlaps block a bridge too.
    auto onSeg = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    if (d1 == 0 && onSeg(a, b, c)) return true;
    if (d2 == 0 && onSeg(a, b, d)) return true;
    if (d3 == 0 && onSeg(c, d, a)) return true;
    if (d4 == 0 && onSeg(c, d, b)) return true;
    return false;
}

bool segmentClear(Vec2 a, Vec2 b, const std::vector<const Polygon*>& polys) {
    for (const Polygon* poly : polys)
        for (std::size_t i = 0, j = poly->size() - 1; i < poly->size(); j = i++)
            if (segmentsCross(a, b, (*poly)[j], (*poly)[i])) return false;
    return true;
}

// Joins a hole into its outer polygon through a bridge from the hole's
// right-most vertex to the nearest outer vertex it can see.
void bridge(Polygon& outer, const Polygon& hole, const std::vector<const Polygon*>& others) {
    // m is the hole's right-most vertex, where the bridge starts.
    std::size_t m = 0;
    for (std::size_t i = 1; i < hole.size(); ++i)
        if (hole[i].x > hole[m].x) m = i;
    const Vec2 M = hole[m];
    std::vector<std::size_t> order(outer.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glm::length(outer[a] - M) < glm::length(outer[b] - M);
    });
    // Holes not yet joined block the bridge as well. Those joined earlier are already part of
    // outer.
    std::vector<const Polygon*> blockers = others;
    blockers.push_back(&outer);
    blockers.push_back(&hole);
    // If no vertex is in clear view, the nearest one is used, so the hole is still joined.
    std::size_t v = order.front();
    for (std::size_t cand : order)
        if (segmentClear(M, outer[cand], blockers)) {
            v = cand;
            break;
        }
    Polygon merged;
    merged.reserve(outer.size() + hole.size() + 2);
    // The outline goes to v, around the whole hole back to m, and returns to v, so both bridge
    // ends appear twice. With 4 outer points, v = 1, 4 hole points and m = 2, the order is o0 o1
    // h2 h3 h0 h1 h2 o1 o2 o3, which is 10 points.
    merged.insert(merged.end(), outer.begin(), outer.begin() + std::ptrdiff_t(v) + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
    merged.insert(merged.end(), outer.begin() + std::ptrdiff_t(v), outer.end());
    outer = std::move(merged);
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean outside. A point on an edge gives a zero and counts as inside, whichever
    // way the triangle winds.
    return !(neg && pos);
}

// Ear clipping of a polygon with positive area; a polygon that has no ear
// left (a self-touching outline) gives its least bad vertex instead.
void earClip(const Polygon& poly, std::uint32_t base, std::vector<std::uint32_t>& out) {
    // Holds the vertices not yet clipped, as positions in poly. Each round removes exactly one, so
    // the loop ends even on a broken outline.
    std::vector<std::uint32_t> idx(poly.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = std::uint32_t(i);
    while (idx.size() > 3) {
        const std::size_t n = idx.size();
        std::size_t ear = n, convexFallback = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vec2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
            const float turn = cross(b - a, c - b);
            if (turn <= 0) continue;  // reflex or flat
            if (convexFallback == n) convexFallback = i;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const Vec2 p = poly[idx[k]];
                // Compared by position and not by index: bridging leaves vertices with equal
                // coordinates, and such a twin of a corner would otherwise block the ear.
                if (p == a || p == b || p == c) continue;
                if (inTriangle(p, a, b, c)) empty = false;
            }
            if (empty) ear = i;
        }
        // With no empty ear, the first convex vertex is taken, or vertex 0 if none is convex.
        if (ear == n) ear = convexFallback != n ? convexFallback : 0;
        const Vec2 a = poly[idx[(ear + n - 1) % n]], b = poly[idx[ear]], c = poly[idx[(ear + 1) % n]];
        // A flat or reflex vertex is dropped without a triangle, so the output holds only
        // triangles of positive turn.
        if (cross(b - a, c - b) > 0) {
            out.push_back(base + idx[(ear + n - 1) % n]);
            out.push_back(base + idx[ear]);
            out.push_back(base + idx[(ear + 1) % n]);
        }
        idx.erase(idx.begin() + std::ptrdiff_t(ear));
    }
    if (idx.size() == 3) {
        const Vec2 a = poly[idx[0]], b = poly[idx[1]], c = poly[idx[2]];
        if (cross(b - a, c - b) > 0)
            for (std::uint32_t i : idx) out.push_back(base + i);
    }
}

}  // namespace

// Shoelace sum, positive for loops that run clockwise on screen. The unit square (0,0) (1,0) (1,1)
// (0,1) sums to 2 and gives 1.
float signedArea(const Polygon& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += cross(p[j], p[i]);
    return a * 0.5f;
}

std::vector<Polygon> traceOutlines(const std::vector<std::uint8_t>& mask, int w, int h) {
    // Cells outside the mask count as empty, so shapes that touch the border still get closed
    // outlines.
    auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    struct Edge {
        int x0, y0, x1, y1;
        bool used = false;
    };
    std::vector<Edge> edges;
    std::unordered_map<long long, std::vector<std::size_t>> from;
    // Corners run from 0 to w, one more than the pixels in a row, so w + 1 keeps the keys of
    // neighbouring rows apart.
    auto key = [&](int x, int y) { return (long long)y * (w + 1) + x; };
    auto add = [&](int x0, int y0, int x1, int y1) {
        from[key(x0, y0)].push_back(edges.size());
        edges.push_back({x0, y0, x1, y1});
    };
    // Each solid pixel's open sides, clockwise on screen: the solid side is on the right.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) continue;
            // A lone pixel at (0,0) gives the edges (0,0)-(1,0)-(1,1)-(0,1) and back. Around a
            // hole the same rule runs the other way, which makes its area negative.
            if (!solid(x, y - 1)) add(x, y, x + 1, y);
            if (!solid(x + 1, y)) add(x + 1, y, x + 1, y + 1);
            if (!solid(x, y + 1)) add(x + 1, y + 1, x, y + 1);
            if (!solid(x - 1, y)) add(x, y + 1, x, y);
        }
    std::vector<Polygon> loops;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        Polygon loop;
        std::size_t e = start;
        while (!edges[e].used) {
            edges[e].used = true;
            const Edge& cur = edges[e];
            loop.push_back({float(cur.x0), float(cur.y0)});
            const Vec2 dir{float(cur.x1 - cur.x0), float(cur.y1 - cur.y0)};
            // Where two diagonal pixels meet, turn right: they stay apart.
            std::size_t next = edges.size();
            // Turns are scored 1 for right, 0 for straight on and -1 for left, so -2 lets the
            // first candidate win. With pixels (0,0) and (1,1) solid, going down into corner (1,1)
            // picks the edge to (0,1), which belongs to the same pixel.
            float bestTurn = -2;
            for (std::size_t cand : from[key(cur.x1, cur.y1)]) {
                // The start edge is already used but stays a candidate, so that reaching it again
                // closes the loop.
                if (edges[cand].used && cand != start) continue;
                const Vec2 d{float(edges[cand].x1 - edges[cand].x0), float(edges[cand].y1 - edges[cand].y0)};
                const float turn = cross(dir, d) > 0 ? 1.0f : cross(dir, d) == 0 ? 0.0f : -1.0f;
                if (turn > bestTurn) {
                    bestTurn = turn;
                    next = cand;
                }
            }
            if (next == edges.size() || next == start) break;
            e = next;
        }
        // Keep only the corners.
        Polygon corners;
        const std::size_t n = loop.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
            // Points on straight runs have a zero cross product and go. A 3 x 1 block shrinks from
            // 8 points to its 4 corners.
            if (cross(b - a, c - b) != 0) corners.push_back(b);
        }
        if (corners.size() >= 3) loops.push_back(std::move(corners));
    }
    return loops;
}

Polygon simplify(const Polygon& loop, float tolerance) {
    const std::size_t n = loop.size();
    // Loops of up to four points, such as rectangles, stay exact.
    if (n <= 4 || tolerance <= 0) return loop;
    // Split the closed loop at its two farthest-apart points (approximately).
    std::size_t far = 0;
    float best = -1;
    for (std::size_t i = 1; i < n; ++i) {
        const float d = glm::length(loop[i] - loop[0]);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    Polygon open(loop.begin(), loop.end());
    // The first point is repeated at the end so that the second chain, from far back to the start,
    // has an end point. The copy loop below stops before it.
    open.push_back(loop[0]);
    std::vector<bool> keep(open.size(), false);
    keep[0] = keep[far] = keep[open.size() - 1] = true;
    douglasPeucker(open, 0, far, tolerance, keep);
    douglasPeucker(open, far, open.size() - 1, tolerance, keep);
    Polygon out;
    for (std::size_t i = 0; i + 1 < open.size(); ++i)
        if (keep[i]) out.push_back(open[i]);
    // A thin shape can shrink to its two split points; the untouched loop is returned then,
    // because two points enclose nothing.
    if (out.size() < 3) return loop;
    return out;
}

void triangulate(const std::vector<Polygon>& loops, std::vector<Vec2>& vertices, std::vector<std::uint32_t>& indices) {
    std::vector<const Polygon*> outers, holes;
    // The pointers refer into loops, which must stay unchanged until the end of this function.
    for (const Polygon& p : loops) (signedArea(p) > 0 ? outers : holes).push_back(&p);
    // Each hole goes to the smallest outer polygon around it.
    std::vector<std::vector<const Polygon*>> holesOf(outers.size());
    for (const Polygon* hole : holes) {
        std::size_t bestOuter = outers.size();
        float bestArea = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < outers.size(); ++i) {
            const float a = signedArea(*outers[i]);
            // The small shift moves the test point off the whole-number grid lines on which traced
            // edges lie. Taking the smallest area picks the inner shape when one shape sits inside
            // a hole of another.
            if (a < bestArea && pointInPolygon((*hole)[0] + Vec2(0.01f, 0.013f), *outers[i])) {
                bestArea = a;
                bestOuter = i;
            }
        }
        // A hole that lies in no outer polygon is left out.
        if (bestOuter < outers.size()) holesOf[bestOuter].push_back(hole);
    }
    for (std::size_t i = 0; i < outers.size(); ++i) {
        Polygon merged = *outers[i];
        auto& hs = holesOf[i];
        std::sort(hs.begin(), hs.end(), [](const Polygon* a, const Polygon* b) {
            auto maxX = [](const Polygon* p) {
                float m = -std::numeric_limits<float>::max();
                for (const Vec2& v : *p) m = std::max(m, v.x);
                return m;
            };
            // Holes that reach farthest right are joined first. Their vertices then belong to
            // merged, and the holes further left can bridge to them.
            return maxX(a) > maxX(b);
        });
        for (std::size_t k = 0; k < hs.size(); ++k) {
            std::vector<const Polygon*> rest(hs.begin() + std::ptrdiff_t(k) + 1, hs.end());
            bridge(merged, *hs[k], rest);
        }
        // Taken before the insert, since earClip numbers from zero within its own polygon: after a
        // first outline of 10 vertices, the second one starts at index 10.
        const std::uint32_t base = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), merged.begin(), merged.end());
        earClip(merged, base, indices);
    }
}

}  // namespace sprite_mesh

SpriteMesh generateSpriteMesh(const ImageData& image, const UiRect& region, const SpriteMeshOptions& o) {
    SpriteMesh out;
    // The byte count must match four channels per pixel; the mask loop below indexes the buffer
    // without further checks.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return out;
    int rx = 0, ry = 0, w = image.width, h = image.height;
    if (region.width > 0 && region.height > 0) {
        // The region is cut to the image: x = 90 with width 20 in an image 100 wide leaves rx = 90
        // and w = 10.
        rx = std::clamp(int(region.x), 0, image.width);
        ry = std::clamp(int(region.y), 0, image.height);
        w = std::clamp(int(region.width), 0, image.width - rx);
        h = std::clamp(int(region.height), 0, image.height - ry);
    }
    if (w <= 0 || h <= 0) return out;
    std::vector<std::uint8_t> mask(std::size_t(w) * std::size_t(h));
    // The mask is local to the region, so rx and ry are added only when reading. Offset 3 is the
    // alpha byte of a pixel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                image.rgba[(std::size_t(ry + y) * std::size_t(image.width) + std::size_t(rx + x)) * 4 + 3] >
                o.alphaThreshold;

    std::vector<sprite_mesh::Polygon> loops;
    for (auto& loop : sprite_mesh::traceOutlines(mask, w, h)) {
        // abs() lets the limit apply to holes too. With the default of 4, a 2 x 2 block stays and
        // a single pixel goes.
        if (std::abs(sprite_mesh::signedArea(loop)) < o.minArea) continue;
        auto s = sprite_mesh::simplify(loop, o.tolerance);
        // Simplifying can shrink a loop, so the second limit is only half as strict; it removes
        // loops that have nearly collapsed.
        if (std::abs(sprite_mesh::signedArea(s)) >= o.minArea * 0.5f) loops.push_back(std::move(s));
    }
    std::vector<Vec2> verts;
    std::vector<std::uint32_t> idx;
    sprite_mesh::triangulate(loops, verts, idx);
    // Sprite indices are 16 bits wide. Returning here leaves out empty, with neither vertices nor
    // triangles.
    if (verts.size() > std::numeric_limits<std::uint16_t>::max()) {
        Debug::logWarning("Sprite mesh has too many vertices; using the whole rectangle");
        return out;
    }
    out.vertices.reserve(verts.size());
    // Pixels become fractions measured from the centre of the region: x = 16 in a width of 64
    // gives 0.25 - 0.5 = -0.25.
    for (const Vec2& v : verts) out.vertices.push_back({v.x / float(w) - 0.5f, v.y / float(h) - 0.5f});
    out.triangles.assign(idx.begin(), idx.end());
    return out;
}

std::shared_ptr<const Sprite> makeShapedSprite(std::shared_ptr<const Texture> texture, std::string name,
                                               const SpriteMeshOptions& options) {
    Sprite::Options o;
    o.name = std::move(name);
    if (texture) {
        // The image must be read before the texture pointer is moved into the options below. With
        // no texture the mesh stays empty and the sprite is a plain rectangle.
        SpriteMesh m = generateSpriteMesh(texture->image(), {}, options);
        o.vertices = std::move(m.vertices);
        o.triangles = std::move(m.triangles);
    }
    o.texture = std::move(texture);
    return Sprite::create(std::move(o));
}

}  // namespace engine
