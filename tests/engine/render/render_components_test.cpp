// Render components in a headless game: who joins the renderer's lists,
// what cameras compute, and what the null renderer does.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_time_overlay.hpp"
#include "engine/render/gl_shadow_map.hpp"
#include "engine/render/gpu_resources.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "support/test_game.hpp"

using namespace engine;

namespace {

CreateOptions at(const Vec3& p, ParentRef parent = {}) {
    CreateOptions o;
    o.position = p;
    o.parent = parent;
    return o;
}

// Counts renderers that are listed, not drawn: a disabled one still counts, so the tests check
// isActiveAndEnabled() separately.
std::size_t meshes(Renderer& r) { return r.registry().count(RenderKind::Mesh); }

}  // namespace

// Membership follows the hierarchy's active state, not the enabled flag. setActive acts at once,
// while adding, copying and destroying show in the count only after game.frame(), so those steps
// need a frame before the check.
TEST(RenderRegistry, ComponentsJoinWhileTheirObjectIsActiveInTheHierarchy) {
    test::Game game;
    Renderer& r = Renderer::current();
    auto& parent = game.scene().create("parent");
    auto& child = game.scene().create("child", at({0, 0, 0}, parent));
    auto& mr = child.add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
    EXPECT_EQ(meshes(r), 0u);  // joins at the flush, once its fields are wired
    game.frame();
    EXPECT_EQ(meshes(r), 1u);
    EXPECT_TRUE(mr.isActiveAndEnabled());
    // Only the parent is switched, yet the child's renderer leaves the list, because what counts
    // is the whole chain of ancestors.
    parent.setActive(false);
    EXPECT_EQ(meshes(r), 0u);
    EXPECT_FALSE(mr.isActiveAndEnabled());
    parent.setActive(true);
    EXPECT_EQ(meshes(r), 1u);
    mr.enabled = false;  // stays listed, not drawn
    EXPECT_EQ(meshes(r), 1u);
    EXPECT_FALSE(mr.isActiveAndEnabled());

    // Copies join on their own; the original leaves when destroyed.
    mr.enabled = true;
    // Copying the parent brings the child and its renderer along, which raises the count from 1 to
    // 2 after the frame.
    GameObject& copy = instantiate(parent);
    game.frame();
    EXPECT_EQ(meshes(r), 2u);
    auto* copied = copy.getInChildren<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->mesh, mr.mesh);  // shared, not duplicated
    EXPECT_EQ(copied->material, mr.material);
    // This takes the child and mr with it, so mr must not be used past the next frame. The one
    // left in the list has to be the copy.
    destroy(parent);
    game.frame();
    EXPECT_EQ(meshes(r), 1u);
    EXPECT_EQ(r.registry().list(RenderKind::Mesh)[0], copied);
    // Destroys the component alone. Its object stays, which shows that leaving the list does not
    // depend on the object going too.
    destroy(*copied);
    game.frame();
    EXPECT_EQ(meshes(r), 0u);
}

// The first ownMaterial() call swaps a private copy into a.material, and later calls return that
// same copy. Renderer b keeps pointing at the shared material, so its colour must stay red.
TEST(RenderRegistry, OwnMaterialCopiesOnceAndLeavesTheSharedOneAlone) {
    test::Game game;
    auto shared = Material::lit(Color(1, 0, 0));
    auto& a = game.scene().create("a").add<MeshRenderer>(Mesh::box({1, 1, 1}), shared);
    auto& b = game.scene().create("b").add<MeshRenderer>(a.mesh, shared);
    a.ownMaterial().color = Color(0, 1, 0);
    // Taken after the first ownMaterial() call, so it is the private copy. Taken before, it would
    // be the shared material and the comparison below would fail.
    Material* own = a.material.get();
    a.ownMaterial().color = Color(0, 0, 1);
    EXPECT_EQ(a.material.get(), own);
    EXPECT_EQ(b.material, shared);
    EXPECT_EQ(shared->color, Color(1, 0, 0));
}

TEST(RenderRegistry, ARegistryOutlivedByItsComponentsIsNotTouched) {
    // Components destroyed after their Application's renderer went must not reach into it.
    auto game = std::make_unique<test::Game>();
    auto& g = game->scene().create("g");
    g.add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
    g.add<Light>();
    // Mesh renderers join at the frame's flush, so without this frame the teardown would start
    // before the mesh renderer is listed.
    game->frame();
    game.reset();  // ASan/UBSan would see a use after free here
    SUCCEED();
}

TEST(Cameras, ScreenPointsRunFromTheTopLeftAndRoundTrip) {
    test::Game game;
    // The expected pixel values below all rest on this size.
    Screen::setSize(1280, 720);
    auto& obj = game.scene().create("cam", at({0, 2, -10}));
    auto& cam = obj.add<Camera>();
    cam.fieldOfView = 60;
    // The point is level with the camera and straight ahead, so it lands on 1280 / 2 and 720 / 2.
    // The z result is the distance along the view in world units, 0 - (-10) = 10, not a normalised
    // depth.
    const Vec3 centre = cam.worldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(cam.worldToScreenPoint({1, 2, 0}).x, 640);   // +x right
    EXPECT_LT(cam.worldToScreenPoint({0, 3, 0}).y, 360);   // +y up on screen is a smaller y
    // The distance is -20 - (-10) = -10, so callers can tell a point behind the camera by the sign
    // of z.
    EXPECT_LT(cam.worldToScreenPoint({0, 2, -20}).z, 0);   // behind
    // Top edge of the view at the vertical field of view.
    const float half = 10 * std::tan(glm::radians(30.0f));
    // At distance 10 the upper half of a 60 degree view is 10 * tan(30) = 5.77 high, so a point at
    // height 7.77 sits on row 0.
    EXPECT_NEAR(cam.worldToScreenPoint({0, 2 + half, 0}).y, 0, 1e-2f);

    for (const Vec3 p : {Vec3(3, 1, 4), Vec3(-5, 6, 20), Vec3(0.5f, -2, 1)}) {
        const Vec3 s = cam.worldToScreenPoint(p);
        const ViewRay ray = cam.screenPointToRay({s.x, s.y});
        // The cross product of two unit vectors has the sine of their angle as its length, so a
        // value near 0 means the ray runs along the line to p. Measuring from ray.origin keeps the
        // check valid wherever the ray starts.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(p - ray.origin))), 0, 1e-4f);
        // s still carries its z, and that distance is what picks p out of all the points along the
        // ray.
        const Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f);
    }
    // A viewport in the right half maps into it.
    cam.viewport = {0.5f, 0, 0.5f, 1};
    // The viewport is in fractions of the screen: 0.5 * 1280 = 640 for both the left edge and the
    // width. The view's centre then moves to 640 + 320 = 960.
    EXPECT_EQ(cam.pixelRect().x, 640);
    EXPECT_EQ(cam.pixelRect().width, 640);
    EXPECT_NEAR(cam.worldToScreenPoint({0, 2, 0}).x, 960, 1e-3f);
}

TEST(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    test::Game game;
    auto& other = game.scene().create("goal cam").add<Camera>();
    auto& tagged = game.scene().create("main");
    tagged.setTag("MainCamera");
    auto& main = tagged.add<Camera>();
    game.frame();
    EXPECT_EQ(Camera::main(), &main);
    main.enabled = false;
    // There is no fallback to the untagged camera, even though it is enabled and was created
    // first.
    EXPECT_EQ(Camera::main(), nullptr);
    main.enabled = true;
    // Depths are set against the creation order, so the expected list can only come from sorting
    // by ascending depth.
    other.depth = 2;
    main.depth = 1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&main, &other}));
    tagged.setActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&other}));
}

TEST(NullRenderer, HeadlessRunsNeverTouchVideoAndRenderNothing) {
    // SDL's video state belongs to the whole process. If it were already up, the same check after
    // the frames could not show that this game left it alone.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    test::Game game;
    game.scene().create("cam").add<Camera>();
    game.scene().create("box").add<MeshRenderer>(Mesh::box({1, 1, 1}), Material::lit(Color::white()));
    Renderer& r = Renderer::current();
    int painted = 0;
    r.addUiPainter([&](UiBatch&) { ++painted; });
    // Queued so that the later empty() check has something that must have been cleared.
    r.ui().drawRect({0, 0, 10, 10}, Color::white());
    r.requestScreenshot(game.dataDir() + "/never.png");
    game.advance(0.1f);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(r.hasWindow());
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(r.ui().empty());  // emptied every frame: nothing piles up
    EXPECT_TRUE(Debug::contains("screenshot: no window, nothing rendered"));
    EXPECT_FALSE(r.lastScreenshot().has_value());
    // Without a window, capture() returns an image with no pixels and saveScreenshot() returns
    // false, so callers have to check the result.
    EXPECT_TRUE(r.capture().rgba.empty());
    EXPECT_FALSE(r.saveScreenshot(game.dataDir() + "/x.png"));
    EXPECT_EQ(r.stats().drawCalls, 0);
}

TEST(UiPainters, RunInOrderAndMayBeRemoved) {
    test::Game game;
    Renderer& r = Renderer::current();
    std::vector<int> runs;
    // Registered first but with the highest order, and removed again through the returned handle.
    // If it still ran, a 3 would end the list.
    const auto late = r.addUiPainter([&](UiBatch&) { runs.push_back(3); }, 10);
    r.addUiPainter([&](UiBatch&) { runs.push_back(1); }, -1);
    // Has the same order as the painter before it, so the expected {1, 2} also fixes that ties run
    // in the order of registration.
    r.addUiPainter([&](UiBatch&) { runs.push_back(2); }, -1);
    r.removeUiPainter(late);
    // Painting needs a window: run them the way the renderer does, through a capture, when GL is there.
    WindowOptions o;
    o.width = 64;
    o.height = 36;
    o.hidden = true;
    if (!r.openWindow(o)) GTEST_SKIP() << "no GL context from SDL";
    // One capture runs the painters once. A second pass would give {1, 2, 1, 2}.
    r.capture();
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));
}

TEST(ShadowFit, CoversTheViewSliceAndSnapsToWholeTexels) {
    const Vec3 sun = glm::normalize(Vec3(0.3f, 1, -0.2f));
    // Half of a 60 degree vertical view, matching the corner computation below.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const ShadowFit f = fitShadow({0, 5, 0}, {0, 0, 1}, tanHalf, 16.0f / 9, 0.3f, 50, sun, 1024);
    // The corners of the covered slice land inside the map.
    for (float d : {0.3f, 25.0f, 50.0f})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // At distance d the slice is d * tanHalf high and 16/9 of that wide, each way from
                // the centre. At d = 50 that is about 28.9 up and 51.3 sideways. The camera looks
                // along +z, so d is the z offset itself.
                const Vec3 p = Vec3(0, 5, 0) + Vec3(sx * d * tanHalf * 16 / 9, sy * d * tanHalf, d);
                // x, y and z are read without dividing by w, which suits the parallel projection
                // of a directional light.
                const Vec4 t = f.textureMatrix * Vec4(p, 1);
                EXPECT_GE(t.x, 0);
                EXPECT_LE(t.x, 1);
                EXPECT_GE(t.y, 0);
                EXPECT_LE(t.y, 1);
                EXPECT_GT(t.z, 0);
                EXPECT_LT(t.z, 1);
            }
    // Nearer the sun is nearer in the map.
    const Vec4 low = f.textureMatrix * Vec4(0, 0, 20, 1), high = f.textureMatrix * Vec4(Vec3(0, 0, 20) + sun * 5.0f, 1);
    EXPECT_LT(high.z, low.z);
    // Moving the camera slides the map by whole texels only, so shadow edges do not crawl.
    const ShadowFit g = fitShadow({0.37f, 5, 1.91f}, {0, 0, 1}, tanHalf, 16.0f / 9, 0.3f, 50, sun, 1024);
    const Vec4 a = f.textureMatrix * Vec4(3, 0, 12, 1), b = g.textureMatrix * Vec4(3, 0, 12, 1);
    // Texture coordinates times the map's 1024 texels give the shift in texels for one fixed world
    // point. A shift of 3 / 1024 passes, one of 3.5 / 1024 does not.
    const float dx = (b.x - a.x) * 1024, dy = (b.y - a.y) * 1024;
    EXPECT_NEAR(dx, std::round(dx), 1e-2f);
    EXPECT_NEAR(dy, std::round(dy), 1e-2f);
}

TEST(GpuResources, NamesOfADeadContextAreForgottenNotFreed) {
    const std::uint32_t live = GpuResources::beginGeneration();
    GpuSlot fresh{live, {5, 6, 0}, 1};
    // Needs a generation that is neither the live one nor 0, the value a released slot is left
    // with. If live is 1 this gives 101, if live is 5 it gives 4.
    GpuSlot stale{live - 1 == 0 ? live + 100 : live - 1, {7, 0, 0}, 1};
    GpuResources::release(stale, GpuResources::Kind::Texture);
    EXPECT_EQ(GpuResources::pendingCount(), 0u);
    GpuResources::release(fresh, GpuResources::Kind::VertexArray, GpuResources::Kind::Buffer);
    EXPECT_EQ(GpuResources::pendingCount(), 2u);  // the zero name is not queued
    EXPECT_EQ(fresh.generation, 0u);
    // Ending the generation empties the queue, so the two waiting names cannot reach a later
    // context, where the same numbers may belong to other objects.
    GpuResources::endGeneration();
    EXPECT_EQ(GpuResources::pendingCount(), 0u);
}

TEST(Textures, BadPixelsBecomeWhiteAndSurfacesAreReadInRgbaOrder) {
    test::Game game;
    // A 4 x 4 RGBA image needs 4 * 4 * 4 = 64 bytes. With only 10, the result is a usable 1 x 1
    // white texture rather than null.
    auto bad = Texture::fromImage({4, 4, std::vector<std::uint8_t>(10)});
    EXPECT_EQ(bad->width(), 1);
    EXPECT_EQ(bad->image().rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
    EXPECT_TRUE(Debug::containsSubstring("is not valid"));

    // An ARGB surface (SDL2_ttf's format) with one opaque orange pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    // The value reads as alpha FF, red FF, green 80, blue 00. On a little-endian machine its bytes
    // lie in memory as 00 80 FF FF, so a plain copy would not give the expected 255, 128, 0, 255.
    static_cast<std::uint32_t*>(s->pixels)[0] = 0xFFFF8000u;
    static_cast<std::uint32_t*>(s->pixels)[1] = 0x00000000u;
    auto t = Texture::fromSurface(s);
    // Freed before the texture is read, so the texture must hold its own pixels.
    SDL_FreeSurface(s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(t->image().rgba.begin(), t->image().rgba.begin() + 4),
              (std::vector<std::uint8_t>{255, 128, 0, 255}));
    // A null surface and a missing file give null, unlike the malformed image above, so these
    // callers must test the pointer.
    EXPECT_EQ(Texture::fromSurface(nullptr), nullptr);
    EXPECT_EQ(Texture::load(game.dataDir() + "/missing.png"), nullptr);
}

TEST(FrameTimeOverlay, ShowsTheSmoothedFrameTimeAndRate) {
    FrameTimeOverlay o;
    // 1/60 s is 16.67 ms, shown as 16.7. Many equal frames let the smoothed value settle before
    // the text is compared.
    for (int i = 0; i < 200; ++i) o.addFrame(1.0f / 60);
    EXPECT_EQ(o.text(), "16.7 ms 60 fps");
    o.addFrame(-1);    // clock going back: ignored
    o.addFrame(1e6f);  // a stall of minutes: ignored
    EXPECT_EQ(o.text(), "16.7 ms 60 fps");
    UiBatch b;
    o.paint(b, 0, 0, 2);
    EXPECT_FALSE(b.empty());
}
