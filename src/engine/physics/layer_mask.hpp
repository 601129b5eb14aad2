#pragma once
// Layer names and bit masks. Layers 0..31; a mask has bit (1 << layer) set
// for each layer it includes. Built in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI". The game names its own layers
// (8..31 by custom) with setLayerName. Names belong to the running
// Application, so each test starts from the built-in ones.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kEverything = 0xffffffffu;

    static int nameToLayer(std::string_view name);        // -1 when no layer has that name
    static std::string layerToName(int layer);            // "" for an unnamed or invalid layer
    static std::uint32_t getMask(std::initializer_list<std::string_view> names);  // unknown names add nothing
    // Names layer (0..31); an empty name clears it. Returns false for a bad index.
    static bool setLayerName(int layer, std::string name);
    static constexpr std::uint32_t bit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
};

}  // namespace engine
