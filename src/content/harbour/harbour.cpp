#include "content/harbour/harbour.hpp"

#include "content/harbour/fortress.hpp"
#include "content/harbour/harbour_art.hpp"
#include "content/harbour/harbour_layout.hpp"
#include "content/harbour/harbour_movers.hpp"
#include "content/props/prop_pieces.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "game/arena/back_lights_effect.hpp"
#include "game/match/game_play_manager.hpp"

namespace content::harbour {

void buildHarbour(engine::GameObject& arenaRoot, const HarbourOptions& options) {
    engine::GameObject& town = arenaRoot.scene().create("Harbour", {.parent = arenaRoot});
    buildHarbourArt(town);
    // The town's ground round the pitch's own floor (which reaches 22 m and
    // 35 m out), clear of it so nothing on the pitch ever touches it. In a
    // match only the sign's patch of road: every collider near the fortress
    // is a pair its soldiers' detection spheres test each physics step.
    engine::GameObject& ground = arenaRoot.scene().create("Harbour ground", {.parent = town});
    const float far = 200, gap = 24, end = 37;
    auto slab = [&](float x0, float z0, float x1, float z1) {
        ground.add<engine::BoxCollider>(engine::Vec3(x1 - x0, 1, z1 - z0), engine::Vec3((x0 + x1) / 2, -0.5f, (z0 + z1) / 2));
    };
    if (options.townGround) {
        slab(kQuayX, -far, -gap, far);
        slab(gap, -far, far, far);
        slab(-gap, -far, gap, -end);
        slab(-gap, end, gap, far);
    } else {
        slab(kRoadWest - 8, -6, kRoadWest + 5, 18);
    }
    engine::GameObject& life = arenaRoot.scene().create("Town life", {.parent = town});
    if (!options.lifeWhenUndrawn && !engine::Renderer::framesDrawn()) life.setActive(false);
    const HarbourMovers movers = buildHarbourMovers(life);
    // The pedestrian light: red (with its stop bar) and green in turn, 9 s each.
    auto& light = movers.crossingLight->add<arena::BackLightsEffect>();
    light.frequency = 9;
    light.firstLights.push_back(*movers.crossingRed->get<engine::Light>());
    light.secondLights.push_back(*movers.crossingGreen->get<engine::Light>());
    // A sign hung low over the quay road: the first car through breaks its chain.
    props::chainedSign(town, {kRoadWest - 1.5f, 3.7f, 6}, 2500, engine::Color::hex(0xF2E3C6));

    // The garrison reaches the player through the match's flow manager; an
    // arena shown without one (a menu's preview) has soldiers who only stand.
    engine::GameObject* manager = arenaRoot.scene().find("GamePlayManager");
    // It only moves what is drawn too (its shots push nothing in a match), so
    // it sleeps with the town's life when there is no picture.
    buildGarrison(life, manager ? manager->get<match::GamePlayManager>() : nullptr, options.fortress);
    // The soldiers' agents walk a mesh of the town's static colliders (the rampart, the ground).
    town.add<engine::NavMeshSurface>().bake();
}

}  // namespace content::harbour
