#pragma once
// Triangle geometry: CPU-side vertices and indices, uploaded to the GL
// context lazily on first draw (and again after an edit). Metres, in the
// object's local space. Meshes are shared between renderers through
// std::shared_ptr<const Mesh>.
//
// Art that never changes may leave its vertices to the GL context: given the
// code that makes it again, such a mesh drops its CPU vertices once uploaded
// and makes them again only when something reads them or a new context
// needs them. Indices and bounds stay.
//
// Winding: a triangle (a, b, c) faces the side of cross(b - a, c - a); seen
// from that side in the engine's left-handed world (x right, y up, z forward)
// it runs clockwise. The procedural shapes follow this, and append() keeps it
// for mirroring transforms.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/gpu_resources.hpp"

namespace engine {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    std::uint32_t color = 0xFFFFFFFFu;  // r, g, b, a bytes (Color::packed)
};

// An axis-aligned box, min <= max when not empty.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    float radius() const { return glm::length(max - min) * 0.5f; }  // of the enclosing sphere
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    Mesh(const Mesh& o);  // copies the data, not the uploaded copy
    Mesh(Mesh&& o) noexcept;
    Mesh& operator=(const Mesh& o);
    Mesh& operator=(Mesh&& o) noexcept;
    ~Mesh();

    // Made again first if they were left to the GL context; the reference
    // holds until the mesh is next edited.
    const std::vector<Vertex>& vertices() const;
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Once uploaded, the CPU vertices go; `remake` gives this same mesh again.
    // Any edit makes the mesh keep its vertices from then on.
    void leaveVerticesToGpu(std::function<Mesh()> remake);
    // Whether the CPU copy of the vertices is there now.
    bool hasVertices() const { return !released_; }

    // Replaces the data. Indices past the vertex count are dropped with their triangle.
    void set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    // Appends part, moved by transform (normals follow), its vertex colours
    // multiplied by tint. This is how art is built from parts into one draw.
    Mesh& append(const Mesh& part, const Mat4& transform = Mat4(1.0f), const Color& tint = Color::white());
    // Sets every vertex colour.
    Mesh& setColor(const Color& color);
    // Splits shared vertices so every triangle has its own face normal (faceted low-poly look).
    Mesh& flatShade();

    // Procedural shapes, centred on the origin, white, uv 0..1 across each face.
    static Mesh box(const Vec3& size);
    static Mesh sphere(float radius, int segments = 24, int rings = 16);  // UV sphere
    // Along y, from -height/2 to +height/2, capped.
    static Mesh cylinder(float radius, float height, int segments = 24);
    static Mesh cone(float bottomRadius, float topRadius, float height, int segments = 24);
    // Along y; height is the whole length, caps included (at least 2 * radius).
    static Mesh capsule(float radius, float height, int segments = 16, int capRings = 6);
    // In the xz plane facing +y, width along x, depth along z, split into cells.
    static Mesh plane(float width, float depth, int cellsX = 1, int cellsZ = 1);
    // A simple polygon in the xy plane (any winding, no self crossings),
    // extruded along z from -depth/2 to +depth/2, with flat caps.
    static Mesh extrude(std::span<const Vec2> polygon, float depth);

    // Renderer use: binds the vertex array, uploading first if needed.
    void bind() const;
    // Renderer use: the attribute layout of Vertex (locations 0-3) for the bound vertex array and buffer.
    static void describeVertexLayout();

private:
    void touch();
    void ensureVertices() const;
    void editing();  // before an edit: the vertices back, no remaking from now on

    mutable std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    std::shared_ptr<const std::function<Mesh()>> remake_;  // null: the vertices stay
    mutable bool released_ = false;                        // vertices left to the GL context
};

}  // namespace engine
