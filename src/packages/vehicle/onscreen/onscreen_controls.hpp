#pragma once
// The on-screen car controls as one piece, for a landscape touch screen:
// either the touch-screen buttons (left and right arrows, bottom left) or the
// steering wheel (bottom left), plus what both schemes share: gas, brake,
// boost and jump (bottom right). They write the virtual buttons and the axis
// PlayerCarInput reads (player_car_input.hpp), so the car has one input path
// whatever drives it; the keyboard and controllers keep working beside them.
//
// Which scheme shows follows VehicleSettings::mobileController(); the whole
// set shows while VehicleSettings::controllerType() is Mobile, or always when
// `alwaysShow` is set (a desktop with a touch screen, or when asked). Changes
// of either take effect the next frame.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class GameObject;
}

namespace vehicle {

class OnscreenControls : public engine::Script {
public:
    engine::Ref<engine::GameObject> buttonsScheme;  // holds left and right
    engine::Ref<engine::GameObject> wheelScheme;    // holds the wheel
    engine::Ref<engine::GameObject> pedals;         // gas, brake, boost, jump
    bool alwaysShow = false;

    // The controls themselves (objects carrying OnscreenButton or SteeringWheelControl).
    engine::Ref<engine::GameObject> left, right, gas, brake, boost, jump, wheel;

    // Whether the controls are shown under the current settings.
    bool wanted() const;

protected:
    void start() override;
    void update() override { apply(); }

private:
    void apply();
};

// The pictures of the controls; any left null draws as a plain shape.
struct OnscreenControlsLook {
    std::shared_ptr<const engine::Sprite> face;  // round button face, tinted
    std::shared_ptr<const engine::Sprite> left, right, gas, brake, boost, jump, wheel;
    engine::Color faceColor = engine::Color(0.08f, 0.1f, 0.14f, 0.45f);
    engine::Color heldColor = engine::Color(0.3f, 0.55f, 0.9f, 0.7f);
    engine::Color iconColor = engine::Color(1, 1, 1, 0.9f);
};

// Makes "Onscreen controls" filling `parent` (a canvas or a full-screen UI
// object; 1280 x 720 reference units) with both schemes laid out and returns
// its OnscreenControls. The scene owns everything.
OnscreenControls& buildOnscreenControls(engine::GameObject& parent, const OnscreenControlsLook& look = {});

}  // namespace vehicle
