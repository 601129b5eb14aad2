#pragma once
// A value between minValue and maxValue shown by a fill bar and a handle,
// set by pressing or dragging along the slider.
#include "engine/ui/action_list.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Its anchors follow the value: stretched from the start edge to the value.
    Ref<RectTransform> fillRect;
    // Its anchors sit at the value along the slider.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Runs with the new value whenever it changes (not for setValueWithoutNotify).
    ActionList<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers).
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }
    // Moves the fill and the handle to the value (done on every change).
    void updateVisuals();

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    // Keyboard/controller: along its axis a direction steps the value by a
    // tenth of the range (1 with whole numbers) and keeps the focus.
    bool onMove(MoveDirection d) override;
    void onRegistered() override { updateVisuals(); }

private:
    bool set(float v, bool notify);
    void valueFromPointer(const PointerEventData& e);
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::BottomToTop; }
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }

    float value_ = 0;
};

}  // namespace engine
