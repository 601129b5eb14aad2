/*
 * Fills the harbour with its moving objects and returns pointers to those that other code needs to
 * reach. Builder runs one method per kind of mover; each creates scene objects, attaches the
 * scripts that drive them and records what it made in the shared result. Routes come from the
 * layout functions and are turned into child point objects, which the cars, tram and boats follow
 * as splines and the walkers and gulls as waypoints. In the boat section, lanes and gull chains
 * must exist before the templates, and the templates before the spawners that refer to them.
 */
#include "content/harbour/harbour_movers.hpp"

#include <array>
#include <string>

#include "content/harbour/harbour_layout.hpp"
#include "content/harbour/harbour_models.hpp"
#include "content/harbour/launch_boats.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/opponents/my_way_point.hpp"
#include "game/opponents/respawner_script.hpp"
#include "game/opponents/straight_traffic.hpp"
#include "game/opponents/straight_tram.hpp"
#include "game/opponents/traffic.hpp"
#include "game/state/game_tags.hpp"
#include "packages/motion/constant_move_rotate.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace content::harbour {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Vec3;
using pathfollow::PathManager;
using pathfollow::SplineMove;

// Used both for the height of the axles and for their spin, so it has to equal the tyre radius in
// carAxle().
constexpr float kWheelRadius = 0.34f;
constexpr int kBoatSpawners = 8;

// Turns a list of positions into a path object whose children, in list order, are the points. The
// children are made before the PathManager is added, and the positions are relative to the path
// object, which itself stays at its parent's origin.
PathManager& path(GameObject& parent, const std::string& name, const std::vector<Vec3>& points, bool closed, bool curved) {
    GameObject& p = parent.scene().create(name, {.parent = parent});
    for (std::size_t i = 0; i < points.size(); ++i)
        parent.scene().create("Point " + std::to_string(i), {.parent = p, .position = points[i]});
    auto& pm = p.add<PathManager>();
    pm.closed = closed;
    pm.curved = curved;
    return pm;
}

// Creates an object that shows the given mesh. Mesh and material are shared pointers, so passing
// the same ones again shares them between objects; a null tag becomes "Untagged".
GameObject& mesh(GameObject& parent, const std::string& name, const MeshPtr& m, std::shared_ptr<Material> mat,
                 const Vec3& at = {}, const char* tag = nullptr) {
    GameObject& o = parent.scene().create(name, {.parent = parent, .position = at, .tag = tag ? tag : "Untagged"});
    o.add<MeshRenderer>(m, std::move(mat));
    return o;
}

// Lives only for one buildHarbourMovers() call. The methods don't depend on each other's results,
// so a new kind of mover can go anywhere in build().
class Builder {
public:
    explicit Builder(GameObject& parent) : parent_(parent), scene_(parent.scene()) {}

    HarbourMovers build() {
        traffic();
        crossing();
        tramLine();
        walkers();
        boats();
        return out_;
    }

private:
    // Eight cars round the ring road, each on its own copy of the ring
    // starting at another corner, at speeds that make the faster ones catch
    // up and queue.
    void traffic() {
        static constexpr std::array<std::uint32_t, 8> paint = {0xD8322E, 0x2E6ED8, 0xF2F2EE, 0x2E9E5A,
                                                               0xF0B428, 0x404048, 0x8E4AC8, 0xE8742A};
        // Matched to paint by index, so both lists need the same length, which must not exceed the
        // ring's eight corners because each car starts at its own.
        static constexpr std::array<float, 8> speeds = {9, 7, 11, 8, 10, 6.5f, 9.5f, 7.5f};
        GameObject& roads = scene_.create("Ring road", {.parent = parent_});
        const std::vector<Vec3> ring = ringRoad();
        // Cars keep to the right: the lane is 1.5 m out from the centre line (anticlockwise ring).
        std::vector<Vec3> lane;
        // The push runs outward from the pitch centre, not square to the road. Corner (23, 45)
        // moves by about (0.7, 1.3), which puts the north lane near z 46.3, where the stop bar in
        // crossing() is centred.
        for (const Vec3& p : ring) lane.push_back(p + glm::normalize(Vec3(p.x, 0, p.z)) * 1.5f);
        auto axleMaterial = Material::lit(Color::white());
        for (std::size_t i = 0; i < paint.size(); ++i) {
            // Rotates the ring so that corner i comes first: for i = 2 the order is 2 to 7, then 0
            // and 1. The car then starts on the first point of its own route.
            std::vector<Vec3> from(lane.begin() + long(i), lane.end());
            from.insert(from.end(), lane.begin(), lane.begin() + long(i));
            PathManager& route = path(roads, "Ring from corner " + std::to_string(i), from, true, true);
            GameObject& car = mesh(parent_, "Traffic car " + std::to_string(i), carBody(), Material::lit(Color::hex(paint[i])),
                                   from.front(), "trafficCars");
            // Kinematic, because SplineMove sets the car's position and physics must not push it
            // off the lane.
            car.add<engine::RigidBody>().setIsKinematic(true);
            car.add<engine::BoxCollider>(Vec3(1.8f, 1.4f, 4.2f), Vec3(0, 0.8f, 0));
            // The trigger looks 5 m ahead of the nose.
            car.add<engine::BoxCollider>(Vec3(1.6f, 1.2f, 5), Vec3(0, 0.8f, 4.7f)).setIsTrigger(true);
            car.add<::opponents::Traffic>();
            auto& move = car.add<SplineMove>();
            move.pathContainer = route;
            move.speed = speeds[i];
            car.add<::opponents::StraightTraffic>();
            for (float z : {-1.35f, 1.35f}) {
                GameObject& axle = mesh(car, z < 0 ? "Rear axle" : "Front axle", carAxle(), axleMaterial, {0, kWheelRadius, z});
                // Rolling without slip means speed divided by radius in radians: at speed 9 that
                // is 9 / 0.34 = 26.5, or about 1517 degrees a second. The rate is set once from
                // the car's full speed, so a change to speeds carries over to the wheels by
                // itself.
                axle.add<motion::ConstantMoveRotate>().rotate = {glm::degrees(speeds[i] / kWheelRadius), 0, 0};
            }
            out_.trafficCars.push_back(&car);
        }
    }

    // A pedestrian light on the north road: while red, a stop bar tagged as
    // traffic stands across the westbound lane before the zebra crossing.
    void crossing() {
        GameObject& light = scene_.create("Crossing light", {.parent = parent_, .position = {-7, 0, kRoadNorth + 4}});
        mesh(light, "Post", std::make_shared<const engine::Mesh>(engine::Mesh::cylinder(0.1f, 3.4f, 8)),
             Material::lit(Color::hex(0x303036)), {0, 1.7f, 0});
        auto lamp = std::make_shared<const engine::Mesh>(engine::Mesh::sphere(0.22f, 10, 8));
        GameObject& red = mesh(light, "Red", lamp, Material::glowing(Color::hex(0xFF2A1E), 1.5f), {0, 3.2f, -0.2f});
        GameObject& green = mesh(light, "Green", lamp, Material::glowing(Color::hex(0x3CFF5A), 1.5f), {0, 2.7f, -0.2f});
        // As a child of the red lamp the bar comes and goes with it when the lamp is switched. Its
        // offset adds up to z 49 - 0.2 - 2.5 = 46.3 and height 0.8, so the 3.2 m box covers the
        // lane from z 44.7 to 47.9. It carries the same tag as the cars, so a driver meets it like
        // a stopped car.
        GameObject& bar = scene_.create("Stop bar", {.parent = red, .position = {0, -2.4f, -2.5f}, .tag = "trafficCars"});
        bar.add<engine::RigidBody>().setIsKinematic(true);
        bar.add<engine::BoxCollider>(Vec3(0.4f, 1.2f, 3.2f));
        for (GameObject* lamp : {&red, &green}) {
            auto& l = lamp->add<engine::Light>(engine::LightType::Point);
            l.color = lamp == &red ? Color::hex(0xFF2A1E) : Color::hex(0x3CFF5A);
            l.range = 6;
        }
        // This method only places the lamps; the pointers let whoever receives the result switch
        // them.
        out_.crossingLight = &light;
        out_.crossingRed = &red;
        out_.crossingGreen = &green;
    }

    void tramLine() {
        // Two points, open and straight: with PingPong the tram runs the 88 m to the far end and
        // back, about 15 seconds each way at speed 6.
        PathManager& line = path(parent_, "Tram line", {{-kTramHalfRun, 0, kTramZ}, {kTramHalfRun, 0, kTramZ}}, false, false);
        GameObject& t = mesh(parent_, "Tram", tram(), Material::lit(Color::white()), {-kTramHalfRun, 0, kTramZ});
        auto& move = t.add<SplineMove>();
        move.pathContainer = line;
        move.speed = 6;
        move.loopType = SplineMove::LoopType::PingPong;
        t.add<::opponents::StraightTram>();
        out_.tram = &t;
    }

    void walkers() {
        struct Walker {
            int chain;
            bool reverse, random;
            float speed;
            std::uint32_t coat;
        };
        // The first number indexes the four chains made below, so it must stay within 0 to 3.
        static constexpr std::array<Walker, 7> people = {{{0, false, false, 1.4f, 0xC83A3A},
                                                          {0, true, false, 1.2f, 0x3A6AC8},
                                                          {1, false, false, 1.5f, 0x3AA86A},
                                                          {1, false, true, 1.3f, 0xE8C040},
                                                          {2, true, false, 1.4f, 0x8A4AC0},
                                                          {2, false, false, 1.1f, 0xE07A30},
                                                          {3, false, false, 1.0f, 0x30A0B0}}};
        GameObject& chains = scene_.create("Walker chains", {.parent = parent_});
        std::array<GameObject*, 4> chain{};
        for (int n = 0; n < 4; ++n) {
            GameObject& c = scene_.create("Walk " + std::to_string(n), {.parent = chains});
            const std::vector<Vec3> points = walkerChain(n);
            for (std::size_t i = 0; i < points.size(); ++i)
                scene_.create("Point " + std::to_string(i), {.parent = c, .position = points[i]});
            chain[std::size_t(n)] = &c;
        }
        int k = 0;
        for (const Walker& w : people) {
            GameObject& c = *chain[std::size_t(w.chain)];
            // A reversed walker starts at the far end of its chain. The subtraction needs at least
            // one point, which every walkerChain() result has.
            const std::size_t start = w.reverse ? c.transform().childCount() - 1 : 0;
            // Odd-numbered walkers stand 0.8 m to the east, so two that share a starting point
            // don't overlap: walkers 2 and 3 both begin at the first point of chain 1.
            const Vec3 at = c.transform().child(start).position() + Vec3(0.8f * float(k % 2), 0, 0);
            GameObject& p = mesh(parent_, "Walker " + std::to_string(k), walker(), Material::lit(Color::hex(w.coat)), at);
            ++k;
            auto& walk = p.add<::opponents::MyWayPoint>();
            walk.path = c;
            walk.speed = w.speed;
            walk.minDistance = 0.6f;
            walk.rotateSpeed = 4;
            walk.reverse = w.reverse;
            walk.rand = w.random;
            // Only the random walker also gets the points as an explicit list; the others are
            // given just the chain object.
            if (w.random)
                for (std::size_t i = 0; i < c.transform().childCount(); ++i) walk.waypoints.push_back(c.transform().child(i).gameObject());
            out_.walkers.push_back(&p);
        }
    }

    // 25 water paths, four gull chains, three boat templates and the
    // spawners that launch a boat each; two ferries ride on their own.
    void boats() {
        GameObject& sea = scene_.create("Sea lanes", {.parent = parent_});
        std::vector<PathManager*> lanes;
        // The counts come from the spawner script, so the lists handed to it below have the
        // lengths it declares. The ferries also index lanes up to 21 and gull chains up to 3.
        for (int n = 0; n < ::opponents::respawnerScript::kPaths; ++n)
            lanes.push_back(&path(sea, "Water path " + std::to_string(n), waterPath(n), true, true));
        std::vector<GameObject*> gulls;
        for (int n = 0; n < ::opponents::respawnerScript::kWaypointChains; ++n) {
            GameObject& c = scene_.create("Gull chain " + std::to_string(n), {.parent = sea});
            const std::vector<Vec3> points = gullChain(n);
            for (std::size_t i = 0; i < points.size(); ++i)
                scene_.create("Point " + std::to_string(i), {.parent = c, .position = points[i]});
            gulls.push_back(&c);
        }
        auto boatMaterial = Material::lit(Color::white());
        auto gullMaterial = Material::lit(Color::white());
        // The gull's wings are single quads, and from the shore they are mostly seen from below.
        gullMaterial->doubleSided = true;
        // Makes a boat with its gull. Inactive ones are patterns for the spawners: they are
        // switched off before their scripts are added, and onStart is false so that they don't set
        // off without a path. Active ones are the ferries, which start by themselves.
        auto boatTemplate = [&](const char* name, BoatSize size, float speed, bool active) -> GameObject& {
            GameObject& b = mesh(sea, name, boat(size), boatMaterial, {}, nullptr);
            b.setActive(active);
            auto& move = b.add<SplineMove>();
            move.speed = speed;
            move.onStart = active;
            b.add<::opponents::StraightTraffic>();
            // The gull must stay the boat's first child, because the ferry code below finds it
            // with child(0).
            GameObject& g = mesh(b, "Gull", gull(), gullMaterial, {0, 8, 0});
            auto& fly = g.add<::opponents::MyWayPoint>();
            fly.path = *gulls[0];
            fly.speed = 7;
            fly.minDistance = 3;
            fly.rotateSpeed = 1.5f;
            return b;
        };
        GameObject& small = boatTemplate("Small boat", BoatSize::Small, 5, false);
        GameObject& medium = boatTemplate("Medium boat", BoatSize::Medium, 3.5f, false);
        GameObject& large = boatTemplate("Large boat", BoatSize::Large, 2.5f, false);
        for (int i = 0; i < 2; ++i) {
            GameObject& ferry = boatTemplate(i ? "Ferry north" : "Ferry south", i ? BoatSize::Large : BoatSize::Medium,
                                             i ? 2.5f : 3.5f, true);
            // No spawner serves the ferries, so they get their lanes here. Lane 2 circles z -90
            // and lane 21 z 90, and the gull chains chosen next, 0 and 3, lie on the same sides at
            // z -60 and 60.
            ferry.get<SplineMove>()->pathContainer = *lanes[std::size_t(i ? 21 : 2)];
            ferry.transform().child(0).gameObject().get<::opponents::MyWayPoint>()->path = *gulls[std::size_t(i ? 3 : 0)];
        }
        auto& launch = scene_.create("Boat launch", {.parent = sea}).add<LaunchBoats>();
        for (int i = 0; i < kBoatSpawners; ++i) {
            // The spawners stand 6 m off the quay, from z -70 to 70 in steps of 20, and the 270
            // degree turn points their +z axis west, out to sea.
            auto& s = scene_.create("Boat spawner " + std::to_string(i),
                                    {.parent = sea, .position = {kQuayX - 6, kWaterY, -70 + 20 * float(i)}, .rotation = {0, 270, 0}})
                          .add<::opponents::respawnerScript>();
            s.smallBoat = small;
            s.mediumBoat = medium;
            s.largeBoat = large;
            // Every spawner gets all lanes and all gull chains, not a share of them.
            for (PathManager* l : lanes) s.path.push_back(*l);
            for (GameObject* g : gulls) s.myWaypoint.push_back(*g);
            launch.spawners.push_back(s);
            out_.spawners.push_back(&s);
        }
    }

    GameObject& parent_;
    engine::Scene& scene_;
    // Holds plain pointers to objects the scene keeps; they must not be used once those objects
    // are destroyed.
    HarbourMovers out_;
};

}  // namespace

HarbourMovers buildHarbourMovers(GameObject& parent) { return Builder(parent).build(); }

}  // namespace content::harbour
