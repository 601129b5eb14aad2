/*
 * Builds the studio stage: first the air and lights, then the floor and podium, and last the
 * orbiting camera, all as objects of the given scene. The podium's parts and its stand hang under
 * one turning object, so a car placed on the stand turns with it, while the floor, lights and
 * orbit target stay still. Callers get references to the camera, podium and stand, then pass the
 * stand to displayCar as the parent. Those references last only as long as the scene's objects do.
 */
#include "content/menus/showroom.hpp"

#include "content/art/car_models.hpp"
#include "content/art/raster.hpp"
#include "content/cars/player_cars.hpp"
#include "content/menus/stage_viewport.hpp"
#include "content/menus/turntable_spin.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/cameras/orbit_cam.hpp"

namespace content::menus {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::MeshRenderer;

namespace {
// The plinth, ring, top and stand heights below all derive from this, so changing it moves them
// together.
constexpr float kPodiumHeight = 0.36f;
constexpr float kPodiumRadius = 2.9f;

// The horizon colour is also the ground and fog colour; they must match for the floor to vanish
// without a visible edge.
const Color kSky = Color::hex(0x0A1438);
const Color kHorizon = Color::hex(0x1D2F66);

void meshObject(engine::Scene& scene, const std::string& name, GameObject& parent, Mesh mesh,
                std::shared_ptr<engine::Material> material, engine::Vec3 position, bool shadows = true) {
    auto& r = scene.create(name, {.parent = parent, .position = position}).add<MeshRenderer>(std::move(mesh), material);
    r.castShadows = shadows;
}
// White fading to clear from the middle out, tinted by the material.
std::shared_ptr<const engine::Texture> floorGlowTexture() {
    // Static, so a showroom built later in the same process reuses the texture.
    static const auto t = engine::Texture::drawn(
        128, 128,
        [] {
            // The gradient's radius is half the texture's width, so it is fully clear by the edges
            // and the square plane shows no outline.
            art::Raster r(128, 128);
            r.fillAll(art::radialGradient({64, 64}, 64, Color::hex(0x6F8CFF, 0.55f), Color::hex(0x6F8CFF, 0)));
            return r.image();
        },
        engine::TextureFilter::Mipmapped);
    return t;
}

}  // namespace

Showroom buildShowroom(engine::Scene& scene, const ShowroomOptions& o) {
    // A sky with no sun or clouds, and fog of the horizon's colour close in,
    // so the floor melts into the dark like a studio.
    auto& air = scene.create("Atmosphere").add<engine::Atmosphere>();
    air.skyTop = kSky;
    air.skyHorizon = kHorizon;
    air.skyGround = kHorizon;
    air.cloudCover = 0;
    air.sunDisk = false;
    air.ambientSky = Color::hex(0x8090C0);
    air.ambientGround = Color::hex(0x302840);
    air.ambientIntensity = 0.9f;
    air.fogColor = kHorizon;
    // At the default distance of 10.5 the podium's centre sits just past the start of the fog,
    // while the floor's edges, 45 from the centre, lie beyond its end.
    air.fogStart = 9;
    air.fogEnd = 30;
    air.shadowDistance = 25;

    auto& sun = scene.create("Key light", {.rotation = {48, 150, 0}}).add<engine::Light>();
    sun.intensity = 1.15f;
    sun.shadowStrength = 0.55f;
    // A cool and a warm light on opposite sides of the podium. Each is about 6.9 from the middle
    // of the floor, inside its range of 9.
    for (auto [x, z, color] : {std::tuple{-5.0f, 4.0f, Color::hex(0x4FA8FF)}, std::tuple{5.0f, -3.0f, Color::hex(0xFF9A3C)}}) {
        auto& rim = scene.create("Rim light", {.position = {x, 2.5f, z}}).add<engine::Light>(engine::LightType::Point);
        rim.color = color;
        rim.intensity = 1.6f;
        rim.range = 9;
    }

    GameObject& stage = scene.create("Stage");
    meshObject(scene, "Floor", stage, Mesh::plane(90, 90), engine::Material::lit(Color::hex(0x141C3C)), {0, 0, 0}, false);
    // A pool of light on the floor round the podium.
    auto pool = engine::Material::textured(floorGlowTexture());
    pool->transparent = true;
    pool->unlit = true;
    // Raised by 0.01 so it does not flicker against the floor, which lies at height 0.
    meshObject(scene, "Light pool", stage, Mesh::plane(16, 16), pool, {0, 0.01f, 0}, false);
    GameObject& podium = scene.create("Podium", {.parent = stage});
    podium.add<TurntableSpin>();
    meshObject(scene, "Plinth", podium, Mesh::cylinder(kPodiumRadius, kPodiumHeight, 48),
               engine::Material::lit(Color::hex(0x2A3350)), {0, kPodiumHeight / 2, 0});
    // Stands out 0.08 from the plinth and spans heights 0.275 to 0.345, just under the rim at
    // 0.36.
    meshObject(scene, "Glow ring", podium, Mesh::cylinder(kPodiumRadius + 0.08f, 0.07f, 48),
               engine::Material::glowing(Color::hex(0x3FD0FF), 1.2f), {0, kPodiumHeight - 0.05f, 0}, false);
    // Spans 0.36 to 0.38, so its upper face is exactly the height of the stand.
    meshObject(scene, "Top", podium, Mesh::cylinder(kPodiumRadius - 0.15f, 0.02f, 48),
               engine::Material::lit(Color::hex(0x3B4668)), {0, kPodiumHeight + 0.01f, 0});
    GameObject& stand = scene.create("Stand", {.parent = podium, .position = {0, kPodiumHeight + 0.02f, 0}});

    // Kept outside the podium, so the camera does not turn along with the car.
    GameObject& target = scene.create("Orbit target", {.position = {0, 0.95f, 0}});
    GameObject& camObj = scene.create("Main Camera", {.rotation = {o.pitch, o.yaw, 0}});
    auto& cam = camObj.add<engine::Camera>();
    cam.fieldOfView = 38;
    cam.clearFlags = engine::CameraClear::Sky;
    cam.viewport = o.viewport;
    auto& orbit = camObj.add<OrbitCam>();
    orbit.target = target.transform();
    orbit.distance = o.distance;
    // Gentle: a swipe across the stage turns the car about half round.
    orbit.xSpeed = 16;
    orbit.ySpeed = 8;
    // At 4 degrees and distance 10.5 the camera is still about 1.7 above the floor.
    orbit.yMinLimit = 4;
    orbit.yMaxLimit = 34;
    orbit.smoothTime = 6;
    // Redrawn at its own rate; a scene with a panel beside the stage says where the stage ends.
    camObj.add<StageViewport>().camera = cam;
    return {camObj, podium, stand};
}

// The holder is raised by the chassis height because the model is built around its chassis, not
// its wheels' contact points. Passing false for active builds the car hidden, ready to be switched
// on later.
GameObject& displayCar(engine::Scene& scene, GameObject& parent, int vehicleNumber, const std::string& name,
                       bool active) {
    GameObject& holder = scene.create(name, {.parent = parent, .position = {0, art::kChassisHeight, 0}, .active = active});
    art::buildCarObjects(scene, cars::playerCarModel(vehicleNumber), {.parent = holder});
    return holder;
}

}  // namespace content::menus
