#pragma once
// Where a UI element sits: a rectangle laid out inside its parent's
// rectangle, in canvas units (reference pixels of the canvas, see canvas.hpp).
//
// UI space is y down, like the screen: anchor (0, 0) is the parent's top-left
// corner and (1, 1) its bottom-right; pivot (0, 0) is this rectangle's
// top-left corner. The rectangle's size is (anchorMax - anchorMin) x parent
// size + sizeDelta; its pivot sits anchoredPosition away from the anchor
// point, which is the pivot's spot between the two anchors.
//
// Of the object's Transform only the local scale (x, y) and the local
// rotation about z (counter-clockwise on screen) count; its position is not
// used. The object that carries the root Canvas is the canvas's rectangle.
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/ui/affine2.hpp"

namespace engine {

class Camera;
class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // canvas units, y down
    Vec2 sizeDelta{100, 100};     // canvas units

    // Builder helpers; each returns *this.
    RectTransform& setAnchors(Vec2 min, Vec2 max);
    RectTransform& setAnchor(Vec2 point) { return setAnchors(point, point); }
    // Fills the parent, inset by left, top, right and bottom canvas units.
    RectTransform& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    RectTransform& setSize(Vec2 size);
    // Corner offsets from the anchors: offsetMin to the top-left corner, offsetMax to the bottom-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // Layout, computed on demand from the canvas down (nothing is cached).
    struct Frame {
        bool valid = false;        // false: not under a root Canvas
        Canvas* canvas = nullptr;  // the root canvas
        UiRect rect;               // own rectangle in own local space (origin at the pivot)
        Affine2 localToCanvas;     // own local space -> canvas space
    };
    Frame frame() const;
    UiRect rect() const { return frame().rect; }  // canvas units, relative to the pivot
    Vec2 size() const;
    Canvas* canvas() const { return frame().canvas; }
    // The RectTransform of the nearest ancestor that has one.
    RectTransform* parentRect() const;

    // Window pixels (origin top-left, y down). False when the element is not
    // on screen (no canvas, or a world canvas behind its camera).
    bool screenCorners(std::array<Vec2, 4>& topLeftTopRightBottomRightBottomLeft) const;
    bool screenCenter(Vec2& out) const;
    UiRect screenBounds() const;  // the corners' bounding box; empty when off screen
    // Screen point -> own local point (canvas units from the pivot, y down).
    // False when the canvas cannot map the point (see Canvas::screenToCanvas)
    // or the element is squashed to nothing.
    bool screenToLocal(Vec2 screenPoint, Vec2& local) const;
    bool localToScreen(Vec2 local, Vec2& screenPoint) const;
    bool containsScreenPoint(Vec2 screenPoint) const;
};

}  // namespace engine
