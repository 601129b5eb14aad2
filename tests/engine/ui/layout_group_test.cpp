#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"

using engine::Vec2;
namespace ui = engine::ui;

namespace {

// A group object of the given size in the middle of a 1280x720 canvas; its
// top-left corner is at canvas (640 - w/2, 360 - h/2).
struct LayoutScene {
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::GameObject& group;
    std::vector<engine::GameObject*> kids;

    explicit LayoutScene(Vec2 size) : group(ui::createRect(canvas, "group", {.size = size})) {}

    engine::GameObject& child(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        auto& c = ui::createRect(group, "child " + std::to_string(kids.size()), {.pivot = pivot, .size = size});
        kids.push_back(&c);
        return c;
    }
    // A child's rectangle relative to the group's top-left corner.
    engine::UiRect placed(int i) const {
        const engine::UiRect g = group.get<engine::RectTransform>()->screenBounds();
        const engine::UiRect r = kids[std::size_t(i)]->get<engine::RectTransform>()->screenBounds();
        return {r.x - g.x, r.y - g.y, r.width, r.height};
    }
};

void expectRect(const engine::UiRect& got, const engine::UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(HorizontalLayoutGroup, PlacesActiveChildrenWithPaddingSpacingAndAlignment) {
    struct Case {
        const char* what;
        engine::TextAnchor align;
        bool reverse;
        engine::UiRect first, second;
    };
    // Group 500 x 100, padding 10 left / 20 top / 30 right / 10 bottom: inner 460 x 70.
    // Children 100 x 40 and 60 x 20, spacing 15: block 175 wide, 285 left over.
    const Case cases[] = {
        {"upper left", engine::TextAnchor::UpperLeft, false, {10, 20, 100, 40}, {125, 20, 60, 20}},
        {"middle centre", engine::TextAnchor::MiddleCenter, false, {152.5f, 35, 100, 40}, {267.5f, 45, 60, 20}},
        {"lower right", engine::TextAnchor::LowerRight, false, {295, 50, 100, 40}, {410, 70, 60, 20}},
        {"reversed", engine::TextAnchor::UpperLeft, true, {85, 20, 100, 40}, {10, 20, 60, 20}},
    };
    for (const Case& c : cases) {
        LayoutScene s({500, 100});
        auto& g = s.group.add<engine::HorizontalLayoutGroup>();
        g.padding = {10, 30, 20, 10};
        g.spacing = 15;
        g.childAlignment = c.align;
        g.reverseArrangement = c.reverse;
        s.child({100, 40}, {0, 0});
        s.child({60, 20}, {1, 1});  // the pivot does not change where it goes
        s.child({70, 70}).setActive(false);
        s.game.frame();
        expectRect(s.placed(0), c.first, c.what);
        expectRect(s.placed(1), c.second, c.what);
    }
}

TEST(VerticalLayoutGroup, ControlledSizesShareTheSpaceByFlexibleWeight) {
    // 200 x 400 column, spacing 10; heights controlled: preferred 50 + flexible 1,
    // preferred 100 + flexible 3, and one with no element that only expands.
    LayoutScene s({200, 400});
    auto& g = s.group.add<engine::VerticalLayoutGroup>();
    g.spacing = 10;
    g.childControlWidth = true;
    g.childControlHeight = true;
    g.childForceExpandWidth = true;
    g.childForceExpandHeight = false;
    auto& a = s.child({10, 10}).add<engine::LayoutElement>();
    a.preferredHeight = 50;
    a.flexibleHeight = 1;
    auto& b = s.child({10, 10}).add<engine::LayoutElement>();
    b.preferredHeight = 100;
    b.flexibleHeight = 3;
    b.flexibleWidth = 0;  // keeps its preferred width (0 unset -> 0)
    b.preferredWidth = 80;
    s.child({10, 10});   // no element, no force-expand: 0 tall
    s.game.frame();
    // Left over: 400 - (50 + 100 + 0) - 20 = 230, split 1 : 3.
    expectRect(s.placed(0), {0, 0, 200, 50 + 57.5f}, "first");
    expectRect(s.placed(1), {0, 117.5f, 80, 100 + 172.5f}, "second");
    EXPECT_NEAR(s.placed(2).y, 400, 0.01f);
    EXPECT_NEAR(s.placed(2).height, 0, 0.01f);
}

TEST(VerticalLayoutGroup, ContentSizeFitterGrowsWithTheListAndIgnoredChildrenStay) {
    LayoutScene s({300, 50});
    auto& g = s.group.add<engine::VerticalLayoutGroup>();
    g.padding = {0, 0, 5, 5};
    g.spacing = 4;
    s.group.add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i) s.child({300, 60});
    auto& badge = ui::createRect(s.group, "badge", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .size = {20, 20}});
    badge.add<engine::LayoutElement>().ignoreLayout = true;
    s.game.frame();
    EXPECT_NEAR(s.group.get<engine::RectTransform>()->size().y, 5 + 7 * 60 + 6 * 4 + 5, 0.01f);
    EXPECT_NEAR(s.group.get<engine::RectTransform>()->size().x, 300, 0.01f);
    expectRect(s.placed(6), {0, 5 + 6 * 64, 300, 60}, "last row");
    EXPECT_EQ(badge.get<engine::RectTransform>()->anchorMin, Vec2(1, 0));

    s.kids[3]->setActive(false);  // a hidden row closes up at the next frame
    s.game.frame();
    EXPECT_NEAR(s.group.get<engine::RectTransform>()->size().y, 5 + 6 * 60 + 5 * 4 + 5, 0.01f);
}

TEST(GridLayoutGroup, TenLevelsInRowsOfFiveCentred) {
    struct Case {
        const char* what;
        engine::GridLayoutGroup::Constraint constraint;
        engine::GridLayoutGroup::Axis start;
        int count;
        int columns, rows;
        engine::UiRect seventh;
    };
    using C = engine::GridLayoutGroup::Constraint;
    using A = engine::GridLayoutGroup::Axis;
    // Group 950 x 400, cells 150 x 120, spacing 20 x 30, centred.
    // Five columns fit (5*150 + 4*20 = 830, six need 1000): block 830 x 270 starts at (60, 65).
    const Case cases[] = {
        {"fits the width", C::Flexible, A::Horizontal, 10, 5, 2, {60 + 170, 65 + 150, 150, 120}},
        // block 490 x 570, overflowing the height evenly: starts at (230, -85)
        {"fixed three columns", C::FixedColumnCount, A::Horizontal, 10, 3, 4, {230, -85 + 300, 150, 120}},
        {"two rows, columns first", C::FixedRowCount, A::Vertical, 10, 5, 2, {60 + 3 * 170, 65, 150, 120}},
    };
    for (const Case& c : cases) {
        LayoutScene s({950, 400});
        auto& g = s.group.add<engine::GridLayoutGroup>();
        g.cellSize = {150, 120};
        g.spacing = {20, 30};
        g.childAlignment = engine::TextAnchor::MiddleCenter;
        g.constraint = c.constraint;
        g.startAxis = c.start;
        g.constraintCount = c.constraint == C::FixedColumnCount ? 3 : 2;
        for (int i = 0; i < c.count; ++i) s.child({10, 10});
        engine::LayoutGroup::rebuild(s.canvas);  // at once, without a frame
        const auto shape = g.shapeFor(c.count, {950, 400});
        EXPECT_EQ(shape.columns, c.columns) << c.what;
        EXPECT_EQ(shape.rows, c.rows) << c.what;
        expectRect(s.placed(6), c.seventh, c.what);
    }
}

TEST(LayoutGroup, NestedGroupsArePlacedOuterFirst) {
    // A row of two cards that each stack two labels; the cards' width comes
    // from the row, and the labels must follow it in the same frame.
    LayoutScene s({400, 100});
    auto& row = s.group.add<engine::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = true;
    row.childForceExpandWidth = row.childForceExpandHeight = true;
    engine::GameObject* label = nullptr;
    for (int i = 0; i < 2; ++i) {
        auto& card = s.child({10, 10});
        auto& col = card.add<engine::VerticalLayoutGroup>();
        col.childControlWidth = col.childControlHeight = true;
        col.childForceExpandWidth = col.childForceExpandHeight = true;
        ui::createRect(card, "top");
        label = &ui::createRect(card, "bottom");
    }
    s.game.frame();
    const engine::UiRect g = s.group.get<engine::RectTransform>()->screenBounds();
    const engine::UiRect r = label->get<engine::RectTransform>()->screenBounds();
    expectRect({r.x - g.x, r.y - g.y, r.width, r.height}, {200, 50, 200, 50}, "second card's lower label");
}

}  // namespace
