#include "content/harbour/harbour.hpp"

#include "content/harbour/harbour_art.hpp"
#include "content/harbour/harbour_layout.hpp"
#include "content/harbour/harbour_movers.hpp"
#include "content/props/prop_pieces.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "game/arena/back_lights_effect.hpp"

namespace content::harbour {

void buildHarbour(engine::GameObject& arenaRoot) {
    engine::GameObject& town = arenaRoot.scene().create("Harbour", {.parent = arenaRoot});
    buildHarbourArt(town);
    // The town's ground, just under the pitch's own floor.
    engine::GameObject& ground = arenaRoot.scene().create("Harbour ground", {.parent = town, .position = {60, -0.55f, 0}});
    ground.add<engine::BoxCollider>(engine::Vec3(2 * (60 - kQuayX), 1, 400));

    const HarbourMovers movers = buildHarbourMovers(town);
    // The pedestrian light: red (with its stop bar) and green in turn, 9 s each.
    auto& light = movers.crossingLight->add<arena::BackLightsEffect>();
    light.frequency = 9;
    light.firstLights.push_back(*movers.crossingRed->get<engine::Light>());
    light.secondLights.push_back(*movers.crossingGreen->get<engine::Light>());
    // A sign hung low over the quay road: the first car through breaks its chain.
    props::chainedSign(town, {kRoadWest - 1.5f, 3.7f, 6}, 2500, engine::Color::hex(0xF2E3C6));
}

}  // namespace content::harbour
