/*
 * Builds the fortress's garrison in one pass: a solid wall, soldiers with patrol beats, then
 * turrets, health stars and the script that links shots to stars. A temporary Builder does the
 * work and gathers pointers in a Garrison, which it returns. Control at play runs from a trigger
 * zone, which switches one gun's object, to the guns and then to HitsOnPlayer, which is handed the
 * guns and the star display. The order matters, because that last script copies the gun list and
 * dereferences the health pointer. Without a flow manager the work stops after the unarmed
 * soldiers.
 */
#include "content/harbour/fortress.hpp"

#include <array>
#include <string>

#include "content/art/icons.hpp"
#include "content/art/mesh_builder.hpp"
#include "content/harbour/harbour_layout.hpp"
#include "content/harbour/hits_on_player.hpp"
#include "game/match/game_play_manager.hpp"
#include "content/opponents/soldier_body.hpp"
#include "content/opponents/soldier_kit.hpp"
#include "content/play/play_sprites.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/enemy_ai.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/obstacles.hpp"
#include "game/opponents/player_detect.hpp"
#include "game/opponents/user_health.hpp"
#include "game/state/game_tags.hpp"
#include "packages/minimap/minimap_marker.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace content::harbour {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Soldiers' starting places and both ends of their beats share this x, so a patrol runs straight
// along z.
constexpr float kRampartX = kFortressX - 1.2f;  // the walk, on the pitch side of the wall's top

// Shot sound and the bullet's whizz; the laser line is the tracer.
void gunParts(GameObject& gun) {
    gun.add<engine::AudioSource>(engine::AudioClips::ballHit()).setVolume(0.25f);
    auto& line = gun.add<engine::LineRenderer>();
    line.width = 0.06f;
    line.color = Color::hex(0xFFE08A);
    // Starts hidden, or a tracer would be drawn from the moment the gun exists.
    line.enabled = false;
}

::opponents::MuzzleFire& gun(GameObject& on, GameObject& eye, GameObject& flash, float force) {
    gunParts(on);
    auto& m = on.add<::opponents::MuzzleFire>();
    m.muzzleFire = flash;
    m.fpsCam = eye;
    m.hitForce = force;
    m.weaponRange = 60;
    // The whizz gets an audio source on a child of its own, apart from the shot's source on the
    // gun.
    m.bulletFly = on.scene().create("Bullet", {.parent = on}).add<engine::AudioSource>();
    return m;
}

// A zone over the pitch's east side that switches `weapon`'s gun on while the player is in it.
void zone(GameObject& parent, const std::string& name, const Vec3& centre, const Vec3& size, GameObject& weapon,
          match::GamePlayManager& gpm) {
    // The centre is in the parent's space and the size is the full extent: centre {12, 3, -24}
    // with size {16, 6, 16} covers x 4 to 20, y 0 to 6 and z -32 to -16.
    GameObject& z = parent.scene().create(name, {.parent = parent, .position = centre, .tag = "enemyShooting", .layer = kZoneLayer});
    z.add<engine::BoxCollider>(size).setIsTrigger(true);
    auto& o = z.add<::opponents::Obstacles>();
    o.gpm = gpm;
    o.weapon = weapon;
}

// Holds the town by reference and collects results in out_ as each piece is made, so one instance
// serves a single build.
class Builder {
public:
    Builder(GameObject& town, match::GamePlayManager* gpm, const FortressOptions& o)
        : town_(town), scene_(town.scene()), gpm_(gpm), o_(o) {}

    // With no flow manager the returned Garrison is empty, though the soldiers stand in the scene:
    // soldier() returns before it records anything. Callers must therefore expect a null health
    // pointer and empty lists.
    Garrison build() {
        // The wall is solid, for the soldiers to stand on.
        GameObject& wall = scene_.create("Fortress wall", {.parent = town_, .position = {kFortressX, kWallTop / 2, 0}});
        // The box is centred at half its height, so its top lies at kWallTop, the height at which
        // the soldiers are placed.
        wall.add<engine::BoxCollider>(Vec3(kWallThickness, kWallTop, 2 * kFortressHalfLength));
        const std::array<float, 4> posts = {-24, -9, 9, 24};
        for (std::size_t i = 0; i < posts.size(); ++i) soldier(int(i), posts[i]);
        if (!gpm_) return out_;
        // Turrets come after the soldiers because the gun list promises rifles first.
        for (float z : {-14.0f, 14.0f}) turret(z);
        healthStars();
        auto& hits = scene_.create("Hits on the player", {.parent = town_}).add<HitsOnPlayer>();
        hits.gpm = *gpm_;
        hits.health = *out_.health;
        // Copies the list as it stands, four rifles and two turrets; a gun added to out_ later
        // would not be in it.
        for (auto* g : out_.guns) hits.guns.push_back(*g);
        return out_;
    }

private:
    void soldier(int i, float z) {
        const auto looks = content::opponents::soldierLooks();
        // The third keeps low behind the merlons: it notices the car but is not alerted by it.
        const char* tag = i == 2 ? "EnemyCrouch" : "Enemy";
        GameObject& s = content::opponents::buildSoldier(
            scene_, looks[std::size_t(i) % looks.size()],
            {.name = "Soldier " + std::to_string(i),
             .where = {.parent = town_, .position = {kRampartX, kWallTop, z}, .rotation = {0, 270, 0}, .tag = tag},
             .patrols = true});
        // Everything below needs the flow manager, so a preview soldier gets no gun, AI, patrol or
        // zone.
        if (!gpm_) return;
        const content::opponents::SoldierParts parts = content::opponents::soldierParts(s);
        GameObject& rifle = *parts.rifle;
        ::opponents::MuzzleFire& fire = gun(rifle, *parts.muzzle, *parts.muzzleFlash, o_.shotForce);
        // Held by its patrol until it engages (EnemyAI lets it go when the car is far); its
        // probe looks along the rampart walk, not across the town.
        auto& ai = content::opponents::armSoldier(scene_, s, parts, *gpm_, fire,
                                                  {.detectionRadius = o_.detectionRadius,
                                                   .closeRange = o_.closeRange,
                                                   .layer = kSoldierLayer,
                                                   .heldUntilEngaged = true,
                                                   .agentSpeed = 2,
                                                   .markerSize = 7,
                                                   .probeRange = 15,
                                                   .healthBarAt = {0, 2.3f, 0}});
        // A short beat along the walk.
        GameObject& beat = scene_.create("Beat " + std::to_string(i), {.parent = town_});
        // Five units each way from the post: the soldier at -24 walks -29 to -19 and the one at -9
        // walks -14 to -4, so neighbours' beats never overlap.
        for (float dz : {-5.0f, 5.0f}) scene_.create("End", {.parent = beat, .position = {kRampartX, kWallTop, z + dz}});
        auto& route = beat.add<pathfollow::PathManager>();
        route.curved = false;
        auto& patrol = s.add<pathfollow::SplineMove>();
        patrol.pathContainer = route;
        patrol.speed = 1.1f;
        // With only two points, the route has to be walked there and back.
        patrol.loopType = pathfollow::SplineMove::LoopType::PingPong;
        // Its rifle fires while the player's car is on the east side of the pitch in front of it.
        zone(town_, "Shooting zone " + std::to_string(i), {12, 3, z}, {16, 6, 16}, rifle, *gpm_);
        out_.soldiers.push_back(&ai);
        out_.guns.push_back(&fire);
    }

    // A gun on a post on top of the east wall, inside the arena, with a barrel that spins up when it fires.
    void turret(float z) {
        // The static meshes are built on the first call and shared by each later turret, also in
        // arenas built afterwards.
        static const auto base = std::make_shared<const engine::Mesh>([] {
            art::MeshBuilder b;
            b.box(Vec3(0, -0.4f, 0), Vec3(0.9f, 0.8f, 0.9f), Color::hex(0x3A3F46));
            b.box(Vec3(0, 0.1f, -0.2f), Vec3(0.6f, 0.5f, 0.9f), Color::hex(0x4A5058));
            return b.build();
        }());
        static const auto barrel = std::make_shared<const engine::Mesh>([] {
            art::MeshBuilder b;
            // Three tubes 120 degrees apart, 0.09 from the spin axis. Each is 1.3 long, laid along
            // z and moved forward by half its length, so it runs from 0 to 1.3 in the barrel's own
            // space.
            for (float a : {0.0f, 120.0f, 240.0f}) {
                const float r = 0.09f, rad = glm::radians(a);
                b.append(engine::Mesh::cylinder(0.05f, 1.3f, 6),
                         art::pose({r * std::cos(rad), r * std::sin(rad), 0.65f}, {90, 0, 0}), Color::hex(0x202226));
            }
            return b.build();
        }());
        static const auto flashMesh = std::make_shared<const engine::Mesh>(engine::Mesh::sphere(0.22f, 8, 6));
        const float x = sandbox::kPitchHalfWidth - 0.8f, y = sandbox::kCeiling - 1.2f;
        GameObject& t = scene_.create("Turret " + std::string(z < 0 ? "south" : "north"),
                                      {.parent = town_, .position = {x, y, z}, .rotation = {0, 270, 0}});
        t.add<engine::MeshRenderer>(base, engine::Material::lit(Color::white()));
        if (o_.turretPosts) {
            static const auto post = std::make_shared<const engine::Mesh>(engine::Mesh::cylinder(0.3f, 1, 10));
            // The column reaches from the town's ground to the underside of the base, 0.8 below
            // the turret's origin. With y = 10 its centre is 5.4 below the turret, at 4.6, and its
            // height is 9.2, so it spans 0 to 9.2.
            GameObject& column = scene_.create("Post", {.parent = t, .position = {0, -(y + 0.8f) / 2, 0}});
            column.add<engine::MeshRenderer>(post, engine::Material::lit(Color::hex(0x7A7264)));
            column.transform().setLocalScale({1, y - 0.8f, 1});
        }
        // A separate object, so that only the tubes turn and the base and muzzle stay still.
        GameObject& spin = scene_.create("Barrel", {.parent = t, .position = {0, 0.1f, 0.2f}});
        spin.add<engine::MeshRenderer>(barrel, engine::Material::lit(Color::white()));
        // The tubes end at 0.2 + 1.3 = 1.5, so the muzzle sits just ahead of them.
        GameObject& eye = scene_.create("Muzzle", {.parent = t, .position = {0, 0.1f, 1.6f}});
        GameObject& flash = scene_.create("Flash", {.parent = eye, .active = false});
        flash.add<engine::MeshRenderer>(flashMesh, engine::Material::glowing(Color::hex(0xFFD070), 2)).castShadows = false;
        ::opponents::MuzzleFire& fire = gun(t, eye, flash, o_.shotForce);
        fire.TorqueObject = spin;
        // The spin is about z, the tubes' long axis.
        fire.TorqueSpeedAxis = {0, 0, 900};
        // The zone hangs under the town and not under the turret, whose rotation would otherwise
        // turn the zone's position and box.
        zone(town_, std::string("Turret zone ") + (z < 0 ? "south" : "north"), {14, 3, z}, {12, 6, 16}, t, *gpm_);
        out_.guns.push_back(&fire);
    }

    // Five stars at the top of the screen, under the clock; each shot at the car takes one.
    void healthStars() {
        GameObject& canvas = engine::ui::createCanvas(scene_, "Fortress health", 5);
        // Under the town, the stars share its active state and stay hidden while it sleeps.
        canvas.transform().setParent(&town_.transform(), false);
        auto& health = canvas.add<::opponents::UserHealth>();
        health.gpm = *gpm_;
        // Addresses of the five named fields, so that the loop can fill them by index; star 0 goes
        // to health1.
        engine::Ref<GameObject>* slots[5] = {&health.health1, &health.health2, &health.health3, &health.health4,
                                             &health.health5};
        for (int i = 0; i < 5; ++i) {
            // The x positions run -96, -48, 0, 48, 96, centred on the screen; stars 40 wide leave
            // gaps of 8.
            GameObject& star = engine::ui::createRect(canvas, "Health " + std::to_string(i + 1),
                                                      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                       .position = {-96 + 48 * float(i), 132}, .size = {40, 40}});
            auto& image = star.add<engine::Image>();
            image.sprite = play::iconSprite(art::Icon::Star);
            image.color = Color::hex(0xFF4A3C);
            // The stars must not catch touches meant for the controls.
            image.raycastTarget = false;
            *slots[i] = star;
        }
        out_.health = &health;
    }

    GameObject& town_;
    engine::Scene& scene_;
    // Null in a preview; turret() and healthStars() dereference it unchecked, so build() has to
    // return before reaching them.
    match::GamePlayManager* gpm_;
    FortressOptions o_;
    Garrison out_;
};

}  // namespace

// Each layer is also cut off from itself, since neighbouring zones overlap and so can the
// soldiers' wide spheres. The rule covers whole layers: anything else put on one of them loses
// these contacts too, while pairs with other layers are left as they were.
void separateSoldiersFromZones() {
    engine::Physics::ignoreLayerCollision(kSoldierLayer, kZoneLayer);
    engine::Physics::ignoreLayerCollision(kZoneLayer, kZoneLayer);
    engine::Physics::ignoreLayerCollision(kSoldierLayer, kSoldierLayer);
}

// The layers are set apart before any collider of the garrison exists.
Garrison buildGarrison(GameObject& town, match::GamePlayManager* gpm, const FortressOptions& options) {
    separateSoldiersFromZones();
    return Builder(town, gpm, options).build();
}

}  // namespace content::harbour
