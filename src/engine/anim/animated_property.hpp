#pragma once
// What clips and tweens can animate: a few properties of an object's
// Transform, RectTransform and Graphic, and the value type they share.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Graphic;

enum class AnimatedProperty {
    LocalPosition,     // Transform, metres (canvas units on a UI object)
    LocalEulerAngles,  // Transform, degrees; interpolated as numbers, so 0 -> 360 is a full turn
    LocalScale,        // Transform; also a UI element's scale (RectTransform uses its x and y)
    AnchoredPosition,  // RectTransform, canvas units, y down
    SizeDelta,         // RectTransform, canvas units
    Alpha,             // Graphic colour's alpha, 0..1
    GroupAlpha,        // CanvasGroup alpha, 0..1: a whole panel
    LocalRotation,     // Transform, a quaternion (x, y, z, w); blended and renormalised, for bones
};

// Floats a property has: 3 for the Transform's (4 for its rotation), 2 for the
// RectTransform's, 1 for alpha.
int componentCount(AnimatedProperty property);
const char* toString(AnimatedProperty property);

// A value of up to four floats. One number given for a wider property stands
// for all its components (a uniform scale: AnimValue(1.08f)).
struct AnimValue {
    Vec4 v{0};
    int size = 1;

    AnimValue() = default;
    AnimValue(float x) : v(x, 0, 0, 0), size(1) {}
    AnimValue(Vec2 x) : v(x, 0, 0), size(2) {}
    AnimValue(Vec3 x) : v(x, 0), size(3) {}
    AnimValue(const Quat& q) : v(q.x, q.y, q.z, q.w), size(4) {}

    // This value with n components: a single number spread over all of them.
    // Throws std::invalid_argument for any other size mismatch.
    AnimValue sizedFor(int n) const;
    static AnimValue lerp(const AnimValue& a, const AnimValue& b, float t);  // t may leave 0..1 (overshoot)

    Vec2 xy() const { return {v.x, v.y}; }
    Vec3 xyz() const { return {v.x, v.y, v.z}; }
    Quat quat() const;  // normalised; the identity for a zero value
};

// One property of one object, found once; reads and writes check that its
// component still lives. A write that changes nothing leaves the component
// untouched (no Transform change stamp, so renderers and physics see no move).
class PropertyBinding {
public:
    PropertyBinding() = default;
    // Empty when the object lacks the property's component.
    static PropertyBinding bind(GameObject& object, AnimatedProperty property);

    bool alive() const { return target_.object() != nullptr; }
    AnimatedProperty property() const { return property_; }
    const Object* target() const { return target_.object(); }  // the component written
    AnimValue read() const;           // zero when dead
    void write(const AnimValue& value) const;  // sized as the property (see AnimValue)

private:
    AnimatedProperty property_ = AnimatedProperty::LocalPosition;
    RefBase target_;
};

}  // namespace engine
