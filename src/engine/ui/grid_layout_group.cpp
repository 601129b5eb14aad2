/*
 * Arranges children in equal cells. shapeFor() turns a child count and the inner size into columns
 * and rows, and both preferredSize() and place() use it, so the measured block matches the one
 * laid out when they are given the same inner size.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// How many cells of `cell` with `gap` between them fit in `room` (at least 1).
int fit(float room, float cell, float gap) {
    if (cell + gap <= 0) return 1;
    return std::max(1, int(std::floor((room + gap + 0.001f) / (cell + gap))));
}

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

GridLayoutGroup::Shape GridLayoutGroup::shapeFor(int n, Vec2 inner) const {
    Shape s;
    if (n <= 0) return s;
    const int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: s.columns = k; break;
        case Constraint::FixedRowCount: s.rows = k; break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) s.columns = fit(inner.x, cellSize.x, spacing.x);
            else s.rows = fit(inner.y, cellSize.y, spacing.y);
            break;
    }
    // The switch set just one of the two, and at least to 1, so the other follows without dividing
    // by zero: 7 children in 3 columns need 3 rows.
    if (s.columns > 0) s.rows = ceilDiv(n, s.columns);
    else s.columns = ceilDiv(n, s.rows);
    // Fewer children than one line holds: the block is only as wide as they are.
    s.columns = std::min(s.columns, n);
    s.rows = std::min(s.rows, n);
    return s;
}

Vec2 GridLayoutGroup::innerSize() const {
    const RectTransform* rt = hasOwner() ? gameObject().get<RectTransform>() : nullptr;
    const Vec2 size = rt ? rt->size() : Vec2(0, 0);
    return {std::max(0.0f, size.x - padding.horizontal()), std::max(0.0f, size.y - padding.vertical())};
}

Vec2 GridLayoutGroup::preferredSize() const {
    // A flexible grid wraps at the group's current size, so its preferred height depends on the
    // width it has now.
    const Shape s = shapeFor(int(layoutChildren().size()), innerSize());
    Vec2 out{padding.horizontal(), padding.vertical()};
    if (s.columns > 0) out.x += float(s.columns) * cellSize.x + float(s.columns - 1) * spacing.x;
    if (s.rows > 0) out.y += float(s.rows) * cellSize.y + float(s.rows - 1) * spacing.y;
    return out;
}

void GridLayoutGroup::place(Vec2 origin, Vec2 inner) {
    const std::vector<RectTransform*> kids = layoutChildren();
    const Shape s = shapeFor(int(kids.size()), inner);
    if (s.columns == 0) return;
    const Vec2 block{float(s.columns) * cellSize.x + float(s.columns - 1) * spacing.x,
                     float(s.rows) * cellSize.y + float(s.rows - 1) * spacing.y};
    // Spare room is shared out by alignment: 100 units left over at factor 0.5 shift the block by
    // 50. A block larger than the group gives a negative shift.
    const Vec2 start = origin + (inner - block) * alignmentFactor();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const int n = int(i);
        const bool byColumn = startAxis == Axis::Vertical;
        // Filling by rows with 3 columns puts child 4 at column 1, row 1.
        const int col = byColumn ? n / s.rows : n % s.columns;
        const int row = byColumn ? n % s.rows : n / s.columns;
        setChildRect(*kids[i], start + Vec2(float(col), float(row)) * (cellSize + spacing), cellSize);
    }
}

}  // namespace engine
