/*
 * Builds a small canvas of three toggles and drives them with simulated taps and direct calls.
 * Each toggle's listener appends to one shared list, so the tests compare the whole sequence of
 * reports as well as the final states. The scene can be built with or without a group, which
 * separates single-toggle behaviour from the rule that links them.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace ui = engine::ui;

namespace {

// Three 100 x 50 toggles side by side, each with a checkmark.
struct ToggleScene {
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    std::vector<engine::Toggle*> toggles;
    std::vector<engine::GameObject*> objects;
    // Pairs of toggle index and new state, in the order the listeners ran.
    std::vector<std::pair<int, bool>> changes;

    engine::ToggleGroup* group = nullptr;

    explicit ToggleScene(bool grouped = false) {
        if (grouped) group = &ui::createRect(canvas, "group").add<engine::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // Positions come out at x -200, 0 and 200, so boxes 100 wide leave gaps of 100 between
            // them.
            auto& box = ui::createRect(canvas, "toggle", {.position = {float(i - 1) * 200, 0}, .size = {100, 50}});
            box.add<engine::Image>();
            auto& mark = ui::createRect(box, "checkmark", {.size = {30, 30}});
            auto& check = mark.add<engine::Image>();
            // The mark lies over its box, so it must not be a raycast target of its own.
            check.raycastTarget = false;
            auto& t = box.add<engine::Toggle>();
            t.graphic = check;
            t.group = group;
            // The listener captures this, so the scene must stay at one address while its toggles
            // live.
            t.onValueChanged.addListener([this, i](bool on) { changes.emplace_back(i, on); });
            toggles.push_back(&t);
            objects.push_back(&box);
        }
        game.frame();
    }
    bool checkmarkShown(int i) const { return toggles[std::size_t(i)]->graphic->enabled; }
};

TEST(Toggle, AClickFlipsItShowsTheCheckmarkAndReports) {
    ToggleScene s;
    EXPECT_FALSE(s.checkmarkShown(0));  // off at the start: the mark is hidden from the first frame
    test::tapObject(s.game, *s.objects[0]);
    EXPECT_TRUE(s.toggles[0]->isOn());
    EXPECT_TRUE(s.checkmarkShown(0));
    test::tapObject(s.game, *s.objects[0]);
    EXPECT_FALSE(s.toggles[0]->isOn());
    EXPECT_FALSE(s.checkmarkShown(0));
    s.toggles[1]->setIsOnWithoutNotify(true);  // a settings panel showing the saved value
    EXPECT_TRUE(s.checkmarkShown(1));
    s.toggles[2]->interactable = false;
    test::tapObject(s.game, *s.objects[2]);
    EXPECT_FALSE(s.toggles[2]->isOn());
    // The silent set on toggle 1 and the tap on the non-interactable toggle 2 must leave no entry.
    const std::vector<std::pair<int, bool>> want{{0, true}, {0, false}};
    EXPECT_EQ(s.changes, want);
}

TEST(ToggleGroup, OneOnAtATimeAndTheChosenOneStaysOnUnlessSwitchOffIsAllowed) {
    for (bool allowOff : {false, true}) {
        ToggleScene s(true);
        s.group->allowSwitchOff = allowOff;
        test::tapObject(s.game, *s.objects[0]);
        test::tapObject(s.game, *s.objects[2]);
        EXPECT_FALSE(s.toggles[0]->isOn());
        EXPECT_FALSE(s.checkmarkShown(0));
        EXPECT_EQ(s.group->activeToggle(), s.toggles[2]);
        test::tapObject(s.game, *s.objects[2]);  // the chosen one again
        EXPECT_EQ(s.toggles[2]->isOn(), !allowOff) << allowOff;
        // Toggle 0 reports off before toggle 2 reports on.
        const std::vector<std::pair<int, bool>> common{{0, true}, {0, false}, {2, true}};
        std::vector<std::pair<int, bool>> want = common;
        if (allowOff) want.emplace_back(2, false);
        EXPECT_EQ(s.changes, want) << allowOff;
        s.toggles[1]->setIsOn(true);  // set from code: the group still keeps one on
        EXPECT_EQ(s.group->activeToggle(), s.toggles[1]);
        // This clears the group even when allowSwitchOff is false.
        s.group->setAllTogglesOff();
        EXPECT_FALSE(s.group->anyTogglesOn());
    }
}

}  // namespace
