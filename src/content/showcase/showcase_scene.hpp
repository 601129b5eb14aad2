#pragma once
// "Showcase": every arena prop, soldier, gun, walker and traffic script in
// one place, with the player's car to drive among them: the harbour town
// and its fortress round an open square (no walls) that holds the props,
// a squad of soldiers on the ground, a friendly turret shooting at a parked
// enemy jeep, grenades going off among crates and an "Action" trigger.
namespace engine {
class Scene;
}

namespace content {

void buildShowcase(engine::Scene& scene);

}  // namespace content
