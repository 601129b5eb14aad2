#pragma once
// The menus' shared pictures, drawn by code once per process and shared
// (sprites never change once made): the floodlit stadium behind every menu,
// the loading ring and a soft shine for card faces.
#include <array>
#include <functional>
#include <memory>

#include "engine/render/color.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"

namespace content::menus {

// The colours of a stadium picture: its sky, stands, fans, grass and lamps.
struct StadiumPalette {
    engine::Color skyTop, skyMid, skyHorizon;
    engine::Color standTop, standBottom, roofEdge;
    std::array<engine::Color, 3> fans;  // with white for the fourth
    engine::Color turfLight, turfDark, turfFar;
    float lampGlow = 0.55f;              // floodlight glow and beams, 0..1
    engine::Color sun = engine::Color::clear();  // a low sun on the right when not clear
};
StadiumPalette nightPalette();

// A stadium seen from the stands: sky, floodlight glows and beams, the
// crowd's bowl, a striped pitch in perspective, darker corners.
engine::ImageData stadiumImage(const StadiumPalette& palette, int width, int height, bool vignette = true);

// The floodlit night stadium behind every menu, 16:9.
std::shared_ptr<const engine::Sprite> backdropSprite();

// The game's logo, "CAR FOOTBALL" in gold painted lettering.
std::shared_ptr<const engine::Sprite> logoSprite();

// A ring whose arc fades from solid to clear round the circle, white, to be
// tinted: turned, it reads as a spinner.
engine::ImageData spinnerRingImage(int size = 128);
std::shared_ptr<const engine::Sprite> spinnerRingSprite();

// White at the top fading to clear at its bottom: laid over the top
// kShineShare of a card's picture it gives the glossy look of a mobile
// game's tiles (the rest of the picture is left undrawn over).
inline constexpr float kShineShare = 36.0f / 64.0f;
std::shared_ptr<const engine::Sprite> shineSprite();

// White symbols with a dark rim, like the match's icons; 128 px square.
enum class MenuIcon { Settings, MoreApps, Quit, Gift, Play, Shield, Close };
engine::ImageData menuIconImage(MenuIcon icon, int size = 128);
std::shared_ptr<const engine::Sprite> menuIcon(MenuIcon icon);

// A sprite of a picture drawn by code (mipmapped).
std::shared_ptr<const engine::Sprite> spriteOf(engine::ImageData image, const char* name);
// The same, drawn the first time a frame shows it (or a preload asks): a
// headless run never draws it. `draw` must make a w x h picture.
std::shared_ptr<const engine::Sprite> drawnSprite(int w, int h, std::function<engine::ImageData()> draw,
                                                  const char* name,
                                                  engine::TextureFilter filter = engine::TextureFilter::Mipmapped);

}  // namespace content::menus
