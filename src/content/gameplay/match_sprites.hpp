#pragma once
// The match screen's own pictures, made once per process and shared (each
// drawn by code when it is first shown, so a headless match draws none):
// painted lettering for the big banners and the countdown, the icons the
// sandbox's set lacks (flip the car, replay, home, video), the side marker,
// and the minimap's pitch. Sprites never change once made.
#include <memory>
#include <string>

#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/sprite.hpp"

namespace content::gameplay {

// Bold italic capitals with a dark outline and a drop shadow, the face
// shaded from `top` to `bottom`; `capHeight` pixels tall (A-Z, 0-9, ! - . +).
engine::ImageData letteringImage(const std::string& text, float capHeight, engine::Color top, engine::Color bottom);
// The same as a sprite, drawn when first shown.
std::shared_ptr<const engine::Sprite> letteringSprite(const std::string& text, float capHeight, engine::Color top,
                                                      engine::Color bottom, const char* name);

// "GOAL!", gold.
std::shared_ptr<const engine::Sprite> goalLettering();
// "DEFENDED!", ice blue.
std::shared_ptr<const engine::Sprite> defendedLettering();
// The countdown's "3", "2", "1" (n = 3, 2, 1) and "GO!" (n = 0).
std::shared_ptr<const engine::Sprite> countdownLettering(int n);

enum class MatchIcon { FlipCar, Replay, Home, Video, Next, Jump };
// White symbols with a dark rim, like the sandbox's icons; 128 px square.
engine::ImageData matchIconImage(MatchIcon icon, int size = 128);
std::shared_ptr<const engine::Sprite> matchIcon(MatchIcon icon);

// A pin pointing down, white with a dark rim, to be tinted by side.
std::shared_ptr<const engine::Sprite> sideMarkerSprite();
// The pitch from above: the goal the player attacks on the right (orange
// net), the player's own on the left (blue net); the touch lines are the
// picture's top and bottom edges, the goal lines its left and right edges.
std::shared_ptr<const engine::Sprite> minimapPitchSprite();

}  // namespace content::gameplay
