// The UI batch: what it merges, what it clips, what it refuses.
#include <gtest/gtest.h>

#include "engine/render/texture.hpp"
#include "engine/render/ui_batch.hpp"

using namespace engine;

TEST(UiBatch, RunsOfTheSameTextureAndClipShareOneCommand) {
    UiBatch b;
    auto t1 = Texture::fromImage({1, 1, {1, 2, 3, 4}});
    // Has the same pixels as t1 but is another object. Runs are told apart by the texture object,
    // not by its contents.
    auto t2 = Texture::fromImage({1, 1, {1, 2, 3, 4}});
    b.drawRect({0, 0, 10, 10}, Color::white());
    b.drawRect({10, 0, 10, 10}, Color::white());  // same: merged
    b.drawRect({0, 0, 5, 5}, Color::white(), t1);
    b.drawRect({0, 0, 5, 5}, Color::white(), t1);  // same texture: merged
    b.drawRect({0, 0, 5, 5}, Color::white(), t2);
    b.pushClip({0, 0, 4, 4});
    b.drawRect({0, 0, 5, 5}, Color::white(), t2);  // same texture, now clipped
    b.popClip();
    b.drawRect({0, 0, 5, 5}, Color::white(), t1);  // back to t1: a new run, order kept
    // The five runs are untextured, t1, t2, t2 clipped and t1 again. Joining the two t1 runs would
    // save a command but change what is drawn over what.
    ASSERT_EQ(b.commands().size(), 5u);
    EXPECT_EQ(b.commands()[0].indexCount, 12u);
    EXPECT_EQ(b.commands()[1].texture, t1);
    EXPECT_EQ(b.commands()[1].indexCount, 12u);
    EXPECT_FALSE(b.commands()[2].clipped);
    EXPECT_TRUE(b.commands()[3].clipped);
    // A rectangle takes 4 vertices and 6 indices. Six rectangles come before this run, so it
    // starts at index 36, and seven make 28 vertices.
    EXPECT_EQ(b.commands()[4].firstIndex, 6u * 6u);
    EXPECT_EQ(b.vertices().size(), 7u * 4u);
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(b.vertices().empty());
}

TEST(UiBatch, NestedClipsIntersectAndEmptyOnesDropDraws) {
    UiBatch b;
    b.pushClip({0, 0, 100, 100});
    b.pushClip({50, 50, 100, 100});
    // The second clip spans 50 to 150 and is cut at the first one's edge, 100, which leaves a size
    // of 50.
    EXPECT_EQ(b.currentClip(), (UiRect{50, 50, 50, 50}));
    b.pushClip({200, 200, 10, 10});  // no overlap: nothing inside shows
    b.drawRect({0, 0, 300, 300}, Color::white());
    EXPECT_TRUE(b.empty());
    b.popClip();
    b.popClip();
    b.popClip();
    b.popClip();  // one too many: ignored
    EXPECT_FALSE(b.clipping());
    b.drawRect({0, 0, 1, 1}, Color(1, 1, 1, 0));  // invisible: dropped
    EXPECT_TRUE(b.empty());
}

TEST(UiBatch, QuadsCarryTheirCornersAndTextureArea) {
    UiBatch b;
    // The last argument is a texture area as position and size, so the far corner is 0.25 + 0.5 =
    // 0.75 and 0.5 + 0.25 = 0.75. Vertices 0 and 2 are opposite corners.
    b.drawRect({10, 20, 30, 40}, Color(1, 0, 0), nullptr, {0.25f, 0.5f, 0.5f, 0.25f});
    ASSERT_EQ(b.vertices().size(), 4u);
    EXPECT_EQ(b.vertices()[0].position, Vec2(10, 20));
    EXPECT_EQ(b.vertices()[2].position, Vec2(40, 60));
    EXPECT_EQ(b.vertices()[0].uv, Vec2(0.25f, 0.5f));
    EXPECT_EQ(b.vertices()[2].uv, Vec2(0.75f, 0.75f));
    EXPECT_EQ(b.vertices()[1].color, Color(1, 0, 0));
}

TEST(UiBatch, TriangleListsWithIndicesPastTheirVerticesAreDropped) {
    UiBatch b;
    const UiVertex v[3] = {{{0, 0}, {0, 0}, Color::white()}, {{1, 0}, {1, 0}, Color::white()}, {{0, 1}, {0, 1}, Color::white()}};
    // Three vertices allow indices 0 to 2. A single index of 3 drops the whole list.
    const std::uint32_t bad[3] = {0, 1, 3};
    b.drawTriangles(v, bad);
    EXPECT_TRUE(b.empty());
    const std::uint32_t good[4] = {0, 1, 2, 1};  // a trailing partial triangle is cut
    // Puts four vertices in front, so the triangle's indices have to be shifted: its last one, 2,
    // becomes 6. Both draws are untextured and unclipped, so they share a command of 6 + 3 = 9
    // indices.
    b.drawRect({0, 0, 1, 1}, Color::white());
    b.drawTriangles(v, good);
    ASSERT_EQ(b.commands().size(), 1u);
    EXPECT_EQ(b.commands()[0].indexCount, 9u);
    EXPECT_EQ(b.indices().back(), 6u);  // offset past the rectangle's four vertices
}
