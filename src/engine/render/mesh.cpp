/*
 * Holds and edits triangle data while keeping the CPU copy, the uploaded copy and the bounds in
 * step. Edits first call editing() to get released vertices back, then change the data, then call
 * touch() so that the next bind() uploads again. set() skips the first step because it replaces
 * everything. Indices are checked as they enter through set(), so the other methods index vertices
 * without checks.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {

// Starts from the first vertex so the origin is not drawn in: x values 5 to 7 give 5..7, not 0..7.
Bounds boundsOf(const std::vector<Vertex>& v) {
    if (v.empty()) return {};
    Bounds b{v[0].position, v[0].position};
    for (const Vertex& x : v) {
        b.min = glm::min(b.min, x.position);
        b.max = glm::max(b.max, x.position);
    }
    return b;
}

// Cuts an incomplete last triangle (7 indices become 6), then compacts in place; out never passes
// i, so nothing unread is overwritten.
void dropBadTriangles(std::vector<std::uint32_t>& idx, std::size_t vertexCount) {
    idx.resize(idx.size() / 3 * 3);
    std::size_t out = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        if (idx[i] >= vertexCount || idx[i + 1] >= vertexCount || idx[i + 2] >= vertexCount) continue;
        idx[out++] = idx[i];
        idx[out++] = idx[i + 1];
        idx[out++] = idx[i + 2];
    }
    idx.resize(out);
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    set(std::move(vertices), std::move(indices));
}

// The copy starts with an empty slot and gets its own GL names on first bind. If the source's
// vertices are released, the copy is released too and shares remake_.
Mesh::Mesh(const Mesh& o)
    : vertices_(o.vertices_), indices_(o.indices_), bounds_(o.bounds_), remake_(o.remake_), released_(o.released_) {}

Mesh::Mesh(Mesh&& o) noexcept
    : vertices_(std::move(o.vertices_)),
      indices_(std::move(o.indices_)),
      bounds_(o.bounds_),
      gpu_(o.gpu_),
      remake_(std::move(o.remake_)),
      released_(o.released_) {
    // The names now belong to this mesh; left in o, its destructor would queue them for deletion
    // as well.
    o.gpu_ = {};
    o.bounds_ = {};
    o.released_ = false;
    ++o.version_;
}

// Keeps this mesh's own GL names; touch() has the next bind() refill them.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        vertices_ = o.vertices_;
        indices_ = o.indices_;
        bounds_ = o.bounds_;
        remake_ = o.remake_;
        released_ = o.released_;
        touch();
    }
    return *this;
}

// Queues this mesh's names and leaves o's slot with o, so the moved data is uploaded afresh on the
// next bind.
Mesh& Mesh::operator=(Mesh&& o) noexcept {
    if (this != &o) {
        GpuResources::release(gpu_, GpuResources::Kind::VertexArray, GpuResources::Kind::Buffer,
                              GpuResources::Kind::Buffer);
        vertices_ = std::move(o.vertices_);
        indices_ = std::move(o.indices_);
        bounds_ = o.bounds_;
        remake_ = std::move(o.remake_);
        released_ = o.released_;
        touch();
        o.vertices_.clear();
        o.indices_.clear();
        o.bounds_ = {};
        o.remake_ = nullptr;
        o.released_ = false;
        o.touch();
    }
    return *this;
}

// The kinds follow the order in which bind() fills the slot: vertex array, vertex buffer, index
// buffer.
Mesh::~Mesh() {
    GpuResources::release(gpu_, GpuResources::Kind::VertexArray, GpuResources::Kind::Buffer, GpuResources::Kind::Buffer);
}

void Mesh::touch() { ++version_; }

void Mesh::leaveVerticesToGpu(std::function<Mesh()> remake) {
    // Released vertices must come back while the old remake_ is still there to make them. Nothing
    // is dropped here; that happens at the next upload.
    ensureVertices();
    remake_ = remake ? std::make_shared<const std::function<Mesh()>>(std::move(remake)) : nullptr;
}

// The version is left alone, so the uploaded copy stays current and a mere read causes no upload.
// remake_ must yield the vertices in the same order, because the kept indices refer to them.
void Mesh::ensureVertices() const {
    if (!released_) return;
    released_ = false;
    Mesh again = (*remake_)();
    // The remade mesh may itself have released its vertices, so it is asked for them before they
    // are taken.
    again.ensureVertices();
    vertices_ = std::move(again.vertices_);
}

const std::vector<Vertex>& Mesh::vertices() const {
    ensureVertices();
    return vertices_;
}

void Mesh::editing() {
    // Has to come before remake_ is cleared, since released vertices can only be made through it.
    ensureVertices();
    remake_ = nullptr;
}

void Mesh::set(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    remake_ = nullptr;
    released_ = false;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    dropBadTriangles(indices_, vertices_.size());
    bounds_ = boundsOf(vertices_);
    touch();
}

Mesh& Mesh::append(const Mesh& part, const Mat4& transform, const Color& tint) {
    if (part.empty()) return *this;
    editing();
    part.ensureVertices();
    const Mat4 t = transform;  // part may be *this
    // The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled, a
    // normal along (1, 1, 0) turns to (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(t));
    const bool mirrored = glm::determinant(glm::mat3(t)) < 0;
    const bool tinted = !(tint == Color::white());
    // Part indices are shifted by this: with 24 vertices already here, part index 3 becomes 27.
    const auto base = std::uint32_t(vertices_.size());
    // Copies: part may be *this. No exact reserve: growth stays geometric, so
    // gluing thousands of small parts stays linear.
    const std::vector<Vertex> pv = part.vertices_;
    const std::vector<std::uint32_t> pi = part.indices_;
    // An empty mesh starts from the part's first moved vertex, as its default box would pull in
    // the origin. pv[0] exists because a part with indices also has vertices.
    Bounds grown = vertices_.empty() ? Bounds{Vec3(t * Vec4(pv[0].position, 1.0f)), Vec3(t * Vec4(pv[0].position, 1.0f))}
                                     : bounds_;
    for (Vertex v : pv) {
        v.position = Vec3(t * Vec4(v.position, 1.0f));
        grown.min = glm::min(grown.min, v.position);
        grown.max = glm::max(grown.max, v.position);
        const Vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : Vec3(0, 1, 0);
        if (tinted) v.color = (Color::unpack(v.color) * tint).packed();
        vertices_.push_back(v);
    }
    for (std::size_t i = 0; i + 2 < pi.size(); i += 3) {
        // A mirror turns the winding over; swap to keep faces outward.
        indices_.push_back(base + pi[i]);
        indices_.push_back(base + (mirrored ? pi[i + 2] : pi[i + 1]));
        indices_.push_back(base + (mirrored ? pi[i + 1] : pi[i + 2]));
    }
    bounds_ = grown;  // grown by the new vertices only
    touch();
    return *this;
}

Mesh& Mesh::setColor(const Color& color) {
    editing();
    const std::uint32_t p = color.packed();
    for (Vertex& v : vertices_) v.color = p;
    touch();
    return *this;
}

// Two triangles sharing 4 vertices through 6 indices become 6 vertices with indices 0 to 5.
// Positions do not move, so the bounds are kept.
Mesh& Mesh::flatShade() {
    editing();
    std::vector<Vertex> out;
    out.reserve(indices_.size());
    std::vector<std::uint32_t> idx;
    idx.reserve(indices_.size());
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vertex a = vertices_[indices_[i]], b = vertices_[indices_[i + 1]], c = vertices_[indices_[i + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        // A triangle without area has no direction of its own, so it takes the normal of its first
        // vertex.
        n = len > 1e-12f ? n / len : a.normal;
        a.normal = b.normal = c.normal = n;
        for (const Vertex& v : {a, b, c}) {
            idx.push_back(std::uint32_t(out.size()));
            out.push_back(v);
        }
    }
    vertices_ = std::move(out);
    indices_ = std::move(idx);
    touch();
    return *this;
}

}  // namespace engine
