#pragma once
// The pictures of the mode cards, drawn by code once per process: a goal with
// a ball flying in (penalty), a stopwatch and a ball (quick match) and a gold
// trophy (tournament), each on a glowing ground of its card's colour.
#include <memory>

#include "engine/net/image_data.hpp"
#include "engine/ui/sprite.hpp"

namespace content::menus {

// mode 1 penalty, 2 quick, 3 tournament; width x height pixels.
engine::ImageData modePictureImage(int mode, int width = 330, int height = 300);
std::shared_ptr<const engine::Sprite> modePicture(int mode);

}  // namespace content::menus
