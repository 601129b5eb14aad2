/*
 * Builds the car choosing screen: a showroom with two display cars, a controller that holds them,
 * and a canvas whose buttons call that controller. The controller is created before the canvas
 * because every button's callback captures a handle to it. The cars, the click sound and the name
 * label are handed to it as they are made, so it has all of them once the build returns.
 */
#include "content/menus/menu_kit.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/menus/showroom.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/vehicle_selection.hpp"

namespace content::menus {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// The side scene's two cars are the first two of the player's garage, so
// the car chosen here is the one driven in the match.
void buildVehicleSelection(engine::Scene& scene) {
    addPersistentObjects(scene);
    Showroom room = buildShowroom(scene, {.distance = 9});
    auto& controller = scene.create("VehicleSelection").add<VehicleSelection>();
    controller.btnSound = clickSound(scene);
    // The callbacks outlive this function, so they copy this Ref instead of capturing the local
    // reference.
    engine::Ref<VehicleSelection> vs = controller;
    controller.largeCar = displayCar(scene, room.stand, 1, "LargeCar", true);
    controller.smallCar = displayCar(scene, room.stand, 2, "SmallCar", false);

    GameObject& canvas = ui::createCanvas(scene, "Canvas");
    titleBar(canvas, "PICK YOUR RIDE");
    pressedByBackKey(backButton(canvas, [vs] { vs->toLevelSelection(); }));
    gameplay::roundButton(canvas, "Prev", at({0, 0.5f}, {40, 20}, {110, 110}), play::iconSprite(art::Icon::ArrowLeft),
                          [vs] { vs->prevCar(); });
    // Mirrors the Prev button: anchor x goes from 0 to 1 and the offset from 40 to -40, so both
    // sit equally far from their edge.
    gameplay::roundButton(canvas, "Next", at({1, 0.5f}, {-40, 20}, {110, 110}), play::iconSprite(art::Icon::ArrowRight),
                          [vs] { vs->nextCar(); });
    engine::Image& plate = gameplay::plate(canvas, "NamePlate", at({0.5f, 1}, {0, -22}, {560, 86}), look::bar);
    controller.carName = gameplay::label(plate.gameObject(), "CarName", fill(), 46, "Luxury Saloon", look::gold);
    gameplay::label(canvas, "DragHint", at({0.5f, 0}, {0, 122}, {400, 26}), 20, "Drag to turn the car",
                    Color(1, 1, 1, 0.6f));
    pillButton(canvas, "Home", "HOME", at({0, 1}, {28, -24}, {220, 80}), [vs] { vs->toMainMenu(); }, look::grey);
    // Choose makes the same call as the back button and passes no car along, so the controller
    // itself has to know which one is picked.
    focusFirst(pillButton(canvas, "Choose", "CHOOSE", at({1, 1}, {-28, -24}, {300, 84}),
                          [vs] { vs->toLevelSelection(); }, look::go, nullptr, 36));
}

}  // namespace content::menus
