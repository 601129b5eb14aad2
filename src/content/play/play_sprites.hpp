#pragma once
// The sandbox's UI pictures, made from the art icons once per process and
// shared (sprites never change once made).
#include <memory>

#include "content/art/icons.hpp"
#include "engine/ui/sprite.hpp"

namespace content::play {

std::shared_ptr<const engine::Sprite> iconSprite(art::Icon icon);
// A round face for touch buttons (white, to be tinted).
std::shared_ptr<const engine::Sprite> roundFaceSprite();
// A rounded panel that stretches by 9-slicing (Image::Type::Sliced).
std::shared_ptr<const engine::Sprite> panelSprite();

}  // namespace content::play
