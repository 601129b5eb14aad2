/*
 * Joins the numbers that curves and tweens produce to fields of live components. An AnimValue
 * holds up to four floats and its size; componentCount tells the size a property needs and
 * sizedFor brings a value to it. PropertyBinding::bind picks the component that owns the property,
 * and read and write later cast the stored reference by the same property. The switches in bind,
 * read and write must therefore agree on the component type, and a new property needs a case in
 * all of them and in componentCount and toString.
 */
#include "engine/anim/animated_property.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

int componentCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalEulerAngles:
        case AnimatedProperty::LocalScale: return 3;
        case AnimatedProperty::LocalRotation: return 4;
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta: return 2;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::GroupAlpha: return 1;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new enumerator lacks a case.
    return 1;
}

const char* toString(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition: return "localPosition";
        case AnimatedProperty::LocalEulerAngles: return "localEulerAngles";
        case AnimatedProperty::LocalScale: return "localScale";
        case AnimatedProperty::AnchoredPosition: return "anchoredPosition";
        case AnimatedProperty::SizeDelta: return "sizeDelta";
        case AnimatedProperty::Alpha: return "alpha";
        case AnimatedProperty::GroupAlpha: return "groupAlpha";
        case AnimatedProperty::LocalRotation: return "localRotation";
    }
    return "?";
}

// Only a size of 1 is spread: 1.08 for n = 3 becomes (1.08, 1.08, 1.08), while a size of 3 for n =
// 2 throws. Components past n stay 0.
AnimValue AnimValue::sizedFor(int n) const {
    if (size == n) return *this;
    if (size != 1)
        throw std::invalid_argument("an animated value of " + std::to_string(size) + " numbers for a property of " +
                                    std::to_string(n));
    AnimValue out;
    out.size = n;
    for (int i = 0; i < n; ++i) out.v[i] = v.x;
    return out;
}

Quat AnimValue::quat() const {
    const float len = glm::length(v);
    // Two opposite quaternions blended half way cancel to zero, which has no direction to
    // normalise, so the identity stands in and the division by zero is avoided.
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    // The constructor takes w first while v keeps x, y, z, w. Dividing by the length repairs a
    // blend: half way from the identity to a half turn about y is (0, 0.5, 0, 0.5) of length
    // 0.707, which becomes a quarter turn.
    return Quat(v.w / len, v.x / len, v.y / len, v.z / len);
}

// Blends all four floats without spreading a single number, so both values should already have the
// same size; AnimationClip::curve sees to that for its keys. With t = 1.1, going from 0 to 10
// gives 11.
AnimValue AnimValue::lerp(const AnimValue& a, const AnimValue& b, float t) {
    AnimValue out;
    out.size = std::max(a.size, b.size);
    out.v = a.v + (b.v - a.v) * t;
    return out;
}

PropertyBinding PropertyBinding::bind(GameObject& object, AnimatedProperty property) {
    PropertyBinding b;
    b.property_ = property;
    Object* target = nullptr;
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalEulerAngles:
        case AnimatedProperty::LocalScale:
        case AnimatedProperty::LocalRotation: target = &object.transform(); break;
        case AnimatedProperty::AnchoredPosition:
        case AnimatedProperty::SizeDelta: target = object.get<RectTransform>(); break;
        case AnimatedProperty::Alpha: target = object.get<Graphic>(); break;
        case AnimatedProperty::GroupAlpha: target = object.get<CanvasGroup>(); break;
    }
    // A null target leaves the binding dead: read then gives zero and write does nothing, so
    // callers need no separate check for a missing component.
    b.target_.rebind(target);
    return b;
}

AnimValue PropertyBinding::read() const {
    Object* o = target_.object();
    if (!o) return AnimValue{};
    // The casts depend on bind having stored the component that belongs to this same property_.
    // Each result turns into an AnimValue whose constructor sets the matching size.
    switch (property_) {
        case AnimatedProperty::LocalPosition: return static_cast<Transform*>(o)->localPosition();
        case AnimatedProperty::LocalEulerAngles: return static_cast<Transform*>(o)->localEulerAngles();
        case AnimatedProperty::LocalScale: return static_cast<Transform*>(o)->localScale();
        case AnimatedProperty::AnchoredPosition: return static_cast<RectTransform*>(o)->anchoredPosition;
        case AnimatedProperty::SizeDelta: return static_cast<RectTransform*>(o)->sizeDelta;
        case AnimatedProperty::Alpha: return static_cast<Graphic*>(o)->color.a;
        case AnimatedProperty::GroupAlpha: return static_cast<CanvasGroup*>(o)->alpha;
        case AnimatedProperty::LocalRotation: return static_cast<Transform*>(o)->localRotation();
    }
    return AnimValue{};
}

void PropertyBinding::write(const AnimValue& value) const {
    Object* o = target_.object();
    if (!o) return;
    // Sizing comes before the switch so that every case can take its components directly. A wrong
    // size throws here, but only while the target lives.
    const AnimValue s = value.sizedFor(componentCount(property_));
    switch (property_) {
        case AnimatedProperty::LocalPosition: {
            auto* t = static_cast<Transform*>(o);
            if (t->localPosition() != s.xyz()) t->setLocalPosition(s.xyz());
            break;
        }
        case AnimatedProperty::LocalEulerAngles: {
            auto* t = static_cast<Transform*>(o);
            const Quat q = fromEuler(s.xyz());
            // Compared as quaternions because many Euler triples describe one rotation, and the
            // Transform is set through its quaternion.
            if (t->localRotation() != q) t->setLocalRotation(q);
            break;
        }
        case AnimatedProperty::LocalScale: {
            auto* t = static_cast<Transform*>(o);
            if (t->localScale() != s.xyz()) t->setLocalScale(s.xyz());
            break;
        }
        case AnimatedProperty::AnchoredPosition: static_cast<RectTransform*>(o)->anchoredPosition = s.xy(); break;
        case AnimatedProperty::SizeDelta: static_cast<RectTransform*>(o)->sizeDelta = s.xy(); break;
        case AnimatedProperty::Alpha: static_cast<Graphic*>(o)->color.a = s.v.x; break;
        case AnimatedProperty::GroupAlpha: static_cast<CanvasGroup*>(o)->alpha = s.v.x; break;
        case AnimatedProperty::LocalRotation: {
            auto* t = static_cast<Transform*>(o);
            // Blended keys are no longer of unit length, so quat() normalises them before the
            // comparison and the write.
            const Quat q = s.quat();
            if (t->localRotation() != q) t->setLocalRotation(q);
            break;
        }
    }
}

}  // namespace engine
