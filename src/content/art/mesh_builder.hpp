#pragma once
// Collects coloured triangles into one Mesh, so a stand with thousands of
// spectators is one draw: single faces and boxes with only the faces someone
// sees, which whole-part Mesh::append cannot leave out. Positions in metres,
// in the mesh's local space.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace art {

// Faces of an axis-aligned box, to leave out those nobody sees.
enum BoxFace : unsigned {
    kFaceRight = 1u << 0,   // +x
    kFaceLeft = 1u << 1,    // -x
    kFaceTop = 1u << 2,     // +y
    kFaceBottom = 1u << 3,  // -y
    kFaceFront = 1u << 4,   // +z
    kFaceBack = 1u << 5,    // -z
    kFaceAll = 63u,
};

class MeshBuilder {
public:
    // A flat triangle turned to face `facing` (its normal is the face normal).
    void triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Color& color,
                  const engine::Vec3& facing);
    // A flat quad a-b-c-d (in order round its edge) turned to face `facing`.
    void quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
              const engine::Color& color, const engine::Vec3& facing);
    // The same with texture coordinates at the four corners.
    void quadUV(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
                const engine::Vec2& ta, const engine::Vec2& tb, const engine::Vec2& tc, const engine::Vec2& td,
                const engine::Color& color, const engine::Vec3& facing);
    // A flat convex polygon (corners in order round its edge) with texture
    // coordinates, turned to face `facing`; a fan of triangles.
    void polygonUV(std::span<const engine::Vec3> corners, std::span<const engine::Vec2> uv, const engine::Color& color,
                   const engine::Vec3& facing);
    // A box of `size` centred at `center` (axis-aligned), with the chosen faces.
    void box(const engine::Vec3& center, const engine::Vec3& size, const engine::Color& color,
             unsigned faces = kFaceAll);
    // A box of `size` centred on the origin of `transform`.
    void box(const engine::Mat4& transform, const engine::Vec3& size, const engine::Color& color,
             unsigned faces = kFaceAll);
    // Any mesh moved by transform (normals follow, mirrors keep faces outward),
    // its vertex colours multiplied by tint.
    void append(const engine::Mesh& part, const engine::Mat4& transform = engine::Mat4(1.0f),
                const engine::Color& tint = engine::Color::white());

    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }
    // Moves the collected triangles into a Mesh; the builder is empty afterwards.
    engine::Mesh build();

private:
    std::vector<engine::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// Transforms for placing parts.
engine::Mat4 translation(const engine::Vec3& t);
// Translation, then Euler rotation in degrees (engine order), then scale.
engine::Mat4 pose(const engine::Vec3& t, const engine::Vec3& eulerDegrees = {0, 0, 0},
                  const engine::Vec3& scale = {1, 1, 1});

}  // namespace art
