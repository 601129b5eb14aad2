// The stadium as built (headless): one root, few draws, goals and markings
// where the arena's measures put them, a crowd that follows its options.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/art/ad_boards.hpp"
#include "content/art/arena_dimensions.hpp"
#include "content/art/arena_glass.hpp"
#include "content/art/crowd_sprites.hpp"
#include "content/art/floodlights.hpp"
#include "content/art/goal_model.hpp"
#include "content/art/pitch.hpp"
#include "content/art/stadium.hpp"
#include "content/art/stands.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;
namespace A = art::arena;

std::vector<engine::MeshRenderer*> renderersUnder(engine::GameObject& root) {
    return root.getAllInChildren<engine::MeshRenderer>(true);
}

TEST(Stadium, OneRootFewDrawsGoalsSkyAndSun) {
    test::Game game;
    const art::StadiumObjects s = art::buildStadium(game.scene());
    ASSERT_NE(s.root, nullptr);
    EXPECT_EQ(s.root->name(), "Stadium");
    EXPECT_EQ(game.scene().rootObjects().size(), 1u) << "everything hangs under the root";

    const auto renderers = renderersUnder(*s.root);
    // A level draws either the fans or their backdrop, and the steps only with the fans.
    EXPECT_LE(renderers.size(), 66u) << "a few dozen draws, the crowd in sections along each stand";
    for (engine::MeshRenderer* r : renderers) {
        ASSERT_TRUE(r->mesh && r->material) << r->gameObject().name();
        EXPECT_FALSE(r->mesh->empty()) << r->gameObject().name();
    }

    ASSERT_TRUE(s.goalSouth && s.goalNorth);
    EXPECT_NEAR(s.goalSouth->transform().position().z, -A::kHalfLength, 1e-4f);
    EXPECT_NEAR(s.goalNorth->transform().position().z, A::kHalfLength, 1e-4f);
    // Both mouths face the centre spot.
    EXPECT_GT(s.goalSouth->transform().forward().z, 0.99f);
    EXPECT_LT(s.goalNorth->transform().forward().z, -0.99f);

    ASSERT_NE(s.sun, nullptr);
    const engine::Light* sun = s.sun->get<engine::Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, engine::LightType::Directional);
    EXPECT_LT(s.sun->transform().forward().y, -0.3f) << "the sun shines down";
    EXPECT_NE(s.root->getInChildren<engine::Atmosphere>(), nullptr);
}

TEST(Stadium, OptionsLeaveOutGoalsSkyAndSunAndSizeThePitch) {
    test::Game game;
    art::StadiumOptions o;
    // Everything that can be switched off is off, so what is still found below, the boards and the
    // lines, doesn't depend on these options.
    o.goals = o.sky = o.sun = o.glass = o.stands = false;
    o.pitchLength = 80;
    o.pitchWidth = 50;
    const art::StadiumObjects s = art::buildStadium(game.scene(), o);
    EXPECT_EQ(s.goalSouth, nullptr);
    EXPECT_EQ(s.sun, nullptr);
    EXPECT_EQ(s.root->getInChildren<engine::Atmosphere>(), nullptr);
    // Looks for the component as well as the returned pointer: a light that was created but not
    // reported in StadiumObjects would still light the scene.
    EXPECT_EQ(s.root->getInChildren<engine::Light>(), nullptr);
    EXPECT_EQ(s.root->transform().find("Stand West"), nullptr);
    EXPECT_EQ(s.root->transform().find("Glass"), nullptr);
    EXPECT_NE(s.root->transform().find("Advert boards"), nullptr);
    // Children are found by name here and in the tests below, so renaming one in the builder
    // breaks these lookups. A missing child gives null, which the ASSERT catches before the mesh
    // is read.
    const engine::GameObject* lines = s.root->transform().find("Lines") ? &s.root->transform().find("Lines")->gameObject() : nullptr;
    ASSERT_NE(lines, nullptr);
    const engine::Bounds& b = lines->get<engine::MeshRenderer>()->mesh->bounds();
    // Half of the 80 m length, reached in full because the goal lines lie in the mouths. The
    // touchlines stop earlier, at the foot of the side ramps, so half of the 50 m width loses one
    // ramp width.
    EXPECT_NEAR(b.max.z, 40, 1e-3f);
    EXPECT_NEAR(b.max.x, 25 - A::kRampWidth, 1e-3f);
}

// The comparisons are made at compile time, so a measure changed on one side only stops the build.
// They can be exact because both sides are constants, and the body has nothing left to check when
// run.
TEST(ArenaDimensions, MatchTheSandboxArena) {
    // The art is drawn where the arena builder puts its walls, ramps and goals.
    static_assert(A::kHalfWidth == sandbox::kPitchHalfWidth && A::kHalfLength == sandbox::kPitchHalfLength);
    static_assert(A::kGoalWidth == sandbox::kGoalWidth && A::kGoalHeight == sandbox::kGoalHeight &&
                  A::kGoalDepth == sandbox::kGoalDepth);
    static_assert(A::kWallHeight == sandbox::kCeiling && A::kCornerCut == sandbox::kCornerCut &&
                  A::kBallRadius == sandbox::kBallRadius);
    SUCCEED();
}

// Arenas differ by these options: each must reach what it colours.
TEST(Stadium, TurfStandColourAndFirstAdvertFollowTheOptions) {
    test::Game game;
    art::StadiumOptions o;
    // These colours and the stand's all differ, so each lookup below succeeds only if its own
    // option arrived.
    o.turf = {.light = engine::Color::hex(0x102030),
              .dark = engine::Color::hex(0x203040),
              .runOff = engine::Color::hex(0x304050),
              .land = engine::Color::hex(0x405060),
              .goalFloor = engine::Color::hex(0x506070)};
    o.standColor = engine::Color::hex(0xFFCC99);
    o.firstAdvert = 3;
    const art::StadiumObjects s = art::buildStadium(game.scene(), o);
    // The child has to exist and carry a mesh renderer. The check is an EXPECT because gtest's
    // ASSERT macros return without a value, which a lambda returning a reference can't do. The
    // reference stays good while the renderer holds its mesh.
    auto meshOf = [&](engine::Transform* t) -> const engine::Mesh& {
        EXPECT_NE(t, nullptr);
        return *t->gameObject().get<engine::MeshRenderer>()->mesh;
    };
    // Turf colours are baked into the vertices, so they are searched for there. The stand's colour
    // is a tint on the material and is compared directly further down.
    auto colours = [](const engine::Mesh& m) {
        std::set<std::uint32_t> c;
        for (const engine::Vertex& v : m.vertices()) c.insert(v.color);
        return c;
    };
    const std::set<std::uint32_t> grass = colours(meshOf(s.root->transform().find("Pitch")));
    for (const engine::Color& c : {o.turf.light, o.turf.dark, o.turf.runOff, o.turf.land})
        EXPECT_TRUE(grass.count(c.packed())) << std::hex << c.packed();
    // The goal floor belongs to the goal's frame mesh, not to the pitch mesh, so the turf option
    // has to reach the goals too.
    EXPECT_TRUE(colours(meshOf(s.goalSouth->transform().find("Frame"))).count(o.turf.goalFloor.packed()));
    const auto* stand = s.root->transform().find("Stand West")->find("Structure")->gameObject().get<engine::MeshRenderer>();
    EXPECT_EQ(stand->material->color.packed(), o.standColor.packed());
    // The first panel shows the atlas row asked for; rows follow round the arena.
    const engine::Mesh& faces = meshOf(s.root->transform().find("Advert boards"));
    const float rowHeight = 1.0f / art::kAdRows;
    // The first four vertices are the first panel's quad. v grows down the atlas, so the smallest
    // of them is the top edge of the panel's row, 3 / kAdRows for row 3.
    float top = 1;
    for (std::size_t i = 0; i < 4; ++i) top = std::min(top, faces.vertices()[i].uv.y);
    EXPECT_NEAR(top, 3 * rowHeight, 1e-5f);
    // Row numbers past the end wrap round: 3 + kAdRows has to give the same row as 3, down to
    // equal texture coordinates.
    const art::BoardMeshes wrapped = art::boardMeshes(art::ArenaShape{}, 3 + art::kAdRows);
    EXPECT_EQ(wrapped.faces.vertices()[0].uv, faces.vertices()[0].uv);
}

TEST(Stadium, AnEmptyCrowdMakesNoCrowdDraws) {
    test::Game game;
    art::StadiumOptions o;
    o.crowdDensity = 0;
    const art::StadiumObjects s = art::buildStadium(game.scene(), o);
    engine::Transform* stand = s.root->transform().find("Stand East");
    ASSERT_NE(stand, nullptr);
    EXPECT_NE(stand->find("Structure"), nullptr);
    // No backdrop to cover them: the steps show at every level.
    ASSERT_NE(stand->find("Steps"), nullptr);
    EXPECT_EQ(stand->find("Steps")->gameObject().get<engine::MeshRenderer>()->minimumQuality, 0);
    EXPECT_EQ(stand->find("Crowd"), nullptr);
    EXPECT_EQ(stand->find("Crowd backdrop"), nullptr);
    EXPECT_EQ(stand->find("Crowd heads"), nullptr);
}

// Every level draws the crowd once: its fans (and the steps they sit on) from
// their level up, the painted backdrop (and the heads cut out over it) below.
TEST(Stadium, EachLevelDrawsTheCrowdAsFansOrAsItsBackdrop) {
    test::Game game;
    const art::StadiumObjects s = art::buildStadium(game.scene());
    for (const char* side : {"Stand West", "Stand East", "Stand South", "Stand North"}) {
        engine::Transform* stand = s.root->transform().find(side);
        ASSERT_NE(stand, nullptr) << side;
        for (int level = 0; level < 6; ++level) {
            int fans = 0, backdrops = 0, heads = 0, steps = 0;
            for (engine::MeshRenderer* r : stand->gameObject().getAllInChildren<engine::MeshRenderer>(true)) {
                if (r->minimumQuality > level || r->maximumQuality < level) continue;
                const std::string& name = r->gameObject().name();
                fans += name == "Crowd";
                backdrops += name == "Crowd backdrop";
                heads += name == "Crowd heads";
                steps += name == "Steps";
            }
            const bool painted = level < art::kCrowdFansQuality;
            EXPECT_EQ(fans > 0, !painted) << side << " level " << level;
            EXPECT_EQ(backdrops, painted ? 1 : 0) << side << " level " << level;
            EXPECT_EQ(heads, painted ? 1 : 0) << side << " level " << level;
            EXPECT_EQ(steps, painted ? 0 : 1) << side << " level " << level;
        }
    }
}

TEST(PitchMarkings, StayOnTheFlatFloorJustAboveTheGrass) {
    const art::ArenaShape shape;
    const engine::Mesh lines = art::pitchLinesMesh(shape);
    const engine::Bounds& b = lines.bounds();
    // Half the width of the flat floor between the side ramps. The end lines need a different rule
    // because the goal mouths interrupt the end ramps.
    const float flatX = A::kHalfWidth - A::kRampWidth;
    EXPECT_NEAR(b.max.x, flatX, 1e-3f) << "touchlines at the ramps' foot";
    EXPECT_NEAR(b.min.x, -flatX, 1e-3f);
    EXPECT_NEAR(b.max.z, A::kHalfLength, 1e-3f) << "goal lines in the mouths";
    EXPECT_NEAR(b.min.z, -A::kHalfLength, 1e-3f);
    // Beyond the end lines only the mouths are marked.
    for (const engine::Vertex& v : lines.vertices()) {
        // Past the foot of the end ramps a marking may lie only within the mouth's width. Anywhere
        // else the ramp rises there and would swallow a line lying flat at kLineHeight. The
        // millimetre of slack keeps vertices on the end line itself out of the check.
        if (std::abs(v.position.z) > A::kHalfLength - A::kRampWidth + 1e-3f) {
            ASSERT_LE(std::abs(v.position.x), A::kGoalWidth / 2 + 1e-3f);
        }
        // One height for all markings, above the grass, which the next test finds at exactly y =
        // 0. At equal heights the two surfaces would flicker through each other.
        ASSERT_NEAR(v.position.y, A::kLineHeight, 1e-5f);
        ASSERT_GT(v.normal.y, 0.99f) << "markings face up";
    }
}

TEST(PitchGrass, StripesOnTheFloorRampsUpToTheWallsAndATilingDetail) {
    const art::ArenaShape shape;
    const engine::Mesh grass = art::grassMesh(shape, 23, 36, 43, 56);
    std::set<std::uint32_t> onPitch;
    const auto& v = grass.vertices();
    const auto& idx = grass.indices();
    float rampTop = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Triangles are sorted by their centre, since corners at the ramp's foot belong to both a
        // floor triangle and a ramp triangle.
        const Vec3 c = (v[idx[i]].position + v[idx[i + 1]].position + v[idx[i + 2]].position) / 3.0f;
        if (std::abs(c.x) < A::kHalfWidth - A::kRampWidth && std::abs(c.z) < A::kHalfLength - A::kRampWidth) {
            onPitch.insert(v[idx[i]].color);
            EXPECT_EQ(c.y, 0);
        }
        for (int k = 0; k < 3; ++k) {
            const Vec3 p = v[idx[i + std::size_t(k)]].position;
            rampTop = std::max(rampTop, p.y);
            // Every face is seen from above (the ramps' ends beside the mouths stand upright).
            ASSERT_GE(v[idx[i]].normal.y, -1e-4f);
        }
    }
    // Also keeps the run-off and land colours off the flat floor, as a third colour there would
    // make the set larger.
    EXPECT_EQ(onPitch.size(), 2u) << "two stripe colours";
    // The maximum runs over the whole mesh, so nothing in it, run-off and land included, may rise
    // above the ramps.
    EXPECT_NEAR(rampTop, A::kRampHeight, 1e-4f);
    // Halfway along a side wall, the ramp meets it at its full height.
    bool atWall = false;
    // The maximum alone doesn't say where the height is reached. This asks for a vertex that is
    // both on the wall's x and at full height, so no gap opens between ramp and wall.
    for (const engine::Vertex& p : v) atWall |= std::abs(p.position.x - A::kHalfWidth) < 1e-4f && std::abs(p.position.y - A::kRampHeight) < 1e-4f;
    EXPECT_TRUE(atWall);

    const engine::ImageData detail = art::grassDetailImage(64);
    ASSERT_EQ(detail.rgba.size(), 64u * 64u * 4u);
    // Tiles without a seam: the first and last columns are close in brightness.
    long edge = 0;
    // Columns 0 and 63 become neighbours when the picture repeats. The green bytes are compared
    // row by row, and their mean difference has to stay below 20 of 255.
    for (int y = 0; y < 64; ++y) edge += std::abs(int(detail.rgba[std::size_t(y * 64) * 4 + 1]) - int(detail.rgba[std::size_t(y * 64 + 63) * 4 + 1]));
    EXPECT_LT(edge / 64, 20);
}

TEST(Walls, BoardsAndGlassFollowTheWallsAndLeaveTheMouthsOpen) {
    const art::ArenaShape shape;
    // On the walls: |x| = W, |z| = L, or the cut corner's diagonal (a hair off for the faces).
    auto onWall = [&](const Vec3& p, float tolerance) {
        // dx and dz are the distances in from the side and end walls. Along the cut corner they
        // add up to kCornerCut: its ends are (0, cut) and (cut, 0). Moving off that 45 degree line
        // by d changes the sum by about 1.41 * d, which is why the diagonal gets 1.5 times the
        // tolerance.
        const float dx = A::kHalfWidth - std::abs(p.x), dz = A::kHalfLength - std::abs(p.z);
        return std::abs(dx) < tolerance || std::abs(dz) < tolerance || std::abs(dx + dz - A::kCornerCut) < tolerance * 1.5f;
    };
    auto inMouth = [&](const Vec3& p) {
        // The comparisons are strict, so a panel that ends exactly at a post or starts exactly at
        // the bar's height is still outside the mouth.
        return std::abs(p.x) < A::kGoalWidth / 2 && std::abs(p.z) > A::kHalfLength - 0.5f && p.y < A::kGoalHeight;
    };
    const art::BoardMeshes boards = art::boardMeshes(shape);
    for (const engine::Vertex& v : boards.faces.vertices()) {
        ASSERT_TRUE(onWall(v.position, 0.01f)) << v.position.x << "," << v.position.z;
        ASSERT_FALSE(inMouth(v.position));
        ASSERT_GE(v.position.y, A::kRampHeight);
    }
    EXPECT_GE(boards.frames.bounds().min.y, A::kRampHeight - 1e-4f) << "boards stand on the ramps";
    const art::GlassMeshes glass = art::glassMeshes(shape);
    for (const engine::Vertex& v : glass.panes.vertices()) {
        ASSERT_TRUE(onWall(v.position, 0.01f));
        ASSERT_FALSE(inMouth(v.position));
    }
    EXPECT_NEAR(glass.panes.bounds().max.y, A::kWallHeight, 1e-4f);
    // The wall is stacked without overlap: the ramp, then the board, then glass from the board's
    // top up to kWallHeight.
    EXPECT_GE(glass.panes.bounds().min.y, A::kRampHeight + A::kBoardHeight);
}

TEST(GoalModel, NetEnclosesTheMouthAndFrameStandsOnTheLine) {
    // Goal meshes are in the goal's own frame: the ground at y = 0, the goal line at z = 0 and the
    // net running back to -kGoalDepth. The stadium's placing of both goals relies on this.
    const engine::Mesh net = art::goalNetMesh();
    const engine::Bounds& n = net.bounds();
    EXPECT_GE(n.max.x, A::kGoalWidth / 2);
    EXPECT_LE(n.min.x, -A::kGoalWidth / 2);
    EXPECT_GE(n.max.y, A::kGoalHeight);
    EXPECT_NEAR(n.min.y, 0, 1e-4f);
    EXPECT_NEAR(n.min.z, -A::kGoalDepth, 1e-4f);
    EXPECT_NEAR(n.max.z, 0, 1e-4f);

    // The posts' inner faces make the mouth: no post or frame vertex stands
    // inside it (|x| < half width, below the bar, in front of the net).
    const engine::Mesh posts = art::goalPostsMesh();
    const engine::Mesh frame = art::goalFrameMesh(engine::Color::hex(0xFF0000));
    for (const engine::Mesh* m : {&posts, &frame})
        for (const engine::Vertex& v : m->vertices()) {
            // The margins let parts touch the mouth without counting as inside it: 1 cm at the
            // ground, 1 mm at the posts and bar, and the last 6 cm before the back of the net.
            const bool inMouth = std::abs(v.position.x) < A::kGoalWidth / 2 - 1e-3f && v.position.y > 0.01f &&
                                 v.position.y < A::kGoalHeight - 1e-3f && v.position.z > -A::kGoalDepth + 0.06f;
            ASSERT_FALSE(inMouth) << v.position.x << "," << v.position.y << "," << v.position.z;
        }
    // And they stand right on it: posts up to the bar's height on the goal line.
    EXPECT_NEAR(posts.bounds().max.x, A::kGoalWidth / 2 + 2 * A::kPostRadius, 0.01f);
    EXPECT_NEAR(posts.bounds().min.y, 0, 0.01f);
    // The bar keeps out of the mouth as the posts do, with its underside no lower than
    // kGoalHeight, so the top has to reach at least one radius above that.
    EXPECT_GE(posts.bounds().max.y, A::kGoalHeight + A::kPostRadius);
    EXPECT_NEAR(posts.bounds().center().z, 0, 0.01f);
    const engine::ImageData cell = art::netCellImage(32);
    // Byte 3 of pixel (16, 16), the alpha at the centre of the cell. The next check reads the
    // middle of the top row. Cords along the border join up into a net when the cell is repeated.
    EXPECT_EQ(cell.rgba[(16 * 32 + 16) * 4 + 3], 0) << "holes in the net";
    EXPECT_GT(cell.rgba[(0 * 32 + 16) * 4 + 3], 200) << "cords on the edge";
}

TEST(Stands, CrowdFollowsDensityAndSeedAndNeverCoversThePitch) {
    const art::BowlFront front;
    auto crowd = [&](float density, std::uint32_t seed) {
        return art::standMeshes(art::StandSide::East, front, {engine::Color::hex(0xFF0000), engine::Color::hex(0x0000FF), density, seed});
    };
    // The whole crowd of a stand, its sections merged.
    auto all = [](const art::StandMeshes& m) {
        engine::Mesh merged;
        for (const engine::Mesh& section : m.crowd) merged.append(section);
        return merged;
    };
    const art::StandMeshes none = crowd(0, 1), halfStand = crowd(0.5f, 1), fullStand = crowd(1, 1);
    const engine::Mesh half = all(halfStand), full = all(fullStand), again = all(crowd(0.5f, 1)), other = all(crowd(0.5f, 2));
    EXPECT_TRUE(none.crowd.empty());
    // Sections follow each other along the stand (z for the east one), none
    // longer than a section and a fan.
    ASSERT_GT(fullStand.crowd.size(), 3u);
    for (std::size_t i = 0; i < fullStand.crowd.size(); ++i) {
        const auto b = fullStand.crowd[i].bounds();
        EXPECT_LE(b.max.z - b.min.z, art::kCrowdSection + art::kFanWidth + 1e-3f) << i;
        if (i > 0) {
            EXPECT_GE(b.min.z, fullStand.crowd[i - 1].bounds().max.z - art::kFanWidth - 1e-3f) << i;
        }
    }
    EXPECT_GT(full.triangleCount(), half.triangleCount());
    EXPECT_GT(half.triangleCount(), full.triangleCount() / 3);
    EXPECT_EQ(half.vertices().size(), again.vertices().size());
    EXPECT_NE(half.vertices().size(), other.vertices().size());
    // East stand: everything beyond its front wall, nothing on the pitch side.
    EXPECT_GE(fullStand.structure.bounds().min.x, front.frontX - 1e-3f);
    EXPECT_GE(fullStand.steps.bounds().min.x, front.frontX - 1e-3f);
    EXPECT_GE(full.bounds().min.x, front.frontX);
    EXPECT_LE(fullStand.structure.bounds().max.y, art::kStandRoofHeight + 1e-3f);
    // Fans at the far -z end of the stand come from the home rows of the crowd
    // sheet, those at the far +z end from the away rows.
    const auto& v = full.vertices();
    int homeRows = 0, awayRows = 0, fans = 0;
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        const float z = v[i].position.z;
        if (std::abs(z) < 20) continue;
        const art::FanGroup expected = z < 0 ? art::FanGroup::Home : art::FanGroup::Away;
        const art::UvRect cell = art::fanCell(expected, 0);
        const float vMid = (v[i].uv.y + v[i + 2].uv.y) * 0.5f;
        const bool inGroup = vMid > cell.v0 && vMid < cell.v0 + 2 * (cell.v1 - cell.v0);
        (z < 0 ? homeRows : awayRows) += inGroup;
        ++fans;
    }
    ASSERT_GT(fans, 1000);
    EXPECT_GT(homeRows + awayRows, fans * 8 / 10);
}

// A headless stadium draws none of its pictures: they are drawn when a frame
// first shows them, each once per process whatever the number of stadiums.
TEST(Stadium, PicturesWaitForAFrameAndAreSharedBetweenStadiums) {
    test::Game game;
    const art::StadiumObjects first = art::buildStadium(game.scene());
    const art::StadiumObjects second = art::buildStadium(game.scene());
    std::set<const engine::Texture*> pictures, secondPictures;
    for (engine::MeshRenderer* r : renderersUnder(*first.root))
        if (r->material->texture) pictures.insert(r->material->texture.get());
    for (engine::MeshRenderer* r : renderersUnder(*second.root))
        if (r->material->texture) secondPictures.insert(r->material->texture.get());
    EXPECT_EQ(pictures.size(), 5u) << "grass, adverts, crowd, the crowd's backdrop, net";
    EXPECT_EQ(pictures, secondPictures);
    for (const engine::Texture* t : pictures) {
        EXPECT_FALSE(t->hasPixels()) << t->width() << "x" << t->height();
        EXPECT_GT(t->width(), 1);
    }
}

// Each fan's quad is cut to the box its picture covers in the sheet: no
// covered pixel outside it, and each side of it touches one.
TEST(Stands, EachFansCoverIsTheTightBoxOfItsPicture) {
    const engine::ImageData sheet = art::crowdSheet(engine::Color::hex(0xE0342C), engine::Color::hex(0x2A6BE0));
    ASSERT_EQ(sheet.width, art::kCrowdSheetWidth);
    ASSERT_EQ(sheet.height, art::kCrowdSheetHeight);
    // Any alpha above zero counts, so the faintest edge pixel has to be inside the quad too.
    auto covered = [&](int x, int y) { return sheet.rgba[(std::size_t(y) * std::size_t(sheet.width) + std::size_t(x)) * 4 + 3] > 0; };
    for (art::FanGroup group : {art::FanGroup::Home, art::FanGroup::Away, art::FanGroup::Mixed})
        for (unsigned variant = 0; variant < 2 * art::kCrowdColumns; ++variant) {
            const art::UvRect cell = art::fanCell(group, variant);
            const art::CellCover c = art::fanCover(group, variant);
            // Rounded rather than cut off: a fraction times the sheet's size can land just below a
            // whole number, and truncating would shift the box by a pixel.
            const int cx = int(std::lround(cell.u0 * float(sheet.width))), cy = int(std::lround(cell.v0 * float(sheet.height)));
            // The cover is given in fractions of a cell. In a cell 32 px wide, x0 = 0.25 and x1 =
            // 0.75 would mean columns 8 up to but not including 24, which is why the last covered
            // column is x1 - 1.
            const int x0 = cx + int(std::lround(c.x0 * art::kCrowdCellWidth)), x1 = cx + int(std::lround(c.x1 * art::kCrowdCellWidth));
            const int y0 = cy + int(std::lround(c.y0 * art::kCrowdCellHeight)), y1 = cy + int(std::lround(c.y1 * art::kCrowdCellHeight));
            // The ASSERT alone would pass with a box that is too large. Each flag records that a
            // covered pixel touches its side, so all four together make the box tight.
            bool left = false, right = false, top = false, bottom = false;
            for (int y = cy; y < cy + art::kCrowdCellHeight; ++y)
                for (int x = cx; x < cx + art::kCrowdCellWidth; ++x) {
                    if (!covered(x, y)) continue;
                    ASSERT_TRUE(x >= x0 && x < x1 && y >= y0 && y < y1)
                        << "group " << int(group) << " variant " << variant << " pixel " << x << "," << y;
                    left |= x == x0;
                    right |= x == x1 - 1;
                    top |= y == y0;
                    bottom |= y == y1 - 1;
                }
            // A cell with no picture fails here as well, because no flag is ever set.
            EXPECT_TRUE(left && right && top && bottom) << "group " << int(group) << " variant " << variant;
        }
}

}  // namespace

namespace {

// The towers' far mesh: the same outline (inside the near one's bounds, the
// head as high and as wide) for well under half the triangles.
TEST(Floodlights, FarTowerKeepsTheOutlineInFewerTriangles) {
    const art::FloodlightMeshes m = art::floodlightMeshes();
    ASSERT_FALSE(m.towerFar.empty());
    EXPECT_LT(m.towerFar.triangleCount() * 2, m.tower.triangleCount());
    const engine::Bounds near = m.tower.bounds(), far = m.towerFar.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(far.min[axis], near.min[axis] - 1e-3f) << axis;
        EXPECT_LE(far.max[axis], near.max[axis] + 1e-3f) << axis;
        EXPECT_NEAR(far.max[axis] - far.min[axis], near.max[axis] - near.min[axis], 0.05f) << axis;
    }
    test::Game game;
    const art::StadiumObjects s = art::buildStadium(game.scene());
    int towers = 0;
    for (engine::MeshRenderer* r : renderersUnder(*s.root))
        if (r->gameObject().name().rfind("Floodlight", 0) == 0) {
            ++towers;
            EXPECT_TRUE(r->farMesh && r->farMesh->triangleCount() == m.towerFar.triangleCount());
        }
    EXPECT_EQ(towers, 4);
}

}  // namespace
