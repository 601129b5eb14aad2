// Meshes that leave their vertices to the GL context: drawn as before, no
// CPU vertices once uploaded, made again when read, copied or edited.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/mesh.hpp"
#include "render_fixture.hpp"

namespace {

using namespace engine;
using namespace render_test;

// A red square facing the camera, made by code that counts its runs.
struct Counted {
    // Shared, so copies of Counted, among them the one kept inside the mesh, add to the same
    // number.
    std::shared_ptr<int> makes = std::make_shared<int>(0);
    Mesh make() const {
        ++*makes;
        Mesh m = Mesh::plane(2, 2);
        m.setColor(Color(1, 0, 0));
        // Captures a copy of this object, so the mesh can call it after the original is gone. The
        // mesh it makes is given the same maker in turn.
        m.leaveVerticesToGpu([c = *this] { return c.make(); });
        return m;
    }
};

// Nothing is uploaded here, so the vertices are not given up and a single run of the maker is
// enough.
TEST(GpuOnlyMesh, WithoutAContextKeepsItsVertices) {
    Counted c;
    const Mesh m = c.make();
    EXPECT_TRUE(m.hasVertices());
    EXPECT_EQ(m.vertices().size(), Mesh::plane(2, 2).vertices().size());
    EXPECT_EQ(*c.makes, 1);
}

TEST_F(GlTest, AMeshLeftToTheGpuDrawsAndIsMadeAgainOnlyWhenRead) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    Counted c;
    auto mesh = std::make_shared<const Mesh>(c.make());
    // Read before the first draw, while the vertices are still there, so this does not add a run.
    const std::size_t vertices = mesh->vertices().size();
    scene().create("square", at({0, 0, 4}, {-90, 0, 0})).add<MeshRenderer>(mesh, Material::unlitColor(Color::white()));
    // A copy made before the first draw, and one after it: both draw.
    scene().create("early copy", at({-2.5f, 0, 6}, {-90, 0, 0})).add<MeshRenderer>(Mesh(*mesh), Material::unlitColor(Color::white()));

    const ImageData first = render("gpu_only_mesh");
    EXPECT_FALSE(mesh->hasVertices()) << "the GL context holds them";
    // The early copy was taken while the vertices were present, so two meshes were drawn from one
    // run.
    EXPECT_EQ(*c.makes, 1);
    const auto [x, y] = pixelOf(cam, {0, 0, 4});
    EXPECT_GT(pixel(first, x, y).r, 200) << pixel(first, x, y);
    const auto [ex, ey] = pixelOf(cam, {-2.5f, 0, 6});
    EXPECT_GT(pixel(first, ex, ey).r, 200) << pixel(first, ex, ey);

    scene().create("late copy", at({2.5f, 0, 6}, {-90, 0, 0})).add<MeshRenderer>(Mesh(*mesh), Material::unlitColor(Color::white()));
    const ImageData second = render("");
    EXPECT_EQ(*c.makes, 2) << "the late copy made its vertices to upload them";
    const auto [lx, ly] = pixelOf(cam, {2.5f, 0, 6});
    EXPECT_GT(pixel(second, lx, ly).r, 200) << pixel(second, lx, ly);
    // Making vertices for the late copy has not brought them back in the original.
    EXPECT_FALSE(mesh->hasVertices());

    // This read is what causes the third run; the count must be checked after it.
    EXPECT_EQ(mesh->vertices().size(), vertices);
    EXPECT_EQ(*c.makes, 3) << "read again: made again";
    EXPECT_EQ(mesh->vertices()[0].color, Color(1, 0, 0).packed());
}

TEST_F(GlTest, AnEditedMeshKeepsItsVertices) {
    addCamera({0, 0, 0}, {0, 0, 10});
    Counted c;
    auto& r = scene().create("square", at({0, 0, 4}, {-90, 0, 0})).add<MeshRenderer>(c.make(), Material::unlitColor(Color::white()));
    render("");
    // Drawing has released the vertices, so the copy has to be edited on the basis of a second
    // run.
    auto edited = std::make_shared<Mesh>(*r.mesh);
    edited->setColor(Color(0, 1, 0));
    EXPECT_EQ(*c.makes, 2) << "the edit starts from the vertices made again";
    r.mesh = edited;
    render("");
    EXPECT_TRUE(edited->hasVertices()) << "no longer what the code makes: kept";
    // Still green after the upload: running the maker again would have brought back red.
    EXPECT_EQ(edited->vertices()[0].color, Color(0, 1, 0).packed());
}

}  // namespace
