/*
 * Builds the touch controls as a tree of UI objects and then switches its groups on and off to
 * match the settings. buildOnscreenControls() hangs three groups under one root and stores
 * references to them in the OnscreenControls on that root. apply() runs at start and on each
 * update, re-reading the settings instead of waiting for a change signal. It switches the groups
 * and leaves the root alone, so the script that has to show them again is not disabled along with
 * them.
 */
#include "packages/vehicle/onscreen/onscreen_controls.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "packages/vehicle/onscreen/onscreen_button.hpp"
#include "packages/vehicle/onscreen/steering_wheel_control.hpp"
#include "packages/vehicle/player_car_input.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace vehicle {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

constexpr float kMargin = 36;  // reference units from the screen's edges

void setActive(const engine::Ref<GameObject>& obj, bool on) {
    // apply() calls this every frame, so an object already in the wanted state is left alone; an
    // empty reference is skipped.
    if (GameObject* g = obj.get(); g && g->activeSelf() != on) g->setActive(on);
}

// A square control at a bottom corner: corner (0, 1) bottom left or (1, 1)
// bottom right; offset in reference units from that corner, inwards.
ui::RectSpec cornered(Vec2 corner, Vec2 inward, float size) {
    // The pivot is the corner itself, so the offset runs from screen corner to the control's same
    // corner. Inward (36, 36) becomes (-36, -36) at bottom right and (36, -36) at bottom left; y
    // is negated for both, so top corners would not work.
    const Vec2 sign(corner.x > 0.5f ? -1.0f : 1.0f, -1.0f);
    return {.anchorMin = corner, .anchorMax = corner, .pivot = corner, .position = inward * sign, .size = {size, size}};
}

engine::Image& iconImage(GameObject& parent, const std::shared_ptr<const engine::Sprite>& sprite,
                         const engine::Color& color, float inset) {
    auto& obj = ui::createStretched(parent, "Icon", inset, inset, inset, inset);
    auto& img = obj.add<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    // Without a sprite the icon turns fully transparent, leaving the plain face visible.
    img.color = sprite ? color : color.withAlpha(0);
    img.raycastTarget = false;  // the face takes the touches
    return img;
}

GameObject& holdButton(GameObject& parent, const std::string& name, const char* virtualButton,
                       const ui::RectSpec& layout, const std::shared_ptr<const engine::Sprite>& icon,
                       const OnscreenControlsLook& look) {
    GameObject& obj = ui::createRect(parent, name, layout);
    auto& face = obj.add<engine::Image>();
    face.sprite = look.face;
    face.preserveAspect = true;
    face.color = look.faceColor;
    // A fifth of the width on each side: a 128 unit button gets a 76.8 unit icon.
    const engine::Image& pic = iconImage(obj, icon, look.iconColor, layout.size.x * 0.2f);
    auto& b = obj.add<OnscreenButton>();
    b.button = virtualButton;
    b.face = face;
    // Only the icon's transform is handed over, so the press feedback does not shrink the face
    // that takes the touches.
    b.icon = pic.gameObject().transform();
    b.normalColor = look.faceColor;
    b.heldColor = look.heldColor;
    return obj;
}

}  // namespace

void OnscreenControls::start() {
    // The axis exists from the start, so reading it before the wheel first shows finds it.
    engine::Input::setVirtualAxis(kSteeringWheelAxis, 0);
    apply();
}

bool OnscreenControls::wanted() const {
    return alwaysShow || VehicleSettings::controllerType() == ControllerType::Mobile;
}

void OnscreenControls::apply() {
    const bool on = wanted();
    // The local wheelScheme_ is the choice made in the settings; the member wheelScheme is the
    // group it switches.
    const bool wheelScheme_ = VehicleSettings::mobileController() == MobileController::SteeringWheel;
    setActive(pedals, on);
    setActive(buttonsScheme, on && !wheelScheme_);
    setActive(wheelScheme, on && wheelScheme_);
}

OnscreenControls& buildOnscreenControls(GameObject& parent, const OnscreenControlsLook& look) {
    GameObject& root = ui::createStretched(parent, "Onscreen controls");
    auto& controls = root.add<OnscreenControls>();

    GameObject& buttons = ui::createStretched(root, "Touch-screen buttons");
    controls.buttonsScheme = buttons;
    // Left spans 36 to 164 units from the screen's edge and right starts at 188, a gap of 24.
    controls.left = holdButton(buttons, "Left", kLeftButton, cornered({0, 1}, {kMargin, kMargin}, 128), look.left, look);
    controls.right =
        holdButton(buttons, "Right", kRightButton, cornered({0, 1}, {kMargin + 152, kMargin}, 128), look.right, look);

    GameObject& wheelGroup = ui::createStretched(root, "Steering wheel");
    controls.wheelScheme = wheelGroup;
    GameObject& wheel = ui::createRect(wheelGroup, "Wheel", cornered({0, 1}, {kMargin - 6, kMargin - 16}, 236));
    auto& base = wheel.add<engine::Image>();  // the touch area: a faint disc under the wheel
    base.sprite = look.face;
    base.preserveAspect = true;
    base.color = look.faceColor.withAlpha(look.faceColor.a * 0.6f);
    engine::Image& pic = iconImage(wheel, look.wheel, look.iconColor, 10);
    auto& steering = wheel.add<SteeringWheelControl>();
    // The picture, not the touch disc, is given to the control as its wheel.
    steering.wheel = pic.gameObject().transform();
    controls.wheel = wheel;

    GameObject& pedals = ui::createStretched(root, "Pedals");
    controls.pedals = pedals;
    controls.gas = holdButton(pedals, "Gas", kGasButton, cornered({1, 1}, {kMargin, kMargin}, 140), look.gas, look);
    controls.brake =
        holdButton(pedals, "Brake", kBrakeButton, cornered({1, 1}, {kMargin + 160, kMargin}, 112), look.brake, look);
    // Boost sits centred above gas: both have their middle 106 units from the right edge (50 + 56
    // and 36 + 70), with 20 units between them. Changing one size means recomputing these offsets.
    controls.boost =
        holdButton(pedals, "Boost", kBoostButton, cornered({1, 1}, {kMargin + 14, kMargin + 160}, 112), look.boost, look);
    controls.jump =
        holdButton(pedals, "Jump", kJumpButton, cornered({1, 1}, {kMargin + 148, kMargin + 148}, 104), look.jump, look);
    return controls;
}

}  // namespace vehicle
