/*
 * Checks that touches on an image are accepted by the shape of its sprite's mesh rather than by
 * its whole rectangle. The triangle test is checked alone first, then the filter is called
 * directly with screen points, and finally taps and raycasts go through the event system. Filters
 * look meshes up in a static cache keyed by sprite instance id, which outlives each scene, so the
 * cache checks ask about one sprite's id and not about the total size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite_mesh_generator.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/arena/sprite_mesh_raycast_filter.hpp"
#include "game/arena/vector2_extensions.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using engine::Vec2;
namespace ui = engine::ui;

namespace {

TEST(PointInTriangle2D, EdgesAndCornersCountAsInsideForBothWindings) {
    // A right triangle whose long side is the line x + y = 4: {2, 2} lies on it, while {2.01,
    // 2.01} sums to 4.02 and is just outside.
    const Vec2 a{0, 0}, b{4, 0}, c{0, 4};
    struct Case {
        const char* what;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {"middle", {1, 1}, true},
        {"corner a", a, true},
        {"corner b", b, true},
        {"corner c", c, true},
        {"edge ab", {2, 0}, true},
        {"edge bc", {2, 2}, true},
        {"edge ca", {0, 2}, true},
        {"past ab", {2, -0.01f}, false},
        {"past bc", {2.01f, 2.01f}, false},
        {"past ca", {-0.01f, 2}, false},
        {"on the line of ab, beyond b", {5, 0}, false},
        {"on the line of ca, beyond a", {0, -1}, false},
        {"far away", {10, 10}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(Vector2Extensions::PointInTriangle2D(k.p, a, b, c), k.inside) << k.what << ", one winding";
        // Swapping b and c reverses the winding, whereas the rotated call below keeps it and only
        // changes the starting corner.
        EXPECT_EQ(Vector2Extensions::PointInTriangle2D(k.p, a, c, b), k.inside) << k.what << ", other winding";
        EXPECT_EQ(Vector2Extensions::PointInTriangle2D(k.p, b, c, a), k.inside) << k.what << ", rotated";
    }
}

// A 200 x 100 image in the middle of the screen: x 540..740, y 310..410.
struct FilterScene {
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");

    // Repeated calls with the same size and pivot stack the images on the same spot.
    engine::GameObject& image(const std::shared_ptr<const engine::Sprite>& sprite, Vec2 size = {200, 100},
                              Vec2 pivot = {0.5f, 0.5f}) {
        auto& g = ui::createRect(canvas, "shaped", {.pivot = pivot, .size = size});
        g.add<engine::Image>().sprite = sprite;
        g.add<SpriteMeshRaycastFilter>();
        return g;
    }
    // Dereferences the lookup directly, so the object must carry the filter, as those made by
    // image() do.
    static SpriteMeshRaycastFilter& filterOf(engine::GameObject& g) { return *g.get<SpriteMeshRaycastFilter>(); }
};

// With no vertices or triangles given, the filter takes the whole rectangle as the shape.
std::shared_ptr<const engine::Sprite> sprite(Vec2 size, std::vector<Vec2> verts = {},
                                             std::vector<std::uint16_t> tris = {}) {
    engine::Sprite::Options o;
    o.pixelRect = {0, 0, size.x, size.y};
    o.vertices = std::move(verts);
    o.triangles = std::move(tris);
    return engine::Sprite::create(std::move(o));
}

// The triangle over the top-left half of the sprite (y down).
std::shared_ptr<const engine::Sprite> halfSprite() {
    // Vertices are fractions of the size measured from the centre, so the cut runs along x + y = 0
    // and the shape is where the sum is at most 0.
    return sprite({64, 32}, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}}, {0, 1, 2});
}

TEST(SpriteMeshRaycastFilter, OutsideTheRectangleIsRejectedBeforeTheMeshIsRead) {
    FilterScene s;
    auto& obj = s.image(halfSprite());
    auto& f = FilterScene::filterOf(obj);
    EXPECT_FALSE(f.isRaycastLocationValid({100, 100}, nullptr));
    // This point is 5 pixels past the right edge at 740 but within the rectangle's height, so x
    // alone rejects it.
    EXPECT_FALSE(f.isRaycastLocationValid({745, 320}, nullptr));
    // A null mesh after two calls shows that the rejection came before any mesh lookup.
    EXPECT_EQ(f.spriteMesh, nullptr);
    EXPECT_EQ(SpriteMeshRaycastFilter::cachedSpriteMeshes->count(obj.get<engine::Image>()->sprite->instanceId()), 0u);
    // The references were filled from the filter's own object.
    EXPECT_EQ(f.image.get(), obj.get<engine::Image>());
    EXPECT_EQ(f.rectTransform.get(), obj.get<engine::RectTransform>());
}

TEST(SpriteMeshRaycastFilter, AHalfTriangleSpriteTakesTouchesOnItsHalfOnly) {
    struct Case {
        const char* what;
        Vec2 pivot;
    };
    // The pivot moves the rectangle but not which half of it is the shape.
    for (const Case& c : {Case{"centred pivot", {0.5f, 0.5f}}, Case{"top-left pivot", {0, 0}}}) {
        FilterScene s;
        auto& obj = s.image(halfSprite(), {200, 100}, c.pivot);
        const engine::UiRect r = obj.get<engine::RectTransform>()->screenBounds();
        auto& f = FilterScene::filterOf(obj);
        EXPECT_TRUE(f.isRaycastLocationValid({r.x + 10, r.y + 10}, nullptr)) << c.what;
        // 95 / 200 - 0.5 = -0.025 across and 50 / 100 - 0.5 = 0 down: the sum is below 0, so
        // inside. At 105 the sum is +0.025, so outside.
        EXPECT_TRUE(f.isRaycastLocationValid({r.x + 95, r.y + 50}, nullptr)) << c.what;  // just inside the diagonal
        EXPECT_FALSE(f.isRaycastLocationValid({r.x + 105, r.y + 50}, nullptr)) << c.what;
        EXPECT_FALSE(f.isRaycastLocationValid({r.right() - 10, r.bottom() - 10}, nullptr)) << c.what;

        // Through the event system: the transparent half is not hit at all.
        s.game.frame();
        // The image is the only raycast target in this scene, so a single hit must be it.
        EXPECT_EQ(engine::EventSystem::current().raycastAll({r.x + 10, r.y + 10}).size(), 1u) << c.what;
        EXPECT_TRUE(engine::EventSystem::current().raycastAll({r.right() - 10, r.bottom() - 10}).empty()) << c.what;
    }
}

TEST(SpriteMeshRaycastFilter, FiltersOfOneSpriteShareOneCacheEntryAndKeepTheirFirstMesh) {
    FilterScene s;
    const auto shared = halfSprite();
    auto& f1 = FilterScene::filterOf(s.image(shared));
    auto& f2 = FilterScene::filterOf(s.image(shared));
    EXPECT_TRUE(f1.isRaycastLocationValid({560, 320}, nullptr));
    EXPECT_TRUE(f2.isRaycastLocationValid({560, 320}, nullptr));
    ASSERT_NE(f1.spriteMesh, nullptr);
    // Both filters must hold the same mesh object, not two equal copies.
    EXPECT_EQ(f1.spriteMesh, f2.spriteMesh);
    ASSERT_EQ(SpriteMeshRaycastFilter::cachedSpriteMeshes->count(shared->instanceId()), 1u);
    EXPECT_EQ(SpriteMeshRaycastFilter::cachedSpriteMeshes->at(shared->instanceId()), f1.spriteMesh);
    EXPECT_EQ(f1.spriteMesh->Triangles, (std::vector<std::uint16_t>{0, 1, 2}));

    // A full sprite swapped in later: the filter still tests the first shape.
    f1.image->sprite = sprite({64, 32});
    // This point is at (0.45, 0.4) from the centre, in the half the triangle leaves out; the new
    // full sprite would have accepted it.
    EXPECT_FALSE(f1.isRaycastLocationValid({730, 400}, nullptr));
    EXPECT_EQ(f1.spriteMesh, f2.spriteMesh);
}

TEST(SpriteMeshRaycastFilter, PreserveAspectNarrowsTheWidthUsed) {
    FilterScene s;
    // A square sprite in a rectangle twice as wide: drawn 100 x 100 in the middle.
    auto& obj = s.image(sprite({50, 50}));
    auto& f = FilterScene::filterOf(obj);
    auto& img = *obj.get<engine::Image>();
    // The drawn square spans x 590..690, so 680 is inside it and 700 is only in the wider
    // rectangle.
    const Vec2 inDrawnSquare{680, 360}, besideIt{700, 360};
    EXPECT_TRUE(f.isRaycastLocationValid(inDrawnSquare, nullptr));
    EXPECT_TRUE(f.isRaycastLocationValid(besideIt, nullptr));
    // Switched on after the mesh is already held, so the filter must read this setting on each
    // call.
    img.preserveAspect = true;
    EXPECT_TRUE(f.isRaycastLocationValid(inDrawnSquare, nullptr));
    EXPECT_FALSE(f.isRaycastLocationValid(besideIt, nullptr));
    EXPECT_EQ(img.drawRect().width, 100);  // the same square the image draws
}

TEST(SpriteMeshRaycastFilter, ARoundButtonLetsCornerTouchesThroughToTheButtonBehind) {
    FilterScene s;
    int behind = 0, round = 0;
    // Covers x 490..790 and y 210..510, so all three taps below land on it wherever the front
    // button lets them through.
    auto& back = ui::createRect(s.canvas, "back", {.size = {300, 300}});
    back.add<engine::Image>();
    back.add<engine::Button>().onClick.addListener([&] { ++behind; });

    // A disc picture; its mesh comes from its alpha.
    engine::ImageData disc;
    disc.width = disc.height = 64;
    // Starts fully white and opaque; the loop then rewrites only the alpha byte of each pixel.
    disc.rgba.assign(64 * 64 * 4, 255);
    // Distances are taken from pixel centres, hence the 0.5, and radius 31 in a 64-pixel square
    // leaves a thin transparent rim.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            disc.rgba[std::size_t(y * 64 + x) * 4 + 3] = std::hypot(x + 0.5f - 32, y + 0.5f - 32) < 31 ? 255 : 0;
    // At 200 pixels the disc's radius is 31 * 200 / 64, about 97.
    auto& front = s.image(engine::makeShapedSprite(engine::Texture::fromImage(disc), "round"), {200, 200});
    front.add<engine::Button>().onClick.addListener([&] { ++round; });

    test::tap(s.game, {640, 360});  // centre of the disc
    // This is 90 left of and 85 above the centre, about 124 away, so it is outside the disc though
    // inside the front rectangle.
    test::tap(s.game, {550, 275});  // the disc's transparent corner
    // 80 from the centre, so within the radius of 97.
    test::tap(s.game, {720, 360});  // near the disc's right edge, inside
    EXPECT_EQ(round, 2);
    EXPECT_EQ(behind, 1);
}

}  // namespace
