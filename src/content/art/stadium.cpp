#include "content/art/stadium.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "content/art/ad_boards.hpp"
#include "content/art/arena_glass.hpp"
#include "content/art/crowd_sprites.hpp"
#include "content/art/floodlights.hpp"
#include "content/art/goal_model.hpp"
#include "content/art/pitch.hpp"
#include "content/art/stands.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"

namespace art {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Vec3;

namespace {

// Run-off between the boards and the stands.
constexpr float kSideRunOff = 3.0f;
constexpr float kEndRunOff = 6.0f;  // room for the goal's net box

// The pictures are the same for every stadium: made once per process and
// shared, drawn the first time a frame shows them (a headless match never
// draws them), their pixels kept by the GL context once uploaded.
std::shared_ptr<engine::Texture> atlasTexture() {
    static const auto t = engine::Texture::drawn(kAdAtlasWidth, kAdAtlasWidth, [] { return adBoardAtlas(); },
                                                 engine::TextureFilter::Mipmapped, engine::TextureWrap::Clamp);
    return t;
}
std::shared_ptr<engine::Texture> grassTexture() {
    static const auto t = engine::Texture::drawn(kGrassDetailSize, kGrassDetailSize, [] { return grassDetailImage(); },
                                                 engine::TextureFilter::Mipmapped, engine::TextureWrap::Repeat);
    return t;
}
// One crowd sheet per pair of team colours (a game has a few).
std::shared_ptr<engine::Texture> crowdTexture(const Color& home, const Color& away) {
    static std::map<std::pair<std::uint32_t, std::uint32_t>, std::shared_ptr<engine::Texture>> sheets;
    auto& t = sheets[std::make_pair(home.packed(), away.packed())];
    if (!t)
        t = engine::Texture::drawn(kCrowdSheetWidth, kCrowdSheetHeight, [home, away] { return crowdSheet(home, away); },
                                   engine::TextureFilter::Mipmapped, engine::TextureWrap::Clamp);
    return t;
}

// The crowd's painted backdrop, per crowd and light (a game has a few).
std::shared_ptr<engine::Texture> backdropTexture(const CrowdStyle& crowd, const Color& light, const Color& tint) {
    static std::map<std::vector<std::uint32_t>, std::shared_ptr<engine::Texture>> sheets;
    const std::vector<std::uint32_t> key = {crowd.home.packed(), crowd.away.packed(), std::uint32_t(crowd.density * 1000),
                                            crowd.seed, light.packed(), tint.packed()};
    auto& t = sheets[key];
    if (!t) {
        const BackdropSheet layout(standTiers(light));
        t = engine::Texture::drawn(
            layout.width(), layout.height(),
            [crowd, light, tint] {
                return paintBackdrop(standTiers(light), crowdSheet(crowd.home, crowd.away), {crowd.density, crowd.seed}, tint);
            },
            engine::TextureFilter::Mipmapped, engine::TextureWrap::Clamp);
        // The stands are often seen at a slant along them: a level sharper keeps the rows of fans apart.
        t->setLodBias(-1);
    }
    return t;
}

MeshRenderer& draw(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Mesh mesh,
                   std::shared_ptr<Material> material, bool castShadows) {
    auto& r = scene.create(name, {.parent = parent}).add<MeshRenderer>(std::move(mesh), std::move(material));
    r.castShadows = castShadows;
    return r;
}

void setSky(engine::Atmosphere& a, TimeOfDay time) {
    switch (time) {
    case TimeOfDay::Day:
        a.skyTop = Color::hex(0x2F72D6);
        a.skyHorizon = Color::hex(0xBBD8F2);
        a.cloudCover = 0.4f;
        a.ambientSky = Color::hex(0x7E8FA8);
        a.ambientGround = Color::hex(0x4C5444);
        a.fogColor = Color::hex(0xBBD0E2);
        break;
    case TimeOfDay::Evening:
        a.skyTop = Color::hex(0x2B3F7A);
        a.skyHorizon = Color::hex(0xF2A36B);
        a.cloudColor = Color::hex(0xF7C6A8);
        a.cloudCover = 0.35f;
        a.ambientSky = Color::hex(0x6E6A8E);
        a.ambientGround = Color::hex(0x4A4038);
        a.fogColor = Color::hex(0xD9A27E);
        break;
    case TimeOfDay::Night:
        a.skyTop = Color::hex(0x050A1A);
        a.skyHorizon = Color::hex(0x1B2A4A);
        a.skyGround = Color::hex(0x0E1420);
        a.cloudColor = Color::hex(0x2A3450);
        a.cloudCover = 0.25f;
        a.sunDisk = false;
        a.ambientSky = Color::hex(0x3A4766);
        a.ambientGround = Color::hex(0x252A30);
        a.fogColor = Color::hex(0x141C2E);
        break;
    }
    a.fogStart = 140;
    a.fogEnd = 600;
    a.shadowDistance = 90;
}

void setSun(engine::Light& sun, engine::Transform& t, TimeOfDay time) {
    switch (time) {
    case TimeOfDay::Day:
        t.setLocalEulerAngles({52, 62, 0});
        sun.color = Color::hex(0xFFF6E4);
        sun.intensity = 1.0f;
        sun.shadowStrength = 0.7f;
        break;
    case TimeOfDay::Evening:
        t.setLocalEulerAngles({38, 20, 0});  // warm but not so low that the stands shade the pitch
        sun.color = Color::hex(0xFFC48A);
        sun.intensity = 0.95f;
        sun.shadowStrength = 0.75f;
        break;
    case TimeOfDay::Night:
        // The floodlights stand in for the sun: steep and white, soft shadows.
        t.setLocalEulerAngles({70, 45, 0});
        sun.color = Color::hex(0xF2F5FF);
        sun.intensity = 0.9f;
        sun.shadowStrength = 0.55f;
        break;
    }
}

// How the stands' risers are lit on average round the bowl: the ambient light
// and the sun's share on a face turned to the pitch, over the four sides.
Color standLight(TimeOfDay time) {
    engine::Atmosphere sky;
    setSky(sky, time);
    engine::Light sun(engine::LightType::Directional);
    engine::Transform t;
    setSun(sun, t, time);
    const Vec3 toSun = -t.forward();
    const float side = (std::abs(toSun.x) + std::abs(toSun.z)) / 4;
    const Color ambient = Color::lerp(sky.ambientGround, sky.ambientSky, 0.5f) * sky.ambientIntensity;
    const Color lit = sun.color * (sun.intensity * side);
    return Color(ambient.r + lit.r, ambient.g + lit.g, ambient.b + lit.b);
}

}  // namespace

StadiumObjects buildStadium(engine::Scene& scene, const StadiumOptions& o) {
    const float L = std::max(o.pitchLength, 10.0f) * 0.5f, W = std::max(o.pitchWidth, 10.0f) * 0.5f;
    ArenaShape shape;
    shape.halfLength = L;
    shape.halfWidth = W;
    const BowlFront front{W + kSideRunOff, L + kEndRunOff};
    StadiumObjects out;
    auto& root = scene.create("Stadium", {.parent = o.parent});
    out.root = &root;

    // Ground and markings.
    auto grass = Material::textured(grassTexture());
    // The grain is fine detail over half the view: from High up only (the
    // stripes are in the vertex colours, so every level has them).
    grass->textureQuality = kGrassGrainQuality;
    draw(scene, root, "Pitch",
         grassMesh(shape, front.frontX, front.frontZ, front.frontX + (o.stands ? kStandDepth : 0),
                   front.frontZ + (o.stands ? kStandDepth : 0), o.turf),
         grass, false);
    draw(scene, root, "Lines", pitchLinesMesh(shape), Material::lit(Color::white()), false);

    // Boards: the adverts glow like LED panels, so they are drawn unlit.
    BoardMeshes boards = boardMeshes(shape, o.firstAdvert);
    auto ads = Material::textured(atlasTexture());
    ads->unlit = true;
    draw(scene, root, "Advert boards", std::move(boards.faces), ads, false);
    draw(scene, root, "Board frames", std::move(boards.frames), Material::lit(Color::white()), true);
    if (o.glass) {
        GlassMeshes glass = glassMeshes(shape);
        auto pane = Material::unlitColor(Color(0.82f, 0.9f, 1.0f, 0.07f));
        pane->transparent = true;
        pane->doubleSided = true;
        // Faint and seen across much of the view, the panes cost a slow device
        // a blend over half its pixels: from High up only; the frame always shows.
        draw(scene, root, "Glass", std::move(glass.panes), pane, false).minimumQuality = kGlassQuality;
        draw(scene, root, "Glass frame", std::move(glass.frame), Material::lit(Color::white()), false);
    }

    // Stands on four sides, one structure and one crowd draw each.
    if (o.stands) {
        const CrowdStyle crowd{o.homeColor, o.awayColor, std::clamp(o.crowdDensity, 0.0f, 1.0f), o.seed};
        auto standMaterial = Material::lit(o.standColor);
        std::shared_ptr<Material> crowdMaterial, backdropMaterial, headsMaterial;
        if (crowd.density > 0) {
            crowdMaterial = Material::textured(crowdTexture(o.homeColor, o.awayColor));
            // Cut-out fan pictures, unlit (no light or shadow lookups per pixel:
            // the crowd covers much of the view); the shade under the roof is
            // baked into the crowd's vertex colours, the time of day is a tint.
            // Cut out rather than blended, the crowd hides the stand behind it
            // and its own farther rows before they are shaded.
            crowdMaterial->alphaClip = kFanAlphaClip;
            crowdMaterial->unlit = true;
            crowdMaterial->color = o.time == TimeOfDay::Day       ? Color::gray(0.92f)
                                   : o.time == TimeOfDay::Evening ? Color::hex(0xE0C8B4)
                                                                  : Color::hex(0xB4BCCC);
            // Below High the crowd is one opaque picture a tier, lit like the fans.
            backdropMaterial = Material::textured(backdropTexture(crowd, standLight(o.time), crowdMaterial->color));
            backdropMaterial->unlit = true;
            backdropMaterial->color = crowdMaterial->color;
            headsMaterial = std::make_shared<Material>(*backdropMaterial);
            headsMaterial->alphaClip = crowdMaterial->alphaClip;
        }
        static const char* names[4] = {"West", "East", "South", "North"};
        for (int i = 0; i < 4; ++i) {
            const auto side = StandSide(i);
            StandMeshes m = standMeshes(side, front, crowd);
            // Thousands of fans: once drawn, their vertices are the GL context's alone.
            m.structure.leaveVerticesToGpu([=] { return standMeshes(side, front, crowd).structure; });
            m.steps.leaveVerticesToGpu([=] { return standMeshes(side, front, crowd).steps; });
            for (std::size_t k = 0; k < m.crowd.size(); ++k)
                m.crowd[k].leaveVerticesToGpu([=] { return standMeshes(side, front, crowd).crowd[k]; });
            auto& stand = scene.create(std::string("Stand ") + names[i], {.parent = root});
            draw(scene, stand, "Structure", std::move(m.structure), standMaterial, true).receiveShadowsFromQuality =
                kStandShadowQuality;
            auto& steps = draw(scene, stand, "Steps", std::move(m.steps), standMaterial, true);
            steps.receiveShadowsFromQuality = kStandShadowQuality;
            // Below the fans' level the backdrop lies over the steps and hides them.
            if (crowdMaterial) steps.minimumQuality = kCrowdFansQuality;
            if (crowdMaterial) {
                for (engine::Mesh& section : m.crowd)
                    draw(scene, stand, "Crowd", std::move(section), crowdMaterial, false).minimumQuality = kCrowdFansQuality;
                draw(scene, stand, "Crowd backdrop", std::move(m.backdrop), backdropMaterial, false).maximumQuality =
                    kCrowdFansQuality - 1;
                draw(scene, stand, "Crowd heads", std::move(m.backdropHeads), headsMaterial, false).maximumQuality =
                    kCrowdFansQuality - 1;
            }
        }
    }

    // Floodlight towers rising from the bowl's outer corners, heads turned to the centre spot.
    FloodlightMeshes lights = floodlightMeshes();
    auto towerMesh = std::make_shared<const engine::Mesh>(std::move(lights.tower));
    auto towerFar = std::make_shared<const engine::Mesh>(std::move(lights.towerFar));
    auto lampMesh = std::make_shared<const engine::Mesh>(std::move(lights.lamps));
    auto towerMaterial = Material::lit(Color::white());
    auto lampMaterial = Material::unlitColor(o.time == TimeOfDay::Night ? Color::white() : Color::gray(0.93f));
    const float reach = kStandDepth * 0.72f + 5;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vec3 at(sx * (front.frontX + reach), 0, sz * (front.frontZ + reach));
            const float yaw = glm::degrees(std::atan2(-at.x, -at.z));
            auto& tower = scene.create(std::string("Floodlight ") + (sz < 0 ? "S" : "N") + (sx < 0 ? "W" : "E"),
                                       {.parent = root, .position = at, .rotation = {0, yaw, 0}});
            auto& mast = tower.add<MeshRenderer>(towerMesh, towerMaterial);
            mast.farMesh = towerFar;
            mast.farDistance = kFloodlightFarDistance;
            auto& glow = scene.create("Lamps", {.parent = tower}).add<MeshRenderer>(lampMesh, lampMaterial);
            glow.castShadows = false;
        }

    if (o.goals) {
        out.goalSouth = &buildGoal(scene, root, "South", {0, 0, -L}, 0, o.homeColor, o.turf.goalFloor);
        out.goalNorth = &buildGoal(scene, root, "North", {0, 0, L}, 180, o.awayColor, o.turf.goalFloor);
    }
    if (o.sky) {
        auto& sky = scene.create("Sky", {.parent = root});
        setSky(sky.add<engine::Atmosphere>(), o.time);
        out.sky = &sky;
    }
    if (o.sun) {
        auto& sunObj = scene.create("Sun", {.parent = root});
        auto& sun = sunObj.add<engine::Light>(engine::LightType::Directional);
        setSun(sun, sunObj.transform(), o.time);
        out.sun = &sunObj;
    }
    return out;
}

}  // namespace art
