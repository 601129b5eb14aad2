/*
 * Paints images into a UiBatch and checks the resulting geometry: positions, texture coordinates
 * and index counts. PaintScene runs a frame and paints everything into one batch that it reuses,
 * and bounds turns the vertices into a rectangle to compare with hand-computed pixels. Six indices
 * make one quad, so an index count tells how many quads were drawn.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_painter.hpp"
#include "support/test_game.hpp"

using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

UiRect bounds(const engine::UiBatch& b, std::size_t first = 0) {
    // The start values lie far outside the screen so that the first vertex replaces them. With no
    // vertices they stay, and the width and height come out negative.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (std::size_t i = first; i < b.vertices().size(); ++i) {
        lo = glm::min(lo, b.vertices()[i].position);
        hi = glm::max(hi, b.vertices()[i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::shared_ptr<const engine::Sprite> plainSprite(float w, float h, engine::SpriteBorder border = {}) {
    engine::Sprite::Options o;
    o.pixelRect = {0, 0, w, h};
    o.border = border;
    return engine::Sprite::create(std::move(o));
}

struct PaintScene {
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::UiBatch batch;
    int paint() {
        // Without this, quads from an earlier paint would remain and spoil the counts and bounds.
        batch.clear();
        game.frame();
        return engine::UiPainter::current().paint(batch);
    }
};

TEST(ImagePaint, PreserveAspectFitsTheSpriteAroundThePivot) {
    struct Case {
        const char* what;
        Vec2 pivot;
        Vec2 size;
        UiRect expected;  // screen pixels
    };
    // A 50 x 50 sprite in a rectangle whose pivot is at the screen centre.
    const Case cases[] = {
        {"wide, centred", {0.5f, 0.5f}, {200, 100}, {590, 310, 100, 100}},
        {"wide, pivot left", {0, 0.5f}, {200, 100}, {640, 310, 100, 100}},
        {"tall, pivot top", {0.5f, 0}, {100, 300}, {590, 360, 100, 100}},
    };
    for (const Case& c : cases) {
        PaintScene s;
        auto& obj = ui::createRect(s.canvas, c.what, {.pivot = c.pivot, .size = c.size});
        auto& img = obj.add<engine::Image>();
        img.sprite = plainSprite(50, 50);
        img.preserveAspect = true;
        ASSERT_EQ(s.paint(), 1) << c.what;
        const UiRect r = bounds(s.batch);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.what;
    }
}

TEST(ImagePaint, SlicedKeepsItsBordersAndFilledShowsAPart) {
    PaintScene s;
    // Anchors and pivot are all at the top-left, so the panel covers x 100 to 400 and y 100 to
    // 300.
    auto& obj = ui::createRect(s.canvas, "panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}});
    auto& img = obj.add<engine::Image>();
    img.sprite = plainSprite(64, 64, {10, 12, 10, 12});
    img.type = engine::Image::Type::Sliced;
    s.paint();
    ASSERT_EQ(s.batch.indices().size(), 9u * 6);  // nine cells
    // The top-left cell is exactly the border, whatever the panel's size.
    const auto& v = s.batch.vertices();
    EXPECT_EQ(v[0].position, Vec2(100, 100));
    EXPECT_EQ(v[2].position, Vec2(110, 112));
    // The inner corner's texture coordinate is the 10 pixel border over the sprite's width of 64,
    // so the border is not stretched.
    EXPECT_NEAR(v[2].uv.x, 10.0f / 64, 1e-6);

    img.fillCenter = false;
    s.paint();
    // Only the middle cell goes; the eight around it remain.
    EXPECT_EQ(s.batch.indices().size(), 8u * 6);

    img.type = engine::Image::Type::Filled;
    img.fillAmount = 0.25f;
    img.fillOrigin = 1;  // from the right
    s.paint();
    const UiRect r = bounds(s.batch);
    // A quarter of 300 is 75, and filling from the right starts at 400 - 75 = 325. The texture is
    // cut likewise, starting at 1 - 0.25 = 0.75.
    EXPECT_NEAR(r.x, 325, 1e-3);
    EXPECT_NEAR(r.width, 75, 1e-3);
    EXPECT_NEAR(s.batch.vertices()[0].uv.x, 0.75f, 1e-6);
}

TEST(ImagePaint, HiddenDisabledAndTransparentGraphicsDrawNothing) {
    PaintScene s;
    auto& a = ui::createRect(s.canvas, "a");
    a.add<engine::RawImage>().color = engine::Color::clear();  // an invisible blocker
    auto& b = ui::createRect(s.canvas, "b");
    b.add<engine::Image>().enabled = false;
    auto& c = ui::createRect(s.canvas, "c");
    c.add<engine::Image>();
    c.setActive(false);
    s.paint();
    EXPECT_TRUE(s.batch.empty());
    c.setActive(true);
    s.paint();
    // One quad, from c alone: the transparent and the disabled graphic still add nothing.
    EXPECT_EQ(s.batch.indices().size(), 6u);
}

}  // namespace
