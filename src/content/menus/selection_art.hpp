#pragma once
// Pictures of the level-to-match menus, drawn by code once per process:
// the environment cards (a stadium under each sky) and a side view of each
// player car in its own paint, for the badges that name the chosen car.
#include <memory>

#include "engine/net/image_data.hpp"
#include "engine/ui/sprite.hpp"

namespace content::menus {

enum class Weather { Day, Sunset, Night };

// The stadium under that sky, 4:3, `width` pixels wide.
engine::ImageData weatherImage(Weather weather, int width = 320);
std::shared_ptr<const engine::Sprite> weatherSprite(Weather weather);

// Vehicle 1..5 from the side, nose to the right, on a clear ground; 2:1.
engine::ImageData carSideImage(int vehicleNumber, int width = 200);
std::shared_ptr<const engine::Sprite> carSideSprite(int vehicleNumber);

}  // namespace content::menus
