/*
 * Assembles the Showcase scene in one pass, each step creating objects in the scene and wiring
 * their references by hand. The managers and the player's car are made early, because later steps
 * dereference the pointers they leave behind. Weapons all go through one helper, and each is then
 * handed to a trigger zone together with the flow manager. The builder itself is temporary; what
 * it made stays in the scene.
 */
#include "content/showcase/showcase_scene.hpp"

#include <string>

#include "content/art/car_models.hpp"
#include "content/art/stadium.hpp"
#include "content/cars/player_cars.hpp"
#include "content/harbour/harbour.hpp"
#include "content/opponents/soldier_body.hpp"
#include "content/opponents/soldier_kit.hpp"
#include "content/play/play_art.hpp"
#include "content/props/prop_pieces.hpp"
#include "content/showcase/damage_on_impact.hpp"
#include "content/showcase/grenade_dropper.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/opponents/aim_script.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/enemy_ai.hpp"
#include "game/opponents/grenade.hpp"
#include "game/opponents/ik_handling.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/obstacles.hpp"
#include "game/opponents/player_detect.hpp"
#include "game/opponents/players_health.hpp"
#include "game/state/game_tags.hpp"
#include "packages/minimap/minimap_marker.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/player_car_input.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vec3;

// The roots are numbered from 0, so the names run from "Level 0" to "Level 19".
constexpr int kLevelRoots = 20;

// Moves the mesh into shared, read-only ownership, so several renderers can hold the same one, as
// the two gantry legs and the six crates do.
std::shared_ptr<const engine::Mesh> sharedMesh(engine::Mesh m) { return std::make_shared<const engine::Mesh>(std::move(m)); }

class ShowcaseBuilder {
public:
    explicit ShowcaseBuilder(engine::Scene& scene) : scene_(scene) {}

    void build() {
        // Must stay first: playerCar(), squad(), jeepAndTurret() and action() dereference gpm_,
        // which is null until this has run.
        managers();
        GameObject& root = scene_.create("Showcase");
        ground(root);
        // The harbour town and fortress round the square; here the guns push what they hit.
        harbour::buildHarbour(root, {.fortress = {.shotForce = 100, .detectionRadius = 34, .closeRange = 30, .turretPosts = true},
                                     .townGround = true,
                                     .lifeWhenUndrawn = true});
        GameObject& square = scene_.create("Square", {.parent = root});
        // Must come before squad() and camera(), which dereference car_.
        playerCar();
        props(square);
        squad(square);
        jeepAndTurret(square);
        grenades(square);
        action(square);
        camera();
        help();
    }

private:
    // The match's flow and level managers, asleep: the soldiers read the
    // player from one, the boat spawners the level roots from the other.
    void managers() {
        GameObject& m = scene_.create("GamePlayManager", {.active = false});
        gpm_ = &m.add<match::GamePlayManager>();
        lm_ = &m.add<match::LevelManager>();
        // The managers refer to each other, so both have to exist before either link is set.
        gpm_->lm = *lm_;
        lm_->gpm = *gpm_;
        // An empty object fills this reference; the text the player sees sits on the separate
        // canvas made in help().
        gpm_->mainCanvas = scene_.create("Main canvas", {.active = false});
        GameObject& levels = scene_.create("Levels");
        // The roots hang under "Levels", not under the inactive manager object, so they are not
        // switched off with it. The index in the list equals the number in the name.
        for (int i = 0; i < kLevelRoots; ++i) lm_->levels.push_back(scene_.create("Level " + std::to_string(i), {.parent = levels}));
    }

    // A football pitch without walls for a square, the town beyond.
    void ground(GameObject& root) {
        art::StadiumOptions o;
        o.parent = root;
        o.stands = false;
        o.glass = false;
        o.time = art::TimeOfDay::Day;
        art::buildStadium(scene_, o);
        // The box is 1 m thick and centred at y = -0.5, which puts its top face at y = 0, the
        // height the props and soldiers are placed on. It reaches 24 m to each side in x and 37 m
        // in z.
        scene_.create("Square ground", {.parent = root, .position = {0, -0.5f, 0}})
            .add<engine::BoxCollider>(Vec3(48, 1, 74));
    }

    void playerCar() {
        GameObject& car = scene_.create("Player car", {.position = {-3, 0.6f, -6}, .rotation = {0, 20, 0}, .tag = "Player"});
        vehicle::CarController::addTo(car, cars::playerCarTuning(1));
        play::dressCar(scene_, car, cars::playerCarModel(1));
        car.add<vehicle::PlayerCarInput>();
        // Anything that asks the flow manager for the player gets this car, so it has to be set
        // before the scene starts running.
        gpm_->player = car;
        car_ = &car;
    }

    // Along the square's west side: poles, a chained sign to drive into,
    // pulsing balls, a ring of lamps, a blimp circling the fountain, arrows
    // into the south goal and sirens on both goals.
    void props(GameObject& square) {
        // The poles stand 6 m apart, at z = -20, -14, -8 and -2.
        for (int i = 0; i < 4; ++i) props::risingPole(square, {-12, 0, -20 + 6 * float(i)});
        GameObject& gantry = scene_.create("Sign gantry", {.parent = square});
        auto beam = sharedMesh(engine::Mesh::box({6, 0.3f, 0.3f}));
        auto leg = sharedMesh(engine::Mesh::box({0.3f, 3.9f, 0.3f}));
        auto steel = Material::lit(Color::hex(0x8A8F99));
        gantry.add<engine::MeshRenderer>(beam, steel);
        // The beam's centre is at the legs' full length, 3.9 m. Each leg hangs with its centre
        // 1.95 m below that, so it spans y = 0 to 3.9 and its foot meets the ground. Change the
        // leg length, this height and the leg offset together.
        gantry.transform().setPosition({-12, 3.9f, 8});
        for (float x : {-2.9f, 2.9f})
            scene_.create("Leg", {.parent = gantry, .position = {x, -1.95f, 0}}).add<engine::MeshRenderer>(leg, steel);
        props::chainedSign(square, {-12, 3.8f, 8}, 1800, Color::hex(0xF2C21E));
        // Each ball is higher, farther along z and given a larger last number than the one before:
        // the third is at y = 2.0, z = 21 with 1.4. Only the middle one is orange.
        for (int i = 0; i < 3; ++i)
            props::pulsingBall(square, {-4, 1.2f + 0.4f * float(i), 14 + 3.5f * float(i)}, 0.8f + 0.3f * float(i),
                               Color::hex(i == 1 ? 0xE8742A : 0x2A6BE0));
        GameObject& fountain = scene_.create("Fountain", {.parent = square, .position = {6, 0, 14}});
        fountain.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::cylinder(2, 1.2f, 16).setColor(Color::hex(0xB9A58A))),
                                           Material::lit(Color::white()));
        props::circlingBlimp(square, fountain, {6, 24, 56}, 0.6f);
        // Eight lamps, 45 degrees apart, on a circle of radius 3.5 round the fountain: i = 0 gives
        // (6, 1.5, 17.5) and i = 2 gives (9.5, 1.5, 14). The centre 6, 14 repeats the fountain's
        // position as plain numbers, so moving the fountain means changing it here too.
        std::vector<Vec3> ring;
        for (int i = 0; i < 8; ++i) {
            const float a = 6.2831853f * float(i) / 8;
            ring.push_back({6 + 3.5f * std::sin(a), 1.5f, 14 + 3.5f * std::cos(a)});
        }
        props::blinkingLamps(square, ring, Color::hex(0xFF3CF0), Color::hex(0x3CF0FF), 0.5f);
        // The stadium's goals stand at the square's ends; arrows lead into the north one.
        GameObject& mouth = scene_.create("North mouth", {.parent = square, .position = {0, 0, 30}, .rotation = {0, 180, 0}});
        // Only the mouth's transform is passed on; its half turn makes it face back into the pitch
        // from z = 30.
        props::goalArrows(square, mouth.transform());
        // The factor -1 or 1 picks the end, so the sirens stand at z = -30.2 and 30.2, just behind
        // the goal lines.
        for (float end : {-1.0f, 1.0f}) props::siren(square, {0, 5.35f, end * 30.2f});
    }

    // Turns an object into a weapon and returns that same object. The caller supplies the eye,
    // which becomes the weapon's fpsCam, and the flash object; the force becomes its hitForce.
    // Soldiers, jeep and turret all use it, so a change here reaches every gun built in this scene
    // apart from those of the harbour.
    GameObject& gunOn(GameObject& gun, GameObject& eye, GameObject& flash, float force) {
        gun.add<engine::AudioSource>(engine::AudioClips::ballHit()).setVolume(0.25f);
        auto& line = gun.add<engine::LineRenderer>();
        line.width = 0.06f;
        line.color = Color::hex(0xFFE08A);
        // The line starts disabled, so no tracer is drawn before a shot.
        line.enabled = false;
        auto& m = gun.add<::opponents::MuzzleFire>();
        m.muzzleFire = flash;
        m.fpsCam = eye;
        m.hitForce = force;
        // The bullet's sound gets an object of its own under the gun, which keeps it apart from
        // the gun's AudioSource added above.
        m.bulletFly = scene_.create("Bullet", {.parent = gun}).add<engine::AudioSource>();
        return gun;
    }

    // Three soldiers on the square's east side: two alert, one crouching;
    // one aims its forearm with AimScript, one holds its hand on a grip by
    // IKHandling. Running into one deals damage by the blow's speed.
    void squad(GameObject& square) {
        // Indexed 0 to 2 below, so at least three looks are needed.
        const auto looks = opponents::soldierLooks();
        for (int i = 0; i < 3; ++i) {
            const char* tag = i == 1 ? "EnemyCrouch" : "Enemy";
            GameObject& s = opponents::buildSoldier(
                scene_, looks[std::size_t(i)],
                {.name = "Squad soldier " + std::to_string(i),
                 .where = {.parent = square, .position = {12, 0, -14 + 8 * float(i)}, .rotation = {0, 270, 0}, .tag = tag}});
            const opponents::SoldierParts parts = opponents::soldierParts(s);
            // Has to run before armSoldier(): the MuzzleFire looked up on the rifle in the next
            // statement is the one added here, and without it there would be nothing to
            // dereference.
            gunOn(*parts.rifle, *parts.muzzle, *parts.muzzleFlash, 100);
            auto& ai = opponents::armSoldier(scene_, s, parts, *gpm_, *parts.rifle->get<::opponents::MuzzleFire>());
            // Sits on the soldier itself, so that the soldier's own collisions reach it. It reacts
            // only to a collider tagged "Player", the tag playerCar() gives the car.
            s.add<showcase::DamageOnImpact>().soldier = ai;
            if (i == 0) {
                auto& aim = s.add<::opponents::AimScript>();
                // The target is the car's transform, so the aim follows the car as it drives.
                aim.Target = car_->transform();
                aim.Offset = opponents::kForearmAimOffset;
            }
            if (i == 2) {
                auto& ik = s.add<::opponents::IKHandling>();
                ik.IKTarget = *parts.rightHandGrip;
            }
            // The zone takes its z from the soldier, so it moves along when the spacing is
            // changed. With soldiers at z = -14, -6 and 2 and a depth of 8, the zones cover -18 to
            // -10, -10 to -2 and -2 to 6: they touch but do not overlap. In x each spans 3 to 13,
            // which takes in the soldier at 12.
            GameObject& zone = scene_.create("Squad zone " + std::to_string(i),
                                             {.parent = square, .position = {8, 2, s.transform().position().z}, .tag = "enemyShooting"});
            zone.add<engine::BoxCollider>(Vec3(10, 4, 8)).setIsTrigger(true);
            auto& z = zone.add<::opponents::Obstacles>();
            z.gpm = *gpm_;
            z.weapon = *parts.rifle;
        }
    }

    // A friendly turret by the south goal whose zone holds a parked enemy
    // jeep: it fires at the jeep until its bar runs out and the wreck takes
    // its place. The jeep's own gun fires at the player's car near it.
    void jeepAndTurret(GameObject& square) {
        GameObject& jeep = scene_.create("Enemy jeep", {.parent = square, .position = {12, 0.6f, -24}, .rotation = {0, 300, 0}, .tag = "Enemy"});
        vehicle::CarController::addTo(jeep, cars::playerCarTuning(2));
        play::dressCar(scene_, jeep, art::carModel(3, Color::hex(0x5b6b3a)));
        GameObject& flashMesh = scene_.create("Jeep gun", {.parent = jeep, .position = {0, 1.6f, 0}});
        GameObject& eye = scene_.create("Muzzle", {.parent = flashMesh, .position = {0, 0, 1}});
        GameObject& flash = scene_.create("Flash", {.parent = eye, .active = false});
        flash.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::sphere(0.2f, 8, 6)), Material::glowing(Color::hex(0xFFD070), 2));
        // The gun's mount is the weapon, and the muzzle 1 m ahead of it is the eye; the flash
        // hangs under the muzzle and so turns with both.
        gunOn(flashMesh, eye, flash, 100);
        GameObject& jeepZone = scene_.create("Jeep zone", {.parent = jeep, .tag = "enemyShooting"});
        // Being a child of the jeep, the zone moves with it. The player's car starts about 23 m
        // away, well outside the 10 m radius, so it has to be driven near first.
        jeepZone.add<engine::SphereCollider>(10.0f).setIsTrigger(true);
        auto& zone = jeepZone.add<::opponents::Obstacles>();
        zone.gpm = *gpm_;
        zone.weapon = flashMesh;
        auto& bar = scene_.create("Jeep health", {.parent = jeep, .active = false}).add<engine::Slider>();
        // The maximum goes first, so that 100 is already within range when the value is set.
        bar.maxValue = 100;
        bar.setValue(100);
        zone.enemyHealthbar = bar;
        // The canvas is the bar's own object, which was created inactive; the bar stays hidden
        // until something activates it.
        zone.healthCanvas = bar.gameObject();
        // Also inactive at first. As a child of the jeep it keeps to the jeep's place wherever
        // that has been pushed.
        GameObject& wreck = scene_.create("Jeep wreck", {.parent = jeep, .active = false});
        wreck.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::box({2, 0.8f, 4}).setColor(Color::hex(0x2A2A2A))),
                                        Material::lit(Color::white()));
        zone.enemyDummy = wreck;

        GameObject& turret = scene_.create("Friendly turret", {.parent = square, .position = {4, 1.5f, -24}});
        turret.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::box({0.6f, 0.5f, 1.2f}).setColor(Color::hex(0x2E6ED8))),
                                         Material::lit(Color::white()));
        GameObject& eye2 = scene_.create("Muzzle", {.parent = turret, .position = {0, 0, 0.8f}});
        GameObject& flash2 = scene_.create("Flash", {.parent = eye2, .active = false});
        flash2.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::sphere(0.2f, 8, 6)), Material::glowing(Color::hex(0x70D0FF), 2));
        gunOn(turret, eye2, flash2, 100);
        // Spans x = 5 to 15 and z = -28 to -20, so the jeep parked at (12, -24) is inside from the
        // start while the turret at x = 4 stands outside. The tag is "playerShooting", where the
        // zones of the soldiers and the jeep have "enemyShooting".
        GameObject& range = scene_.create("Turret zone", {.parent = square, .position = {10, 1, -24}, .tag = "playerShooting"});
        range.add<engine::BoxCollider>(Vec3(10, 3, 8)).setIsTrigger(true);
        // Only the manager and the weapon are set here; the health bar and the wreck belong to the
        // zone on the jeep, the one being shot at.
        auto& z = range.add<::opponents::Obstacles>();
        z.gpm = *gpm_;
        z.weapon = turret;
    }

    // Crates by the south-west corner and a grenade put among them every 6 s.
    void grenades(GameObject& square) {
        auto crateMesh = sharedMesh(engine::Mesh::box({1, 1, 1}).setColor(Color::hex(0xA8783E)));
        auto wood = Material::lit(Color::white());
        // Two layers of three: i % 3 is the column and the whole-number division i / 3 the layer.
        // Crate 4 lands at x = -12.9, y = 1.5, on top of crate 1. The 1.1 m step leaves 0.1 m
        // between neighbours, so their colliders do not start out overlapping.
        for (int i = 0; i < 6; ++i) {
            GameObject& c = scene_.create("Crate " + std::to_string(i),
                                          {.parent = square, .position = {-14 + 1.1f * float(i % 3), 0.5f + float(i / 3), -28}});
            c.add<engine::MeshRenderer>(crateMesh, wood);
            c.add<engine::BoxCollider>(Vec3(1));
            c.add<engine::RigidBody>().setMass(15);
        }
        // Parked 60 m below the ground, out of sight, until a grenade uses it as its explosion
        // effect.
        GameObject& boom = scene_.create("Explosion", {.parent = square, .position = {0, -60, 0}});
        boom.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::sphere(2.2f, 12, 8)), Material::glowing(Color::hex(0xFF8A2A), 2.5f))
            .castShadows = false;
        // This is only the template. It stays inactive, so it does not go off itself;
        // GrenadeDropper::drop() activates the copies.
        GameObject& g = scene_.create("Grenade", {.parent = square, .active = false});
        g.add<engine::MeshRenderer>(sharedMesh(engine::Mesh::sphere(0.18f, 8, 6).setColor(Color::hex(0x3A4A2A))), Material::lit(Color::white()));
        auto& grenade = g.add<::opponents::Grenade>();
        grenade.explosionEffect = boom;
        grenade.blastForce = 12000;  // enough to toss the crates about
        // The crates' near faces are at z = -27.5, so grenades appear 1 m in front of the stack,
        // within its width in x.
        GameObject& dropper = scene_.create("Grenade dropper", {.parent = square, .position = {-13, 0.2f, -26.5f}});
        auto& d = dropper.add<showcase::GrenadeDropper>();
        // Must be set before the first drop, which dereferences it without a check. The period is
        // left at its default of 6 seconds.
        d.grenade = g;
    }

    // An "Action" trigger in the square's middle, for PlayersHealth.
    void action(GameObject& square) {
        GameObject& a = scene_.create("Action", {.parent = square, .position = {0, 1, 0}, .tag = "Action"});
        // Reaches from the ground to y = 2 and 3 m each way from the centre, so the car's starting
        // point at (-3, -6) is outside it.
        a.add<engine::BoxCollider>(Vec3(6, 2, 6)).setIsTrigger(true);
        a.add<::opponents::PlayersHealth>().gpm = *gpm_;
    }

    void camera() {
        GameObject& cam = scene_.create("Main Camera", {.position = {0, 6, -36}, .tag = "MainCamera"});
        auto& view = cam.add<engine::Camera>();
        view.fieldOfView = 62;
        view.farClip = 600;
        // The position above is only where the camera starts, 30 m behind the car in z; from then
        // on CarCamera works from this target.
        cam.add<vehicle::CarCamera>().target = *car_;
    }

    void help() {
        GameObject& canvas = engine::ui::createCanvas(scene_, "Showcase help");
        // Anchors and pivot are all the top left corner, so the position is an inset from there:
        // 16 to the right and, with y pointing up, 16 down.
        GameObject& line = engine::ui::createRect(canvas, "Keys", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                                 .position = {16, -16}, .size = {900, 40}});
        auto& text = line.add<engine::Text>();
        text.text = "SHOWCASE  WASD drive  Space boost  -  props west, squad and jeep east, traffic on the ring road";
        text.fontSize = 20;
        text.color = Color::white();
    }

    engine::Scene& scene_;
    // These three pointers do not own anything: the scene holds the objects, and the pointers are
    // null until managers() and playerCar() fill them.
    match::GamePlayManager* gpm_ = nullptr;
    match::LevelManager* lm_ = nullptr;
    GameObject* car_ = nullptr;
};

}  // namespace

// The builder lives only for this statement, so the objects it creates must not keep references to
// the builder or its members.
void buildShowcase(engine::Scene& scene) { ShowcaseBuilder(scene).build(); }

}  // namespace content
