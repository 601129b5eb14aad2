// The framebuffer behind renders into textures: made for a render, read, and
// let go at once, so an idle one holds no colour or depth buffers.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/render/gl_offscreen_target.hpp"
#include "engine/render/render_fixture.hpp"

using render_test::Rgb;
using render_test::pixel;

namespace {

class OffscreenTarget : public render_test::GlTest {
protected:
    // Binds a w x h target, clears it to (r, g, b) and reads it back.
    engine::ImageData clearAndRead(int w, int h, float r, float g, float b) {
        EXPECT_TRUE(target.bind(w, h));
        EXPECT_NE(target.framebuffer(), 0u);
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return target.read();
    }
    engine::GlOffscreenTarget target;
};

TEST_F(OffscreenTarget, ReadsItsPixelsThenLetsGoAndIsMadeAgainOnTheNextBind) {
    const engine::ImageData first = clearAndRead(8, 4, 0, 1, 0);
    ASSERT_EQ(first.width, 8);
    ASSERT_EQ(first.height, 4);
    EXPECT_EQ(pixel(first, 7, 3).g, 255);
    EXPECT_EQ(pixel(first, 0, 0).r, 0);
    // Read, the buffers are gone and nothing of it stays bound.
    EXPECT_EQ(target.framebuffer(), 0u);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_TRUE(target.read().rgba.empty());

    // The same size and another one both render again.
    const engine::ImageData again = clearAndRead(8, 4, 1, 0, 0);
    EXPECT_EQ(pixel(again, 4, 2).r, 255);
    EXPECT_EQ(pixel(again, 4, 2).g, 0);
    const engine::ImageData wider = clearAndRead(16, 2, 0, 0, 1);
    ASSERT_EQ(wider.width, 16);
    EXPECT_EQ(pixel(wider, 15, 1).b, 255);
    EXPECT_EQ(target.framebuffer(), 0u);
}

TEST_F(OffscreenTarget, RowsComeTopFirstWhateverTheHeight) {
    // GL's bottom row painted green over red: it must come out as the picture's last row.
    for (int h : {1, 2, 3, 6}) {
        ASSERT_TRUE(target.bind(4, h));
        glViewport(0, 0, 4, h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 1);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        const engine::ImageData img = target.read();
        ASSERT_EQ(img.height, h);
        for (int y = 0; y < h; ++y) {
            const bool green = y == h - 1;
            EXPECT_EQ(pixel(img, 2, y).g, green ? 255 : 0) << "row " << y << " of " << h;
            EXPECT_EQ(pixel(img, 2, y).r, green ? 0 : 255) << "row " << y << " of " << h;
            EXPECT_EQ(img.rgba[(std::size_t(y) * 4 + 2) * 4 + 3], 255);
        }
    }
}

}  // namespace
