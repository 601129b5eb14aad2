#pragma once
// The colours of a procedural soldier: one uniform colour per part.
#include <array>

#include "engine/render/color.hpp"

namespace content::opponents {

struct SoldierLook {
    engine::Color uniform = engine::Color::hex(0x5b6b3a);   // jacket and sleeves
    engine::Color trousers = engine::Color::hex(0x4a5530);
    engine::Color vest = engine::Color::hex(0x3b4426);      // chest rig and backpack
    engine::Color helmet = engine::Color::hex(0x39421f);
    engine::Color skin = engine::Color::hex(0xc99a74);
    engine::Color boots = engine::Color::hex(0x2a221c);
    engine::Color gloves = engine::Color::hex(0x25221e);
    engine::Color rifle = engine::Color::hex(0x202224);

    friend bool operator==(const SoldierLook&, const SoldierLook&) = default;
};

// Three looks for squads: woodland green, desert sand, night blue-grey.
inline std::array<SoldierLook, 3> soldierLooks() {
    using engine::Color;
    SoldierLook desert;
    desert.uniform = Color::hex(0xb59b6a);
    desert.trousers = Color::hex(0x9c8458);
    desert.vest = Color::hex(0x7d6a45);
    desert.helmet = Color::hex(0x8f7b50);
    desert.skin = Color::hex(0x8d5f3f);
    SoldierLook night;
    night.uniform = Color::hex(0x3c4654);
    night.trousers = Color::hex(0x2e3642);
    night.vest = Color::hex(0x222831);
    night.helmet = Color::hex(0x1d232b);
    night.skin = Color::hex(0xe0b391);
    return {SoldierLook{}, desert, night};
}

}  // namespace content::opponents
