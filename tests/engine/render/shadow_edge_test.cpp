// Shadow edges fade over a few pixels rather than stepping from lit to dark,
// and over one map size (levels 3-5) the soft levels fade them wider. Level 2
// flattens the casters onto the ground: its edges are the casters' outlines.
#include "engine/render/atmosphere.hpp"
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

TEST_F(GlTest, ShadowEdgesFadeAndTheSoftLevelsFadeThemWider) {
    auto& cam = addCamera({1.3f, 2.2f, -2.2f}, {1.3f, 0, 0});  // close on the edge: a map texel spans pixels
    addSunlitGround();
    addBox("box", {0, 2, 0}, {2, 1, 2}, Color(0.8f, 0.2f, 0.2f), false);
    // Pixels along the ground from under the box across its shadow's edge (x = 1) into the light.
    auto fadePixels = [&](const ImageData& img) {
        const auto [x0, y0] = pixelOf(cam, {0.7f, 0, 0});
        const auto [x1, y1] = pixelOf(cam, {1.9f, 0, 0});
        const int dark = brightness(pixel(img, x0, y0)), lit = brightness(pixel(img, x1, y1));
        int between = 0;
        for (int x = x0; x <= x1; ++x) {
            const int b = brightness(pixel(img, x, y0 + (y1 - y0) * (x - x0) / std::max(1, x1 - x0)));
            between += b > dark + (lit - dark) / 8 && b < lit - (lit - dark) / 8;
        }
        EXPECT_GT(lit - dark, 40) << "no shadow to measure";
        return between;
    };
    QualitySettings::setQualityLevel(3);
    const int high = fadePixels(render("shadow_edge_q3"));
    QualitySettings::setQualityLevel(4);
    const int soft = fadePixels(render("shadow_edge_q4"));
    QualitySettings::setQualityLevel(5);
    const int softest = fadePixels(render("shadow_edge_q5"));
    EXPECT_GE(high, 1) << "a hard step at level 3";
    EXPECT_GT(soft, high);
    EXPECT_GT(softest, soft);
}

}  // namespace

namespace {

// Level 2: the box's shadow on the ground is its outline, straight and in
// place (no map texels), and a second box over the same ground darkens it no more.
TEST_F(GlTest, GroundShadowsFollowTheOutlineAndDarkenOnce) {
    auto& cam = addCamera({1.3f, 2.2f, -2.2f}, {1.3f, 0, 0});
    addSunlitGround();
    addBox("box", {0, 2, 0}, {2, 1, 2}, Color(0.8f, 0.2f, 0.2f), false);
    // Over the box's left half only, higher up: its shadow lies inside the first one's.
    addBox("over", {-0.5f, 3.5f, 0}, {1, 0.5f, 2}, Color(0.8f, 0.2f, 0.2f), false);
    QualitySettings::setQualityLevel(2);
    const ImageData img = render("ground_shadow_q2");
    auto at = [&](float x, float z) {
        const auto [px, py] = pixelOf(cam, {x, 0, z});
        return brightness(pixel(img, px, py));
    };
    for (const float z : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) {
        const int inside = at(0.9f, z), outside = at(1.1f, z);
        EXPECT_LT(inside, outside * 0.75) << "z " << z << ": the edge is not at the box's side";
    }
    EXPECT_NEAR(at(-0.2f, 0.3f), at(0.5f, 0.3f), 3) << "two casters over one pixel darken it twice";
}

// Level 2: a caster over a raised thin floor (a podium's top) shadows that
// floor, not the ground hidden under it.
TEST_F(GlTest, GroundShadowsFallOnARaisedFloorUnderTheCaster) {
    auto& cam = addCamera({0, 5, -5}, {0, 1, 0});
    addSunlitGround();
    addBox("podium", {0, 0.5f, 0}, {4, 1, 4}, Color(0.3f, 0.3f, 0.5f), false).get<MeshRenderer>()->castShadows = false;
    addBox("top", {0, 1.01f, 0}, {4, 0.02f, 4}, Color::gray(0.6f), false);
    addBox("car", {0, 2, 0}, {1, 0.5f, 1}, Color(0.8f, 0.2f, 0.2f), false);
    QualitySettings::setQualityLevel(2);
    const ImageData img = render("ground_shadow_raised_q2");
    const auto [ux, uy] = pixelOf(cam, {0, 1.02f, -0.3f});
    const auto [ox, oy] = pixelOf(cam, {1.5f, 1.02f, -0.3f});
    const int under = brightness(average(img, ux - 1, uy - 1, 3, 3));
    const int open = brightness(average(img, ox - 1, oy - 1, 3, 3));
    EXPECT_LT(under, open * 0.75) << "no shadow on the podium's top: " << under << " vs " << open;
}

TEST_F(GlTest, AReceiverTakesShadowsOnlyFromItsLevel) {
    auto& cam = addCamera({0, 7, -7}, {0, 0, 0});
    auto& ground = addSunlitGround();
    ground.receiveShadowsFromQuality = 3;
    addBox("box", {0, 2, 0}, {2, 1, 2}, Color(0.8f, 0.2f, 0.2f), false);
    for (int level : {2, 3}) {
        QualitySettings::setQualityLevel(level);
        const ImageData img = render("receiver_from_q3_at_q" + std::to_string(level));
        const auto [ux, uy] = pixelOf(cam, {0, 0, 0});
        const auto [ox, oy] = pixelOf(cam, {4, 0, 0});
        const int under = brightness(average(img, ux - 2, uy - 2, 5, 5));
        const int open = brightness(average(img, ox - 2, oy - 2, 5, 5));
        if (level >= 3) EXPECT_LT(under, open * 0.75) << "level " << level;
        else EXPECT_NEAR(under, open, 4) << "level " << level;
    }
}

}  // namespace
