// The GL renderer drawing small scenes, read back and checked pixel by pixel.
#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/render/atmosphere.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window_events.hpp"
#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

// Builds small scenes through the GlTest fixture, draws a frame, and compares pixels or block
// averages of the read-back picture with expected colours. The usual path is to add a camera and
// objects, set the quality level and component fields, call render, which runs one frame and
// captures it, and then ask pixelOf where a world point landed. Rows count down from the top of
// the picture, so a higher point has a smaller y. The quality level is set through static calls,
// so a test that depends on one sets it before it renders. Colours match when each channel is
// within an inclusive tolerance, which absorbs rounding and blending; later tests cover UI,
// screenshots, window events, reopening and GLES.
bool near(const Rgb& a, const Rgb& b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

}  // namespace

TEST_F(GlTest, BoxInFrontIsDrawnAndPlusXIsRightPlusYIsUp) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    addBox("ahead", {0, 0, 6}, {1, 1, 1}, Color(1, 1, 1));
    addBox("right", {2, 0, 6}, {1, 1, 1}, Color(1, 0, 0));
    addBox("left", {-2, 0, 6}, {1, 1, 1}, Color(0, 0, 1));
    addBox("up", {0, 2, 6}, {1, 1, 1}, Color(0, 1, 0));
    // At 30 by 30 this wall would fill the whole view if points behind the camera were projected
    // through to the front, so the black corner checked at the end proves that it is not.
    addBox("behind", {0, 0, -6}, {30, 30, 1}, Color(1, 1, 0));
    const ImageData img = render("axes");
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_TRUE(near(pixel(img, kWidth / 2, kHeight / 2), {255, 255, 255})) << pixel(img, kWidth / 2, kHeight / 2);
    // The camera's own mapping and the picture agree on every side.
    for (const auto& [where, colour] : {std::pair{Vec3(2, 0, 6), kRed}, {Vec3(-2, 0, 6), kBlue}, {Vec3(0, 2, 6), kGreen}}) {
        // The expected place comes from the camera's mapping, not from fixed numbers, so the loop
        // alone would still pass if mapping and drawing were mirrored together. The two
        // comparisons with the picture's middle below rule that out.
        const auto [x, y] = pixelOf(cam, where);
        EXPECT_TRUE(near(pixel(img, x, y), colour)) << "at " << x << "," << y << ": " << pixel(img, x, y);
    }
    EXPECT_GT(pixelOf(cam, {2, 0, 6}).first, kWidth / 2 + 10);   // +x to the right
    EXPECT_LT(pixelOf(cam, {0, 2, 6}).second, kHeight / 2 - 10); // +y up
    EXPECT_TRUE(near(pixel(img, 2, 2), kBlack));                  // the wall behind is not seen
}

// One-sided surfaces show only their front; mirroring keeps art right side out.
TEST_F(GlTest, FaceCullingFollowsWindingAndMirrors) {
    struct Case {
        const char* name;
        Vec3 rotation;
        Vec3 scale;
        bool doubleSided;
        bool visible;
    };
    // A plane lies flat with its front up, so -90 degrees about x turns the front towards the
    // camera at the origin and +90 turns it away. A scale of -1 in x reverses the winding on
    // screen; culling has to reverse with it, or the two mirrored cases would swap results.
    const Case cases[] = {
        {"facing the camera", {-90, 0, 0}, {1, 1, 1}, false, true},
        {"facing away", {90, 0, 0}, {1, 1, 1}, false, false},
        {"facing away, double-sided", {90, 0, 0}, {1, 1, 1}, true, true},
        {"facing the camera, mirrored in x", {-90, 0, 0}, {-1, 1, 1}, false, true},
        {"facing away, mirrored in x", {90, 0, 0}, {-1, 1, 1}, false, false},
    };
    addCamera({0, 0, 0}, {0, 0, 10});
    std::vector<GameObject*> quads;
    for (const Case& c : cases) {
        auto& q = scene().create(c.name, at({0, 0, 5}, c.rotation));
        q.transform().setLocalScale(c.scale);
        auto m = Material::unlitColor(Color(1, 0.5f, 0));
        m->doubleSided = c.doubleSided;
        q.add<MeshRenderer>(Mesh::plane(2, 2), m);
        // All the quads share one position, so each starts inactive and the loop below switches on
        // exactly one per picture. With two active, a visible quad would hide the result of a
        // culled one.
        q.setActive(false);
        quads.push_back(&q);
    }
    for (std::size_t i = 0; i < quads.size(); ++i) {
        for (GameObject* q : quads) q->setActive(q == quads[i]);
        const ImageData img = render("cull_" + std::to_string(i));
        // The orange has a green channel of 0.5, which reads back as about 128. A culled quad
        // leaves the black background, far outside the tolerance of 16.
        const bool shown = near(pixel(img, kWidth / 2, kHeight / 2), {255, 128, 0}, 16);
        // The quads were pushed in the order of the cases, so index i names the same entry in both
        // lists.
        EXPECT_EQ(shown, cases[i].visible) << cases[i].name;
    }
}

TEST_F(GlTest, GreenGroundFillsTheLowerHalf) {
    // Camera and target are both at height 1, so the view is level and the horizon falls on the
    // middle row, 72 of 144.
    addCamera({0, 1, 0}, {0, 1, 10});
    // The ground reaches 1000 units out from the centre, which brings its far edge within a small
    // fraction of a pixel of the horizon. Checking four rows either side of the middle therefore
    // needs no allowance for the edge.
    scene().create("ground").add<MeshRenderer>(Mesh::plane(2000, 2000), Material::unlitColor(Color(0, 1, 0)));
    const ImageData img = render("ground");
    for (int x : {2, kWidth / 2, kWidth - 3}) {
        EXPECT_TRUE(near(pixel(img, x, kHeight - 2), kGreen)) << x;
        EXPECT_TRUE(near(pixel(img, x, kHeight / 2 + 4), kGreen)) << x;
        EXPECT_TRUE(near(pixel(img, x, kHeight / 2 - 4), kBlack)) << x;
        EXPECT_TRUE(near(pixel(img, x, 1), kBlack)) << x;
    }
}

TEST_F(GlTest, TransparentSurfacesBlendOverWhatIsBehindThem) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    addBox("back", {0, 0, 8}, {20, 20, 0.1f}, Color(0, 0, 1));
    auto& glass = scene().create("glass", at({-1, 0, 4}));
    // Unlit keeps light out of the sum: half of red (255, 0, 0) over half of blue (0, 0, 255)
    // gives (128, 0, 128).
    glass.add<MeshRenderer>(Mesh::box({2, 4, 0.1f}), Material::translucent(Color(1, 0, 0, 0.5f))).material->unlit = true;
    // Behind the opaque wall: depth-tested away even though it is drawn after it.
    auto& hidden = scene().create("hidden glass", at({1, 0, 9}));
    hidden.add<MeshRenderer>(Mesh::box({2, 4, 0.1f}), Material::translucent(Color(0, 1, 0, 0.5f))).material->unlit = true;
    const ImageData img = render("blend");
    const auto [gx, gy] = pixelOf(cam, {-1, 0, 4});
    EXPECT_TRUE(near(pixel(img, gx, gy), {128, 0, 128}, 10)) << pixel(img, gx, gy);
    // This point on the wall lies at 1.2 / 8 = 0.15 across per unit of depth. The hidden glass
    // covers 0 to 2 / 9 = 0.22, so it would tint this pixel if it were not depth-tested, while the
    // front glass covers only the -x side.
    const auto [hx, hy] = pixelOf(cam, {1.2f, 0, 8});
    EXPECT_TRUE(near(pixel(img, hx, hy), kBlue)) << pixel(img, hx, hy);
}

// A cut-out picture, its -x half opaque red, its +x half clear: the clear half
// shows what is behind it, also what is drawn after it; the opaque half hides
// what lies behind it like any opaque surface.
TEST_F(GlTest, CutOutTexelsShowWhatIsBehindThemAndTheRestHidesIt) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    addBox("back", {0, 0, 9}, {20, 20, 0.1f}, Color(0, 0, 1));
    // Both texels are white and differ only in alpha, 255 and 0, so the material's red gives the
    // colour. Nearest filtering keeps the step between the halves sharp, with no in-between alphas
    // near the clip limit.
    auto picture = Texture::fromImage({2, 1, {255, 255, 255, 255, 255, 255, 255, 0}}, TextureFilter::Nearest);
    auto look = Material::textured(picture, Color(1, 0, 0));
    look->unlit = true;
    // Alpha 1 passes the limit and alpha 0 is discarded. A discarded texel must leave no depth
    // either, or the green box drawn later behind the clear half would be rejected.
    look->alphaClip = 0.5f;
    scene().create("cut-out", at({0, 0, 4})).add<MeshRenderer>(Mesh::plane(4, 4), look).gameObject().transform().setEulerAngles({-90, 0, 0});
    // Behind both halves and farther than the picture, so drawn after it.
    addBox("behind the opaque half", {-1, 0, 6}, {1, 1, 0.1f}, Color(0, 1, 0));
    addBox("behind the clear half", {1, 0, 6}, {1, 1, 0.1f}, Color(0, 1, 0));
    const ImageData img = render("cutout");
    // Seen from the origin, (-1, 0, 6) crosses the picture's plane at x = -1 * 4 / 6 = -0.67,
    // inside the opaque half that spans -2 to 0.
    const auto [lx, ly] = pixelOf(cam, {-1, 0, 6});      // a green box behind the opaque half
    const auto [rx, ry] = pixelOf(cam, {1, 0, 6});       // a green box behind the clear half
    // This ray rises and moves right by 1.5 / 4 = 0.375 per unit of depth. The green box ends near
    // 1.5 / 6 = 0.25, so the ray passes it and reaches the blue wall.
    const auto [ex, ey] = pixelOf(cam, {1.5f, 1.5f, 4});  // clear half, over the back wall
    EXPECT_TRUE(near(pixel(img, lx, ly), kRed)) << pixel(img, lx, ly);
    EXPECT_TRUE(near(pixel(img, rx, ry), kGreen)) << pixel(img, rx, ry);
    EXPECT_TRUE(near(pixel(img, ex, ey), kBlue)) << pixel(img, ex, ey);
}

// Detail from its level up; a stand-in for it (drawn nearer) only up to the level below.
TEST_F(GlTest, DetailIsDrawnOnlyFromItsQualityLevelUpAndItsStandInBelow) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    addBox("back", {0, 0, 8}, {20, 20, 0.1f}, Color(0, 0, 1));
    // The minimum of 3 here and the maximum of 2 on the next object meet without gap or overlap,
    // so exactly one of the two is drawn at any level.
    addBox("detail", {0, 0, 4}, {2, 2, 0.1f}, Color(1, 0, 0)).get<MeshRenderer>()->minimumQuality = 3;
    addBox("stand-in", {0.5f, 0, 3}, {1, 1, 0.1f}, Color(0, 1, 0)).get<MeshRenderer>()->maximumQuality = 2;
    const auto [x, y] = pixelOf(cam, {-0.5f, 0, 4});
    const auto [sx, sy] = pixelOf(cam, {0.5f, 0, 3});
    // Levels 2 and 3 stand on either side of the switch; 0 and 5 show that the choice holds
    // further away from it.
    for (const auto& [level, drawn] : std::vector<std::pair<int, bool>>{{0, false}, {2, false}, {3, true}, {5, true}}) {
        QualitySettings::setQualityLevel(level);
        const ImageData img = render("");
        EXPECT_TRUE(near(pixel(img, x, y), drawn ? kRed : kBlue)) << "level " << level << ": " << pixel(img, x, y);
        EXPECT_TRUE(near(pixel(img, sx, sy), drawn ? kRed : kGreen)) << "level " << level << ": " << pixel(img, sx, sy);
    }
}

// A far stand-in shows once the thing looks small: by distance, scaled by the
// view's field of view and height (the window here is 144 pixels high, a fifth
// of the reference view's, so things look five times farther at 60 degrees).
TEST_F(GlTest, FarStandInShowsOnceTheThingLooksSmallInTheView) {
    struct Case {
        float distance, fieldOfView;
        int level;
        bool far;
    };
    // The apparent distance is the real one times 5 for the window's height, times tan(half the
    // field of view) / tan(30 degrees). For 14 m at 20 degrees that is 70 * 0.176 / 0.577 = 21 m,
    // under the limit of 50; for 6 m at 100 degrees it is 30 * 1.192 / 0.577 = 62 m, over it. The
    // last case stays under 50 and is still far, because level 0 ignores the distance.
    const Case cases[] = {
        {6, 60, 2, false},   // looks 30 m off
        {14, 60, 2, true},   // 70 m
        {14, 20, 2, false},  // zoomed in: 21 m
        {6, 100, 2, true},   // wide: 62 m
        {3, 60, 0, true},    // the lowest level: far meshes everywhere (half the pixels: 30 m)
    };
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    // The colour is stored in the mesh and the shared material is white, so the colour of the
    // middle pixel tells which of the two meshes was drawn.
    auto coloured = [](const Color& c) {
        Mesh m = Mesh::box({3, 3, 0.1f});
        m.setColor(c);
        return std::make_shared<const Mesh>(std::move(m));
    };
    auto& thing = scene().create("thing").add<MeshRenderer>(coloured(Color(1, 0, 0)), Material::unlitColor(Color::white()));
    thing.farMesh = coloured(Color(0, 1, 0));
    thing.farDistance = 50;
    for (const Case& c : cases) {
        QualitySettings::setQualityLevel(c.level);
        cam.fieldOfView = c.fieldOfView;
        thing.transform().setPosition({0, 0, c.distance});
        const ImageData img = render("");
        const Rgb seen = pixel(img, kWidth / 2, kHeight / 2);
        EXPECT_TRUE(near(seen, c.far ? kGreen : kRed))
            << c.distance << " m at " << c.fieldOfView << " degrees, level " << c.level << ": " << seen;
    }
}

// The shadow is the stand-in's whenever the view draws the stand-in, on the
// ground (level 2) and from the shadow map (level 3): here the near mesh is
// the wider, so its shadow alone reaches a point off the middle.
TEST_F(GlTest, ShadowsComeFromTheMeshTheViewDraws) {
    // One row for each pairing of level and mesh, so both ways of making shadows are tested with
    // both meshes.
    struct Case {
        int level;
        bool far;
    };
    const Case cases[] = {{2, false}, {2, true}, {3, false}, {3, true}};
    auto& cam = addCamera({0, 3, -10}, {0, 0, 0});
    addSunlitGround();
    // With the sun straight down, this 4 by 4 box shades the ground out to 2 units from the
    // middle, while the 1 by 1 far mesh shades it only out to 0.5.
    auto& caster = *addBox("caster", {0, 2, 0}, {4, 0.5f, 4}, Color(0.8f, 0.2f, 0.2f), false).get<MeshRenderer>();
    caster.farMesh = std::make_shared<const Mesh>(Mesh::box({1, 0.5f, 1}));
    for (const Case& c : cases) {
        QualitySettings::setQualityLevel(c.level);
        // A limit of 0 makes any distance count as far and 1e9 makes none do so, which selects the
        // mesh without moving the caster or the camera.
        caster.farDistance = c.far ? 0.0f : 1e9f;
        const ImageData img = render("");
        auto ground = [&](const Vec3& p) {
            const auto [x, y] = pixelOf(cam, p);
            // Averaging a 5 by 5 block centred on the point evens out single-pixel noise at shadow
            // edges and in the shading.
            return brightness(average(img, x - 2, y - 2, 5, 5));
        };
        // The middle is inside both shadows and (5, 0, 3) is outside both. The side point, 1.5 out
        // in x and z, is inside the near mesh's 2 but beyond the far mesh's 0.5, so it alone tells
        // them apart.
        const int open = ground({5, 0, 3}), middle = ground({0, 0, 0}), side = ground({1.5f, 0, 1.5f});
        const std::string what = "level " + std::to_string(c.level) + (c.far ? ", far" : ", near");
        EXPECT_LT(middle, open * 0.75) << what << ": " << middle << " vs " << open;
        // A far caster must leave the side point as bright as open ground, within 4 steps; a near
        // one must take at least a quarter of the brightness away.
        if (c.far) EXPECT_NEAR(side, open, 4) << what;
        else EXPECT_LT(side, open * 0.75) << what << ": " << side << " vs " << open;
    }
}

// Below its texture's level a surface takes the texture's mean colour: from
// afar it looks the same, only the detail is gone.
TEST_F(GlTest, TextureShowsFromItsQualityLevelUpAndItsMeanColourBelow) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    auto picture = Texture::fromImage({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}, TextureFilter::Nearest);
    auto look = Material::textured(picture);
    look->unlit = true;
    look->textureQuality = 3;
    scene().create("picture", at({0, 0, 4})).add<MeshRenderer>(Mesh::plane(4, 4), look).gameObject().transform().setEulerAngles({-90, 0, 0});
    const auto [ax, ay] = pixelOf(cam, {-1, 0, 4});
    const auto [bx, by] = pixelOf(cam, {1, 0, 4});
    for (const int level : {2, 3}) {
        QualitySettings::setQualityLevel(level);
        const ImageData img = render("texture_quality_" + std::to_string(level));
        if (level < 3) {
            // Both halves must show the same mean, the plain average of the stored bytes: (255 +
            // 0) / 2 rounds to 128 for red and for blue.
            EXPECT_TRUE(near(pixel(img, ax, ay), {128, 0, 128}, 4)) << pixel(img, ax, ay);
            EXPECT_TRUE(near(pixel(img, bx, by), {128, 0, 128}, 4)) << pixel(img, bx, by);
        } else {
            EXPECT_TRUE(near(pixel(img, ax, ay), kRed)) << pixel(img, ax, ay);
            EXPECT_TRUE(near(pixel(img, bx, by), kBlue)) << pixel(img, bx, by);
        }
    }
}

// A fine checkerboard drawn at about half its size reads the half-size level,
// all grey; biased a level sharper it reads the checks themselves.
TEST_F(GlTest, ALodBiasReadsASharperMipLevel) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    QualitySettings::setQualityLevel(2);  // the nearest level's nearest texel
    // Starts all white and opaque; the loop then blackens the texels whose x + y is odd, writing
    // three channels and leaving alpha at 255.
    ImageData checks{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 255)};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if ((x + y) % 2)
                for (int c = 0; c < 3; ++c) checks.rgba[(std::size_t(y) * 256 + std::size_t(x)) * 4 + std::size_t(c)] = 0;
    auto picture = Texture::fromImage(std::move(checks), TextureFilter::Mipmapped);
    auto look = Material::textured(picture);
    look->unlit = true;
    look->fog = false;
    scene().create("picture", at({0, 0, 4})).add<MeshRenderer>(Mesh::plane(4, 4), look).gameObject().transform().setEulerAngles({-90, 0, 0});
    const auto [cx, cy] = pixelOf(cam, {0, 0, 4});
    for (const float bias : {0.0f, -1.0f}) {
        picture->setLodBias(bias);
        picture->setImage(picture->image());  // uploaded again, with the bias
        const ImageData img = render("");
        int grey = 0, checked = 0;
        for (int y = cy - 10; y < cy + 10; ++y)
            for (int x = cx - 10; x < cx + 10; ++x) {
                // The checks are black and white, so one channel is enough to tell grey from
                // either.
                const int v = pixel(img, x, y).r;
                // Each texel of the half-size level averages two white and two black texels, (2 *
                // 255) / 4 = 127.5, in the middle of this band. Full-size texels are 0 or 255 and
                // land in the other count.
                grey += v > 100 && v < 156;
                checked += v < 40 || v > 215;
            }
        // The block is 20 by 20, so at least 381 of its 400 pixels must agree, which leaves room
        // for a few that fall between texels. At about two texels per pixel the level is about 1;
        // a bias of -1 brings it to about 0, the full-size image.
        if (bias == 0) EXPECT_GT(grey, 380) << "the half-size level: " << grey << " grey of 400";
        else EXPECT_GT(checked, 380) << "the full-size level: " << checked << " black or white of 400";
    }
}

// The sun straight down, a box hovering over lit ground: the ground under it darkens only with shadows on.
TEST_F(GlTest, ShadowsDarkenTheGroundUnderABoxOnlyWhereTheQualityHasThem) {
    // An empty override leaves the shadow setting that comes with the level.
    struct Case {
        int level;
        std::optional<ShadowQuality> override;
        bool shadowed;
    };
    // Without an override, level 0 has no shadows and levels 2 and 5 do. The last two cases go
    // against their level both ways: off at 5, on at 0.
    const Case cases[] = {{0, {}, false}, {2, {}, true}, {5, {}, true}, {5, ShadowQuality::Disable, false}, {0, ShadowQuality::All, true}};
    // The view falls at 45 degrees towards the origin. The sight line is at z = -1.5 when it comes
    // down to the box's underside at y = 1.5, and the box begins at z = -1, so the shaded ground
    // is seen past it.
    auto& cam = addCamera({0, 7, -7}, {0, 0, 0});
    addSunlitGround();
    addBox("box", {0, 2, 0}, {2, 1, 2}, Color(0.8f, 0.2f, 0.2f), false);
    for (const Case& c : cases) {
        QualitySettings::setQualityLevel(c.level);
        // Has to follow setQualityLevel, since choosing a level brings that level's own shadow
        // setting with it.
        if (c.override) QualitySettings::setShadows(*c.override);
        const ImageData img = render("shadow_q" + std::to_string(c.level) + (c.override ? "_override" : ""));
        const auto [ux, uy] = pixelOf(cam, {0, 0, 0});
        const auto [ox, oy] = pixelOf(cam, {4, 0, 0});
        const int under = brightness(average(img, ux - 2, uy - 2, 5, 5));
        const int open = brightness(average(img, ox - 2, oy - 2, 5, 5));
        if (c.shadowed) EXPECT_LT(under, open * 0.75) << "level " << c.level << ": " << under << " vs " << open;
        else EXPECT_NEAR(under, open, 4) << "level " << c.level;
    }
}

TEST_F(GlTest, EveryQualityLevelDrawsTheSameScene) {
    auto& cam = addCamera({0, 3, -6}, {0, 0, 0}, CameraClear::Sky);
    addSun({50, 30, 0});
    scene().create("ground").add<MeshRenderer>(Mesh::plane(20, 20), Material::lit(Color(0.2f, 0.6f, 0.2f)));
    addBox("box", {0, 0.5f, 0}, {1, 1, 1}, Color(0.9f, 0.1f, 0.1f));
    for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
        QualitySettings::setQualityLevel(level);
        const ImageData img = render("quality_" + std::to_string(level));
        // Stops the test on a wrong width, because the pixel reads below work out their offsets
        // from it.
        ASSERT_EQ(img.width, kWidth) << level;
        const auto [bx, by] = pixelOf(cam, {0, 0.5f, 0});
        // The box is unlit, so its colour must not depend on the level: 0.9 * 255 is about 230 and
        // 0.1 * 255 about 26.
        EXPECT_TRUE(near(pixel(img, bx, by), {230, 26, 26}, 20)) << "level " << level << ": " << pixel(img, bx, by);
        // The sky's exact shade may differ between levels, so only its being more blue than red is
        // required.
        const Rgb sky = pixel(img, kWidth / 2, 3);
        EXPECT_GT(sky.b, sky.r) << "level " << level << ": sky " << sky;
    }
}

TEST_F(GlTest, LaterCamerasDrawOverEarlierOnesInTheirViewport) {
    auto& a = addCamera({0, 0, 0}, {0, 0, 1});
    a.backgroundColor = Color(1, 0, 0);
    auto& b = addCamera({0, 0, 0}, {0, 0, 1});
    b.backgroundColor = Color(0, 0, 1);
    b.depth = 1;
    // The viewport is given in fractions of the window as x, y, width and height, so this is the
    // right half, from pixel 128 on.
    b.viewport = {0.5f, 0, 0.5f, 1};
    ImageData img = render("cameras_split");
    EXPECT_TRUE(near(pixel(img, 10, kHeight / 2), kRed));
    EXPECT_TRUE(near(pixel(img, kWidth - 10, kHeight / 2), kBlue));
    // The default viewport covers the whole window, so the later camera's clear now hides the
    // earlier one's red on the left as well.
    b.viewport = {};
    img = render("cameras_takeover");
    EXPECT_TRUE(near(pixel(img, 10, kHeight / 2), kBlue));
    b.enabled = false;
    img = render("cameras_disabled");
    EXPECT_TRUE(near(pixel(img, kWidth - 10, kHeight / 2), kRed));
    // Depth, not the order of creation, decides.
    b.enabled = true;
    // With the lower depth, b draws first and the full-window clear of a covers it, although b was
    // created later.
    b.depth = -1;
    img = render("cameras_depth");
    EXPECT_TRUE(near(pixel(img, kWidth - 10, kHeight / 2), kRed));
}

TEST_F(GlTest, NoCameraGivesABlackPicture) {
    // Gives the frame something it could draw, so the black picture comes from the lack of a
    // camera and not from an empty scene.
    addBox("box", {0, 0, 5}, {1, 1, 1}, Color(1, 1, 1));
    const ImageData img = render("");
    EXPECT_TRUE(near(average(img, 0, 0, kWidth, kHeight), kBlack, 1));
}

TEST_F(GlTest, LinesShowWhileEnabled) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    auto& line = scene().create("laser").add<LineRenderer>();
    line.points = {{-5, 0, 5}, {5, 0, 5}};
    line.width = 0.3f;
    line.color = Color(1, 1, 0);
    ImageData img = render("line");
    const auto [x, y] = pixelOf(cam, {1, 0, 5});
    EXPECT_TRUE(near(pixel(img, x, y), {255, 255, 0})) << pixel(img, x, y);
    // Twenty rows above the line's centre is well clear of its 0.3 width, so this shows a thin
    // band and not a filled area.
    EXPECT_TRUE(near(pixel(img, x, y - 20), kBlack));
    line.enabled = false;
    img = render("");
    EXPECT_TRUE(near(pixel(img, x, y), kBlack));
}

TEST_F(GlTest, UiBatchDrawsOverTheSceneClippedAndTextured) {
    addCamera({0, 0, 0}, {0, 0, 1}).backgroundColor = Color(0, 0, 1);
    // A 2x2 texture: red, green on the top row; blue, white below.
    auto tex = Texture::fromImage({2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
                                  TextureFilter::Nearest);
    // The painter is called while a frame is drawn and reads tex by reference, so it must be
    // rendered while this scope is alive.
    renderer().addUiPainter([&](UiBatch& b) {
        // Limits drawing to the left 128 pixels. The bar below spans the full width, so its
        // missing right half shows the clip at work.
        b.pushClip({0, 0, kWidth / 2.0f, float(kHeight)});
        b.drawRect({0, 0, float(kWidth), 20}, Color(1, 1, 1));
        // The textured square spans x = 100 to 140, across the clip edge at 128; without this pop
        // its right-hand texels would be cut off.
        b.popClip();
        // Each of the 2 by 2 texels covers 20 by 20 pixels, so samples at x = 105 and 135 and y =
        // 65 and 95 fall one in each. They also check that the image's first row is drawn at the
        // top.
        b.drawRect({100, 60, 40, 40}, Color::white(), tex);
        // Half white over the blue background gives (128, 128, 255), which shows that UI colours
        // blend by their alpha.
        b.drawRect({0, float(kHeight) - 10, 10, 10}, Color(1, 1, 1, 0.5f));
    });
    const ImageData img = render("ui");
    EXPECT_TRUE(near(pixel(img, 5, 10), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(img, kWidth - 5, 10), kBlue));  // clipped away
    EXPECT_TRUE(near(pixel(img, 105, 65), kRed));
    EXPECT_TRUE(near(pixel(img, 135, 65), kGreen));
    EXPECT_TRUE(near(pixel(img, 105, 95), kBlue));
    EXPECT_TRUE(near(pixel(img, 135, 95), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(img, 5, kHeight - 5), {128, 128, 255}));  // half white over blue
}

TEST_F(GlTest, ScreenshotsAreWrittenAsReadablePngs) {
    addCamera({0, 0, 0}, {0, 0, 1}).backgroundColor = Color(0, 1, 0);
    game.frame();
    const std::string path = test::artifactPath("render_screenshot.png");
    // Removes what an earlier run may have left, so the file read back below can only come from
    // this save.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer().saveScreenshot(path));
    auto img = ImageFile::load(path);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, kWidth);
    EXPECT_EQ(img->height, kHeight);
    EXPECT_TRUE(near(pixel(*img, 3, 3), kGreen));

    // A request is met by the next frame; F12 writes into the data dir.
    const std::string requested = test::artifactPath("render_screenshot_requested.png");
    std::filesystem::remove(requested);
    renderer().requestScreenshot(requested);
    // The request only records the path; the file appears when the next frame is drawn.
    EXPECT_FALSE(std::filesystem::exists(requested));
    game.frame();
    EXPECT_TRUE(std::filesystem::exists(requested));
    EXPECT_EQ(renderer().lastScreenshot(), requested);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    EXPECT_TRUE(WindowEvents::dispatch(key));
    game.frame();
    ASSERT_TRUE(renderer().lastScreenshot().has_value());
    // The renderer picks the file name for the key, so only the directory is compared. It also
    // shows that lastScreenshot moved on from the requested path above.
    EXPECT_EQ(std::filesystem::path(*renderer().lastScreenshot()).parent_path(), std::filesystem::path(game.dataDir()));
    EXPECT_TRUE(ImageFile::load(*renderer().lastScreenshot()).has_value());
    // A path that cannot be written is reported by the return value.
    EXPECT_FALSE(renderer().saveScreenshot("/nonexistent-dir/x.png"));
}

TEST_F(GlTest, WindowReportsItsSizeAndHandlesItsEvents) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    Window& w = *renderer().window();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F3;
    EXPECT_FALSE(renderer().frameTimeOverlay());
    w.handleEvent(key);
    EXPECT_TRUE(renderer().frameTimeOverlay());
    key.key.repeat = 1;  // held keys do not toggle again
    w.handleEvent(key);
    EXPECT_TRUE(renderer().frameTimeOverlay());
    key.key.keysym.sym = SDLK_a;
    key.key.repeat = 0;
    // An event the window has no use for returns false, so the result tells a caller whether the
    // event was consumed.
    EXPECT_FALSE(w.handleEvent(key));

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(game.app().quitRequested());
    // Goes through the shared dispatch instead of the window itself, and so also tests that the
    // window is registered there.
    EXPECT_TRUE(WindowEvents::dispatch(close));
    EXPECT_TRUE(game.app().quitRequested());
}

TEST_F(GlTest, TheFrameTimeReadoutShowsInTheTopLeftCorner) {
    addCamera({0, 0, 0}, {0, 0, 1});
    for (int i = 0; i < 3; ++i) game.frame();
    // Taken with the readout off over a black background. It must be exactly 0, so that any
    // brightness in the same 60 by 20 block afterwards belongs to the readout.
    const int before = brightness(average(renderer().capture(), 0, 0, 60, 20));
    renderer().setFrameTimeOverlay(true);
    game.frame();
    const int after = brightness(average(render("overlay"), 0, 0, 60, 20));
    EXPECT_EQ(before, 0);
    // The text covers only part of the block, so the average rises by little and a low limit is
    // enough.
    EXPECT_GT(after, 5);
}

TEST_F(GlTest, ClosingTheWindowFallsBackToTheNullRenderer) {
    addCamera({0, 0, 0}, {0, 0, 1});
    auto mesh = std::make_shared<const Mesh>(Mesh::box({1, 1, 1}));
    scene().create("box", at({0, 0, 4})).add<MeshRenderer>(mesh, Material::unlitColor(Color(1, 1, 1)));
    // Draws once before closing, so the mesh already has its GL objects in the first context when
    // that context goes away.
    render("");
    renderer().closeWindow();
    EXPECT_FALSE(renderer().hasWindow());
    // With no window there is nothing to read, and capture gives an image without pixels.
    EXPECT_TRUE(renderer().capture().rgba.empty());
    game.frame();  // renders nothing, does not touch GL
    // A new context: the same mesh uploads itself again.
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    ASSERT_TRUE(renderer().openWindow(o));
    const ImageData img = render("reopened");
    EXPECT_TRUE(near(pixel(img, kWidth / 2, kHeight / 2), {255, 255, 255}));
}

// The same sources, built for a GLES 3.0 context: every variant draws.
class GlesTest : public GlTest {
protected:
    // SetUp asks this before it opens the window. It runs after construction, so the virtual call
    // reaches this override.
    bool preferGles() const override { return true; }
};

TEST_F(GlesTest, EveryShaderVariantDrawsUnderGles) {
    // Makes sure the context really is GLES; on a desktop one the rest could pass without testing
    // the GLES shaders.
    ASSERT_TRUE(renderer().window()->gles()) << renderer().window()->glDescription();
    auto& cam = addCamera({0, 4, -6}, {0, 0, 0}, CameraClear::Sky);
    addSun({60, 20, 0});
    // A single white texel leaves the tint unchanged while still taking the textured path.
    auto tex = Texture::fromImage({1, 1, {255, 255, 255, 255}});
    scene().create("ground").add<MeshRenderer>(Mesh::plane(20, 20), Material::textured(tex, Color(0.3f, 0.7f, 0.3f)));
    addBox("lit", {-1.5f, 0.5f, 0}, {1, 1, 1}, Color(0.9f, 0.1f, 0.1f), false);
    addBox("unlit", {1.5f, 0.5f, 0}, {1, 1, 1}, Color(0.1f, 0.1f, 0.9f));
    auto cut = Material::textured(tex, Color(0.9f, 0.9f, 0.1f));
    cut->alphaClip = 0.5f;
    scene().create("cut-out", at({0, 0.5f, 2})).add<MeshRenderer>(Mesh::box({1, 1, 1}), cut);
    auto& line = scene().create("line").add<LineRenderer>();
    line.points = {{-3, 0.1f, -1}, {3, 0.1f, -1}};
    for (int level : {0, 2, 5}) {
        QualitySettings::setQualityLevel(level);
        // Empties the log before each level, so an error found after the frame belongs to this
        // level.
        Debug::clearCapture();
        const ImageData img = render("gles_q" + std::to_string(level));
        for (const LogLine& l : Debug::captured()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
        // A point on the lit box's top face, at y = 0.5 + 0.5. Its shade depends on the light and
        // the level, so only a clear red is required.
        const auto [lx, ly] = pixelOf(cam, {-1.5f, 1.0f, -0.2f});
        EXPECT_GT(pixel(img, lx, ly).r, 120) << level;
        // The centre of the unlit box's front face, where the colour must come out unchanged: 0.1
        // and 0.9 of 255 are about 26 and 230.
        const auto [ux, uy] = pixelOf(cam, {1.5f, 0.5f, -0.5f});
        EXPECT_TRUE(near(pixel(img, ux, uy), {26, 26, 230}, 16)) << level << ": " << pixel(img, ux, uy);
    }
}
