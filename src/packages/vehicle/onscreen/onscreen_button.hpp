#pragma once
// A hold-down control of the on-screen car controls (gas, brake, left, right,
// boost, jump). While a finger that pressed it stays on it, the virtual
// button `button` is held (Input::setVirtualButton), which PlayerCarInput
// reads like a key. Every finger counts on its own: two controls can be held
// at once, and lifting one finger does not release another finger's hold. A
// finger that slides off lets go; sliding back on holds again.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {
class Transform;
}

namespace vehicle {

class OnscreenButton : public engine::Script,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    std::string button;  // the virtual button's name, e.g. kGasButton

    // Press feedback: the face takes heldColor and the icon shrinks while held.
    engine::Ref<engine::Graphic> face;
    engine::Ref<engine::Transform> icon;
    engine::Color normalColor = engine::Color(0.08f, 0.1f, 0.14f, 0.45f);
    engine::Color heldColor = engine::Color(0.35f, 0.55f, 0.85f, 0.7f);
    float heldIconScale = 0.88f;

    bool held() const { return !fingers_.empty(); }
    int fingersHolding() const { return int(fingers_.size()); }

    void onPointerDown(engine::PointerEventData& e) override { hold(e.pointerId); }
    void onPointerUp(engine::PointerEventData& e) override { letGo(e.pointerId); }
    void onPointerEnter(engine::PointerEventData& e) override { hold(e.pointerId); }
    void onPointerExit(engine::PointerEventData& e) override { letGo(e.pointerId); }

protected:
    void start() override { show(); }
    // A hidden or removed control must not leave the car driving.
    void onDisable() override { releaseAll(); }
    void onDestroy() override { releaseAll(); }

private:
    void hold(int pointer);
    void letGo(int pointer);
    void releaseAll();
    void changed(bool wasHeld);
    void show();

    std::vector<int> fingers_;  // pointer ids holding it
};

}  // namespace vehicle
