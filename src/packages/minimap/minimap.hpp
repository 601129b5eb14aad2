#pragma once
// A map of an area seen from above in a corner of the screen, with a dot for
// every live MinimapMarker. The area's +z runs to the map's right and its +x
// down, so for a player attacking +z "forward" is "right" on the map.
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace minimap {

class MinimapMarker;

class Minimap : public engine::Script {
public:
    engine::Ref<engine::RectTransform> map;       // the area's picture; dots become its children
    std::shared_ptr<const engine::Sprite> markerSprite;  // the dots' shape (null: squares)
    engine::Vec3 areaCentre{0, 0, 0};
    float areaLength = 60;  // metres along z
    float areaWidth = 40;   // metres along x

    // Where a world point shows on a map of `mapSize` canvas units: from its
    // top-left corner, kept inside the map (a ball in a goal shows on its line).
    engine::Vec2 mapPoint(const engine::Vec3& world, engine::Vec2 mapSize) const;
    bool onArea(const engine::Vec3& world) const;

    // The dot drawn for a marker, or null when it has none (yet).
    engine::RectTransform* dotOf(const MinimapMarker& marker) const;

protected:
    void lateUpdate() override;

private:
    struct Dot {
        engine::Ref<MinimapMarker> marker;
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> face;  // the ring when it has one, else the dot
        engine::Ref<engine::Image> inner;
        bool seen = false;
    };
    Dot* find(const MinimapMarker* m);
    Dot& make(MinimapMarker& m);
    void dress(Dot& d, const MinimapMarker& m) const;

    std::vector<Dot> dots_;
};

}  // namespace minimap
