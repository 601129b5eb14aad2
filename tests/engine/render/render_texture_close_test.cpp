// Renders into textures, one camera going from target to target as the arena
// previews do, then the window closes (and opens again). Run under ASan: a GL
// object of the offscreen target freed after its context, or a read-back into
// a freed picture, shows here.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/render_texture.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/render_fixture.hpp"

using render_test::Rgb;
using render_test::pixel;

namespace {

bool near(const Rgb& c, int r, int g, int b) { return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40; }

class RenderTextureClose : public render_test::GlTest {
protected:
    // A green box far off to the side in front of a camera that clears to red.
    void build() {
        addCamera({0, 0, -10}, {0, 0, 0});
        addBox("preview box", {100, 0, 0}, {2, 2, 2}, engine::Color(0, 1, 0, 1));
        auto& obj = scene().create("Preview camera", render_test::at({100, 0, -5}));
        obj.transform().lookAt({100, 0, 0});
        preview = &obj.add<engine::Camera>();
        preview->clearFlags = engine::CameraClear::SolidColor;
        preview->backgroundColor = engine::Color(1, 0, 0, 1);
    }
    void renderInto(const std::shared_ptr<engine::RenderTexture>& target) {
        preview->targetTexture = target;
        preview->requestRender();
        game.frame();
    }
    static Rgb centre(const engine::RenderTexture& t) {
        return pixel(t.texture()->image(), t.width() / 2, t.height() / 2);
    }

    engine::Camera* preview = nullptr;
};

TEST_F(RenderTextureClose, TargetsOfSeveralSizesKeepTheirRendersAcrossTheWindowClosing) {
    build();
    // Different sizes remake the offscreen target between renders.
    std::vector<std::shared_ptr<engine::RenderTexture>> targets = {
        std::make_shared<engine::RenderTexture>(64, 32), std::make_shared<engine::RenderTexture>(40, 30),
        std::make_shared<engine::RenderTexture>(64, 32), std::make_shared<engine::RenderTexture>(17, 9)};
    for (int round = 0; round < 3; ++round)
        for (auto& t : targets) renderInto(t);
    for (const auto& t : targets) {
        EXPECT_EQ(t->renderCount(), 3u);
        EXPECT_TRUE(near(centre(*t), 0, 255, 0)) << centre(*t) << " in " << t->width() << "x" << t->height();
    }
    // A target dropped by all but the camera, and one dropped by everyone, before the close.
    std::weak_ptr<engine::RenderTexture> dropped = targets[1];
    targets[1].reset();
    targets[3].reset();
    preview->targetTexture = targets[3];
    renderer().closeWindow();
    EXPECT_FALSE(renderer().hasWindow());
    EXPECT_TRUE(dropped.expired());

    // Without a window a request leaves the last render standing.
    preview->targetTexture = targets[0];
    preview->requestRender();
    game.frame();
    EXPECT_EQ(targets[0]->renderCount(), 3u);
    EXPECT_TRUE(near(centre(*targets[0]), 0, 255, 0)) << centre(*targets[0]);

    // A new context draws into the same targets again, uploading them afresh.
    engine::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    ASSERT_TRUE(renderer().openWindow(o));
    preview->backgroundColor = engine::Color(0, 0, 1, 1);
    scene().find("preview box")->setActive(false);
    renderInto(targets[2]);
    EXPECT_EQ(targets[2]->renderCount(), 4u);
    EXPECT_TRUE(near(centre(*targets[2]), 0, 0, 255)) << centre(*targets[2]);
    EXPECT_TRUE(near(centre(*targets[0]), 0, 255, 0)) << centre(*targets[0]);
}

TEST_F(RenderTextureClose, ACameraTakenDownWithItsTargetOnTheFrameTheWindowCloses) {
    build();
    auto target = std::make_shared<engine::RenderTexture>(32, 16);
    const std::weak_ptr<engine::RenderTexture> watch = target;
    renderInto(target);
    ASSERT_EQ(target->renderCount(), 1u);
    // The camera holds the only reference now; its object goes, a render still asked for.
    target.reset();
    preview->requestRender();
    engine::destroy(preview->gameObject());
    game.frame();
    EXPECT_TRUE(watch.expired());
    renderer().closeWindow();
    game.frame();
    EXPECT_FALSE(renderer().hasWindow());
}

}  // namespace
