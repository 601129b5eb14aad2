// Materials and lights: what one lit face in the dark shows under each option.
#include <SDL2/SDL.h>

#include <functional>

#include "engine/render/atmosphere.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window_events.hpp"
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

// Channels are compared one by one and the limit itself still passes: {140, 0, 0} is near {128, 0,
// 0} at the default 12, {141, 0, 0} is not, however well green and blue match.
bool near(const Rgb& a, const Rgb& b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(GlTest, MaterialsAndLightsOnAFaceInTheDark) {
    auto& air = scene().create("air").add<Atmosphere>();
    // With no ambient light and no fog, a lit face can get its brightness just from emission or
    // from a light that a case adds; this is what makes {0, 0, 0} the right answer for the first
    // case.
    air.ambientSky = air.ambientGround = Color::black();
    air.fog = false;
    addCamera({0, 0, 0}, {0, 0, 1});
    struct Case {
        const char* name;
        std::function<void(GameObject& face, MeshRenderer& r)> setUp;
        Rgb expected;
        int tolerance;
    };
    // The lamp must not be called "air" or "Camera": the clean-up at the end of the loop goes by
    // name, and a lamp that stayed would light the next case's face.
    auto pointLight = [this](const Vec3& at_, float range) -> GameObject& {
        auto& g = scene().create("lamp", at(at_));
        auto& l = g.add<Light>(LightType::Point);
        l.range = range;
        return g;
    };
    const Case cases[] = {
        {"lit, no light", [](GameObject&, MeshRenderer&) {}, {0, 0, 0}, 2},
        {"glowing", [](GameObject&, MeshRenderer& r) { r.ownMaterial().emission = Color(0, 0.5f, 0); }, {0, 128, 0}, 3},
        {"point light in reach", [&](GameObject&, MeshRenderer&) { pointLight({0, 0, 2}, 10); }, {128, 128, 128}, 60},
        {"point light out of reach", [&](GameObject&, MeshRenderer&) { pointLight({0, 0, -20}, 5); }, {0, 0, 0}, 2},
        {"ambient from above and below",
         [&](GameObject&, MeshRenderer&) { air.ambientSky = air.ambientGround = Color(0.5f, 0.25f, 0); },
         {128, 64, 0}, 4},
        {"sun from behind the camera",
         [&](GameObject&, MeshRenderer&) { scene().create("sun", at({}, {0, 0, 0})).add<Light>().shadowStrength = 0; },
         {255, 255, 255}, 3},
        {"vertex colours", [](GameObject&, MeshRenderer& r) {
             // The renderer holds its mesh as const, so a colour change means copying it, editing
             // the copy and putting that in its place.
             Mesh m = *r.mesh;
             m.setColor(Color(1, 0, 0));
             r.mesh = std::make_shared<const Mesh>(std::move(m));
             r.ownMaterial().unlit = true;
         }, {255, 0, 0}, 3},
        {"vertex colours off", [](GameObject&, MeshRenderer& r) {
             Mesh m = *r.mesh;
             m.setColor(Color(1, 0, 0));
             r.mesh = std::make_shared<const Mesh>(std::move(m));
             r.ownMaterial().unlit = true;
             // The red stays in the mesh and the material is told to ignore it, so the face shows
             // the material's white.
             r.ownMaterial().vertexColors = false;
         }, {255, 255, 255}, 3},
        {"fog at its end distance", [&](GameObject& face, MeshRenderer& r) {
             r.ownMaterial().unlit = true;
             // At z 50 the face lies past fogEnd 40, so fog hides it fully. Scaled by 20 it is 40
             // wide and still covers the sampled middle.
             face.transform().setPosition({0, 0, 50});
             face.transform().setLocalScale({20, 20, 1});
             air.fog = true;
             air.fogColor = Color(0, 0, 1);
             air.fogStart = 10;
             air.fogEnd = 40;
         }, {0, 0, 255}, 3},
        {"textured, tinted", [](GameObject&, MeshRenderer& r) {
             r.ownMaterial().unlit = true;
             r.ownMaterial().texture = Texture::fromImage({1, 1, {255, 128, 0, 255}});
             r.ownMaterial().color = Color(1, 1, 0.5f);
         }, {255, 128, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& face = scene().create(c.name, at({0, 0, 4}));
        auto& r = face.add<MeshRenderer>(Mesh::box({2, 2, 0.2f}), Material::lit(Color::white()));
        // Cases write to the shared atmosphere, so it is set back before setUp; done after it,
        // this would wipe out what the case has just chosen.
        air.ambientSky = air.ambientGround = Color::black();
        air.fog = false;
        c.setUp(face, r);
        const ImageData img = render("");
        // A patch of 7 by 7 pixels around the centre, averaged, since a point light does not shade
        // the face evenly.
        const Rgb got = average(img, kWidth / 2 - 3, kHeight / 2 - 3, 7, 7);
        EXPECT_TRUE(near(got, c.expected, c.tolerance)) << got;
        // Clear the stage for the next case.
        for (GameObject* g : scene().rootObjects())
            if (g->name() != "air" && g->name() != "Camera") destroy(*g);
        game.frame();
    }
}

TEST_F(GlTest, FullscreenFollowsF11AndTheGame) {
    Window& w = *renderer().window();
    // Zeroed, so key.repeat is 0 and the event counts as a fresh press.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(WindowEvents::dispatch(key));
    // The two answers are compared with each other, not with a fixed state, so the test holds
    // whether or not the desktop grants fullscreen.
    EXPECT_EQ(Screen::fullScreen(), w.fullscreen());
    const bool after = w.fullscreen();
    Screen::setFullScreen(!after);  // the game asks: applied at the end of the frame
    game.frame();
    EXPECT_EQ(w.fullscreen(), Screen::fullScreen());
    EXPECT_EQ(Screen::width(), w.pixelWidth());
}
