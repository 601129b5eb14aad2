#pragma once
// A grid of equal cells (the level buttons, a day list): children take
// cellSize and fill rows first (startAxis Horizontal) or columns first.
// The column count fits the group's width unless fixed by a constraint.
#include "engine/ui/layout_group.hpp"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

    Vec2 preferredSize() const override;
    // Columns and rows for n children in a group of inner size `inner`.
    struct Shape {
        int columns = 0, rows = 0;
    };
    Shape shapeFor(int n, Vec2 inner) const;

protected:
    void place(Vec2 origin, Vec2 inner) override;

private:
    Vec2 innerSize() const;
};

}  // namespace engine
