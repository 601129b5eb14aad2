#pragma once
// The UI's pictures, drawn by code with smooth edges: RGBA with straight
// alpha, transparent round the symbol. Any size; 128 x 128 is the design size.
#include <array>

#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"

namespace art {

enum class Icon { Coin, Lock, Pause, Kick, Boost, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, SteeringWheel, Star };

inline constexpr std::array<Icon, 11> kAllIcons = {Icon::Coin,      Icon::Lock,       Icon::Pause,   Icon::Kick,
                                                   Icon::Boost,     Icon::ArrowLeft,  Icon::ArrowRight, Icon::ArrowUp,
                                                   Icon::ArrowDown, Icon::SteeringWheel, Icon::Star};

// A lower-case name ("coin", "arrow_left", ...), for file names and logs.
const char* iconName(Icon icon);

// A square picture of `size` pixels (at least 8).
engine::ImageData iconImage(Icon icon, int size = 128);

// A picture to be stretched by 9-slicing: the corners (`border` pixels on
// each side) stay as they are, the edges stretch one way, the middle both.
struct SlicedImage {
    engine::ImageData image;
    int border = 0;  // pixels, the same on all four sides
};

// A rounded button face in light greys, to be tinted by the UI: soft top
// light, a darker lip at the bottom and a thin outline. `size` pixels square
// (at least 16), corners of `cornerRadius` pixels.
SlicedImage buttonImage(int size = 64, float cornerRadius = 18);

}  // namespace art
