#pragma once
// Layout groups place the RectTransforms of their object's active children:
// a row (HorizontalLayoutGroup), a column (VerticalLayoutGroup) or a grid
// (GridLayoutGroup, grid_layout_group.hpp). Each child is moved to the
// parent's top-left anchor with its own pivot kept, so a press-scale on a
// card still grows from its centre.
//
// Layout runs every frame in lateUpdate (after the game's scripts, before
// drawing; also headless, so taps land where the cards are drawn), from the
// outermost group down through nested ones. A builder or script that needs
// positions at once calls LayoutGroup::rebuild(root).
//
// Sizes are in canvas units and ignore the children's local scale.
#include "engine/core/math.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class GameObject;
class RectTransform;

// Insets in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Script {
public:
    static constexpr int executionOrder = 1000;  // after the scripts that add or show children

    RectOffset padding;
    // Where the children's block sits when it is smaller than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places this group's children now (not the nested groups').
    void layoutNow();
    // The size the group would like: padding, children and spacing.
    virtual Vec2 preferredSize() const = 0;
    // Lays out every active group in root's subtree (root included), outer first.
    static void rebuild(GameObject& root);

    void lateUpdate() override;

protected:
    // Places the children in a rect of inner size `inner` whose top-left corner
    // is `origin` in the parent's top-left-anchored space.
    virtual void place(Vec2 origin, Vec2 inner) = 0;
    // The active children that take part, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    // Sets a child's rectangle: top-left corner and size, in the parent's top-left space.
    static void setChildRect(RectTransform& child, Vec2 topLeft, Vec2 size);
    // 0, 0.5 or 1 along x (left, centre, right) and y (upper, middle, lower).
    Vec2 alignmentFactor() const;
};

// A row (axis 0) or a column (axis 1) with spacing between the children.
// An axis the group controls sizes the children: each gets its preferred size
// (LayoutElement, else 0) plus its share of the space left over (flexible
// weight, else 1 with childForceExpand); on the cross axis a flexible child
// fills the group. An axis it does not control keeps the children's own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;  // last child first

    Vec2 preferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    void place(Vec2 origin, Vec2 inner) override;

private:
    struct Wish {
        float preferred = 0, flexible = 0;
    };
    Wish wish(const RectTransform& child, int axis) const;
    int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace engine
