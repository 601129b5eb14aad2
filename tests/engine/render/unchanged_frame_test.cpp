// When a frame may be left undrawn: only when the cameras do nothing but
// clear and the UI lists, their textures and the window are as presented.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/unchanged_frame.hpp"
#include "support/test_game.hpp"

using namespace engine;

namespace {

// Every byte is 200, so two images of one size are equal. The texture cases rely on this: they
// expect a redraw for a new upload or a new Texture object even though the pixels match.
ImageData pixels(int w, int h) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w * h * 4), 200);
    return img;
}

// A frame that may be repeated, which each test then disturbs. The game is declared before the
// camera because cam refers to an object in its scene.
struct Fixture {
    test::Game game;
    Camera& cam;
    std::shared_ptr<Texture> picture = Texture::fromImage(pixels(4, 4));
    UiBatch ui, painted;
    UnchangedFrame check;

    Fixture() : cam(game.scene().create("Main Camera").add<Camera>()) {
        cam.clearFlags = CameraClear::SolidColor;
        cam.cullingMask = 1u << 5;  // the UI layer only: nothing of the world
        game.advance(1.0f / 60);
    }
    // Rebuilds the same list on each call. The cases that edit the list start from these two
    // rectangles and vary one thing.
    void fill() {
        ui.clear();
        ui.drawRect({0, 0, 1280, 720}, Color::white(), picture);
        ui.drawRect({100, 100, 200, 80}, Color(0, 0, 0, 0.5f));
    }
    // The frame points at the fixture's lists rather than copying them, so a later edit to ui or
    // painted shows through a frame already made, and the fixture has to outlive it.
    UnchangedFrame::Frame frame() {
        UnchangedFrame::Frame f;
        f.registry = &Renderer::current().registry();
        f.ui[0] = &ui;
        f.ui[1] = &painted;
        f.framebufferWidth = f.screenWidth = 1280;
        f.framebufferHeight = f.screenHeight = 720;
        f.gpuGeneration = 1;
        return f;
    }
};

}  // namespace

TEST(UnchangedFrame, RepeatsOnlyWhatWasPresentedAndNothingElse) {
    // The change runs between presenting and asking, and may touch the scene and lists through the
    // fixture or the window, context and quality values through the frame.
    struct Case {
        const char* what;
        std::function<void(Fixture&, UnchangedFrame::Frame&)> change;
        bool repeats;
    };
    const Case cases[] = {
        {"the same lists again", [](Fixture&, UnchangedFrame::Frame&) {}, true},
        {"a rectangle moved by a pixel",
         [](Fixture& x, UnchangedFrame::Frame&) {
             x.ui.clear();
             x.ui.drawRect({0, 0, 1280, 720}, Color::white(), x.picture);
             x.ui.drawRect({101, 100, 200, 80}, Color(0, 0, 0, 0.5f));
         },
         false},
        {"a colour faded a little",
         [](Fixture& x, UnchangedFrame::Frame&) {
             x.ui.clear();
             x.ui.drawRect({0, 0, 1280, 720}, Color::white(), x.picture);
             x.ui.drawRect({100, 100, 200, 80}, Color(0, 0, 0, 0.49f));
         },
         false},
        {"new pixels in a shown texture", [](Fixture& x, UnchangedFrame::Frame&) { x.picture->setImage(pixels(4, 4)); },
         false},
        {"another texture in its place",
         [](Fixture& x, UnchangedFrame::Frame&) {
             x.ui.clear();
             // Same size and same pixels as the picture it replaces: only the object differs.
             x.ui.drawRect({0, 0, 1280, 720}, Color::white(), Texture::fromImage(pixels(4, 4)));
             x.ui.drawRect({100, 100, 200, 80}, Color(0, 0, 0, 0.5f));
         },
         false},
        {"a painter's overlay added", [](Fixture& x, UnchangedFrame::Frame&) { x.painted.drawRect({0, 0, 8, 8}, Color::white()); },
         false},
        {"a clip rectangle",
         [](Fixture& x, UnchangedFrame::Frame&) {
             x.ui.clear();
             x.ui.drawRect({0, 0, 1280, 720}, Color::white(), x.picture);
             // The rectangles keep their places; the clip leaves 50 x 50 of the second one, which
             // starts at 100, 100.
             x.ui.pushClip({0, 0, 150, 150});
             x.ui.drawRect({100, 100, 200, 80}, Color(0, 0, 0, 0.5f));
             x.ui.popClip();
         },
         false},
        {"the window resized", [](Fixture&, UnchangedFrame::Frame& f) { f.framebufferWidth = f.screenWidth = 1024; }, false},
        {"a new GL context", [](Fixture&, UnchangedFrame::Frame& f) { f.gpuGeneration = 2; }, false},
        {"another quality level", [](Fixture&, UnchangedFrame::Frame& f) { f.qualityVersion = 7; }, false},
        {"the clear colour changed", [](Fixture& x, UnchangedFrame::Frame&) { x.cam.backgroundColor = Color::white(); },
         false},
        {"the camera's sky, which drifts", [](Fixture& x, UnchangedFrame::Frame&) { x.cam.clearFlags = CameraClear::Sky; },
         false},
        {"a mesh on a layer the camera draws",
         [](Fixture& x, UnchangedFrame::Frame&) {
             auto& g = x.game.scene().create("box");
             // Layer 5 is the one bit set in the fixture camera's culling mask.
             g.setLayer(5);
             g.add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
             x.game.advance(1.0f / 60);
         },
         false},
        {"a mesh only another layer's camera draws",
         [](Fixture& x, UnchangedFrame::Frame&) {
             // Left on its default layer, which the mask 1u << 5 does not include.
             x.game.scene().create("box").add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
             x.game.advance(1.0f / 60);
         },
         true},
        {"a line",
         [](Fixture& x, UnchangedFrame::Frame&) {
             // Also on the default layer, yet unlike the mesh above a line is enough to force a
             // redraw.
             x.game.scene().create("line").add<LineRenderer>().points = {{0, 0, 0}, {1, 0, 0}};
             x.game.advance(1.0f / 60);
         },
         false},
        {"a new camera, even one redrawn on request",
         [](Fixture& x, UnchangedFrame::Frame&) {
             // This camera was not there when the frame was presented, so no view of it is on
             // screen to hold. Added before presenting, the same setup does repeat, as the
             // on-request test below shows.
             auto& stage = x.game.scene().create("Stage").add<Camera>();
             stage.redrawnOnRequest = true;
             stage.clearFlags = CameraClear::Sky;
             x.game.scene().create("box").add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
             x.game.advance(1.0f / 60);
         },
         false},
        {"a preview camera with a render due",
         [](Fixture& x, UnchangedFrame::Frame&) {
             auto& preview = x.game.scene().create("Preview").add<Camera>();
             preview.targetTexture = std::make_shared<RenderTexture>(64, 64);
             x.game.advance(1.0f / 60);
             // The request is all that sets this case apart from the next one.
             preview.requestRender();
         },
         false},
        {"a preview camera with nothing due",
         [](Fixture& x, UnchangedFrame::Frame&) {
             auto& preview = x.game.scene().create("Preview").add<Camera>();
             // Drawing into its own texture, with no render due, this camera leaves the window as
             // it was, so even one added after presenting does not stop the repeat.
             preview.targetTexture = std::make_shared<RenderTexture>(64, 64);
             x.game.advance(1.0f / 60);
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so no change carries over to the next.
        Fixture x;
        x.fill();
        UnchangedFrame::Frame f = x.frame();
        x.check.presented(f, 10.0);
        c.change(x, f);
        // Only 0.1 s after presenting, which has to stay below refreshSeconds: otherwise the rows
        // expecting a repeat would fail and the others would pass because of the time alone.
        EXPECT_EQ(x.check.repeats(f, 10.1), c.repeats) << c.what;
    }
}

TEST(UnchangedFrame, DrawsAgainAfterItsRefreshTimeAndAfterBeingToldToForget) {
    Fixture x;
    x.fill();
    const UnchangedFrame::Frame f = x.frame();
    EXPECT_FALSE(x.check.repeats(f, 10.0)) << "nothing presented yet";
    x.check.presented(f, 10.0);
    EXPECT_TRUE(x.check.repeats(f, 10.0 + x.check.refreshSeconds * 0.9));
    // The limit itself already counts as due; 0.9 of it, just above, does not.
    EXPECT_FALSE(x.check.repeats(f, 10.0 + x.check.refreshSeconds)) << "refreshed now and then";
    // One second before the presented time. The elapsed time is negative and so below the limit,
    // which is why going back needs a rule of its own.
    EXPECT_FALSE(x.check.repeats(f, 9.0)) << "a clock that went back";
    x.check.forget();
    // The list and time would allow a repeat here; only forgetting rules it out, until the next
    // presented call.
    EXPECT_FALSE(x.check.repeats(f, 10.1));
    x.check.presented(f, 10.2);
    EXPECT_TRUE(x.check.repeats(f, 10.3));
}

TEST(UnchangedFrame, ACameraRedrawnOnRequestIsHeldUntilItAsks) {
    Fixture x;
    // Added before presenting, so its view counts as part of the presented frame; a sky and a mesh
    // then do not force a redraw.
    auto& stage = x.game.scene().create("Stage").add<Camera>();
    stage.redrawnOnRequest = true;
    stage.clearFlags = CameraClear::Sky;
    x.game.scene().create("box").add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
    x.game.advance(1.0f / 60);
    x.fill();
    const UnchangedFrame::Frame f = x.frame();
    x.check.presented(f, 10.0);
    EXPECT_TRUE(x.check.repeats(f, 10.1)) << "its last view is on screen";
    stage.requestRender();
    EXPECT_FALSE(x.check.repeats(f, 10.1)) << "a new view asked for";
    // Withdrawn first, so that the refusal below can come only from the narrower viewport.
    stage.clearRenderRequest();
    stage.viewport.width = 0.5f;
    EXPECT_FALSE(x.check.repeats(f, 10.1)) << "its part of the window changed";
}

// Nothing changes between presenting and asking. With all 32 layer bits set the camera draws the
// box, and as it is not marked redrawnOnRequest, that alone forces a new frame.
TEST(UnchangedFrame, AFrameWhoseCamerasDrawTheWorldIsNeverRepeated) {
    Fixture x;
    x.cam.cullingMask = 0xFFFFFFFFu;
    x.game.scene().create("box").add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
    x.game.advance(1.0f / 60);
    x.fill();
    const UnchangedFrame::Frame f = x.frame();
    x.check.presented(f, 10.0);
    EXPECT_FALSE(x.check.repeats(f, 10.1));
}
