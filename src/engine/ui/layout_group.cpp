/*
 * Sizes and positions the children of layout groups from the top of the hierarchy down. A late
 * update starts at the outermost active group, whose rebuild visits the subtree and calls
 * layoutNow() on each enabled group. That applies a content size fitter first, then passes the
 * area inside the padding to the group's place(), which writes child rectangles through
 * setChildRect(). Row and column groups share one implementation that works on a main and a cross
 * axis.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// A group runs before its descendants because they read the size it gives them. An inactive object
// ends the descent, while a disabled group is only passed over and its children are still visited.
void rebuildFrom(GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled()) g->layoutNow();
    for (Transform* child : obj.transform().children()) rebuildFrom(child->gameObject());
}

bool hasActiveGroupAbove(const GameObject& obj) {
    // Searches all ancestors, so objects without a group in between do not make a nested group
    // outermost.
    for (Transform* t = obj.transform().parent(); t; t = t->parent())
        if (auto* g = t->gameObject().get<LayoutGroup>(); g && g->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

void LayoutGroup::rebuild(GameObject& root) { rebuildFrom(root); }

void LayoutGroup::lateUpdate() {
    // The outermost group lays out its whole subtree, so a nested group is
    // placed by its parent before it places its own children.
    if (!hasActiveGroupAbove(gameObject())) rebuild(gameObject());
}

void LayoutGroup::layoutNow() {
    RectTransform* rt = hasOwner() ? gameObject().get<RectTransform>() : nullptr;
    if (!rt) return;
    if (const auto* fit = gameObject().get<ContentSizeFitter>()) {
        const bool fx = fit->horizontalFit == ContentSizeFitter::FitMode::PreferredSize;
        const bool fy = fit->verticalFit == ContentSizeFitter::FitMode::PreferredSize;
        if (fx || fy) {
            // Both sizes are read before the change; an axis that is not fitted keeps its present
            // size.
            const Vec2 now = rt->size(), want = preferredSize();
            rt->setSize({fx ? want.x : now.x, fy ? want.y : now.y});
        }
    }
    // Read again, because the fitter may just have resized the rectangle.
    const Vec2 size = rt->size();
    const Vec2 inner{std::max(0.0f, size.x - padding.horizontal()), std::max(0.0f, size.y - padding.vertical())};
    place({padding.left, padding.top}, inner);
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        // Tests the child's own flag, not that of its parents, so a group can be measured while
        // something above it is inactive.
        if (!g.activeSelf()) continue;
        if (const auto* e = g.get<LayoutElement>(); e && e->ignoreLayout) continue;
        if (auto* rt = g.get<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// With both anchors on the parent's top-left corner, sizeDelta is the full size and the position
// is that of the pivot: topLeft (10, 20), size (100, 50) and a central pivot give (60, 45). This
// overwrites whatever anchors the child had.
void LayoutGroup::setChildRect(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 0};
    child.sizeDelta = size;
    child.anchoredPosition = topLeft + child.pivot * size;
}

Vec2 LayoutGroup::alignmentFactor() const {
    const int a = int(childAlignment);  // UpperLeft .. LowerRight, row by row
    // Depends on the order of the enum's values: 5 gives column 2 and row 1, so (1, 0.5), the
    // right edge at middle height.
    return {float(a % 3) * 0.5f, float(a / 3) * 0.5f};
}

HorizontalOrVerticalLayoutGroup::Wish HorizontalOrVerticalLayoutGroup::wish(const RectTransform& child,
                                                                            int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const auto* e = child.gameObject().get<LayoutElement>();
    Wish w;
    // A child the group does not control keeps its current size and takes no share of the leftover
    // space.
    if (!control) {
        w.preferred = child.size()[axis];
        return w;
    }
    const float pref = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1;
    const float flex = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
    w.preferred = std::max(0.0f, pref);
    // An explicit weight wins over force expand, even 0; only a negative one falls back to it. A
    // controlled child with neither a preferred size nor a weight ends up with size 0.
    w.flexible = flex >= 0 ? flex : (expand ? 1.0f : 0.0f);
    return w;
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
    const std::vector<RectTransform*> kids = layoutChildren();
    // Index a is the main axis, where sizes add up, and c the cross axis, where the largest child
    // counts.
    const int a = axis_, c = 1 - axis_;
    Vec2 out{padding.horizontal(), padding.vertical()};
    float cross = 0;
    for (const RectTransform* k : kids) {
        out[a] += wish(*k, a).preferred;
        cross = std::max(cross, wish(*k, c).preferred);
    }
    // The check matters for an empty group, where the unsigned size() - 1 would wrap to a huge
    // number.
    if (kids.size() > 1) out[a] += spacing * float(kids.size() - 1);
    out[c] += cross;
    return out;
}

void HorizontalOrVerticalLayoutGroup::place(Vec2 origin, Vec2 inner) {
    std::vector<RectTransform*> kids = layoutChildren();
    if (kids.empty()) return;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const int a = axis_, c = 1 - axis_;
    const bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    const bool controlCross = c == 0 ? childControlWidth : childControlHeight;

    std::vector<Vec2> sizes(kids.size());
    std::vector<float> flexible(kids.size());
    float total = spacing * float(kids.size() - 1), flexTotal = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const Wish m = wish(*kids[i], a), x = wish(*kids[i], c);
        sizes[i][a] = m.preferred;
        // Across the main axis children do not compete, so any positive weight means the full
        // inner size.
        sizes[i][c] = controlCross && x.flexible > 0 ? inner[c] : x.preferred;
        flexible[i] = m.flexible;
        total += m.preferred;
        flexTotal += m.flexible;
    }
    float leftover = inner[a] - total;
    if (controlMain && leftover > 0 && flexTotal > 0) {
        // With 200 left over, weights 1 and 3 add 50 and 150 to the preferred sizes.
        for (std::size_t i = 0; i < kids.size(); ++i) sizes[i][a] += leftover * flexible[i] / flexTotal;
        leftover = 0;
    }
    const Vec2 align = alignmentFactor();
    // Only space that was not handed out shifts the start. When the children are too long leftover
    // is negative: they are not shrunk, and centred ones stick out equally at both ends.
    float along = origin[a] + leftover * align[a];
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vec2 topLeft;
        topLeft[a] = along;
        topLeft[c] = origin[c] + (inner[c] - sizes[i][c]) * align[c];
        setChildRect(*kids[i], topLeft, sizes[i]);
        along += sizes[i][a] + spacing;
    }
}

}  // namespace engine
