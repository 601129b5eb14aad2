#pragma once
// The menus' shared pictures, drawn by code once per process and shared
// (sprites never change once made): the floodlit stadium behind every menu,
// the loading ring and a soft shine for card faces.
#include <memory>

#include "engine/net/image_data.hpp"
#include "engine/ui/sprite.hpp"

namespace content::menus {

// A night stadium seen from the stands: deep blue sky, floodlight glows and
// beams, the crowd's bowl, a striped pitch in perspective, darker corners.
// 16:9, `width` pixels wide.
engine::ImageData backdropImage(int width = 800);
std::shared_ptr<const engine::Sprite> backdropSprite();

// A ring whose arc fades from solid to clear round the circle, white, to be
// tinted: turned, it reads as a spinner.
engine::ImageData spinnerRingImage(int size = 128);
std::shared_ptr<const engine::Sprite> spinnerRingSprite();

// White at the top fading to clear halfway down: laid over a card's picture
// it gives the glossy look of a mobile game's tiles.
std::shared_ptr<const engine::Sprite> shineSprite();

// A sprite of a picture drawn by code (mipmapped).
std::shared_ptr<const engine::Sprite> spriteOf(engine::ImageData image, const char* name);

}  // namespace content::menus
