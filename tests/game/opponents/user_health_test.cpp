// The five health icons: which one each hit count hides, counts outside
// 1..5 hiding nothing, icons never coming back; the inert "Action" trigger.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.hpp"
#include "game/opponents/players_health.hpp"
#include "game/opponents/user_health.hpp"

namespace {

using combat_test::Combat;
using engine::GameObject;

struct Icons : Combat {
    Icons() {
        // The five fields are separate members, so their addresses are collected here to let one
        // loop wire icon i to field i.
        engine::Ref<GameObject>* fields[] = {&health.health1, &health.health2, &health.health3, &health.health4,
                                             &health.health5};
        for (int i = 0; i < 5; ++i) {
            icons[i] = &scene().create("Heart " + std::to_string(i + 1));
            *fields[i] = *icons[i];
        }
    }
    // One character per icon, the first icon leftmost and '0' for hidden, so "11110" means that
    // the fifth is gone.
    std::string shown() const {
        std::string s;
        for (GameObject* g : icons) s += g->activeSelf() ? '1' : '0';
        return s;
    }
    opponents::UserHealth& health = scene().create("Health").add<opponents::UserHealth>();
    GameObject* icons[5] = {};
};

TEST(UserHealth, EachHitCountHidesOneIconFromTheFifthDown) {
    struct Case {
        int hitCount;
        const char* shown;
    };
    // Counts 1 to 5 hide icon 6 - hitCount: 1 hides the fifth and 5 the first. The rows for 0, 6
    // and -1 cover the values just outside.
    const Case cases[] = {{0, "11111"}, {1, "11110"}, {2, "11101"}, {3, "11011"},
                          {4, "10111"}, {5, "01111"}, {6, "11111"}, {-1, "11111"}};
    for (const Case& c : cases) {
        // A fresh set for each count, because a hidden icon stays hidden and would spoil the next
        // row.
        Icons i;
        GameConstants::hitCount = c.hitCount;
        i.health.changeHealth();
        EXPECT_EQ(i.shown(), c.shown) << c.hitCount;
    }
}

TEST(UserHealth, HitsOneToFiveHideEveryIconAndNoneComesBack) {
    Icons i;
    // Each call hides one icon at most, so the count has to pass through every value to clear the
    // row; a jump straight to 5 would hide just the first.
    for (int hit = 1; hit <= 5; ++hit) {
        GameConstants::hitCount = hit;
        i.health.changeHealth();
    }
    EXPECT_EQ(i.shown(), "00000");
    GameConstants::hitCount = 0;
    i.health.changeHealth();
    EXPECT_EQ(i.shown(), "00000");
}

TEST(PlayersHealth, AnActionTriggerOnlyNotesWhetherThePlayerEntered) {
    for (const char* tag : {"Action", "Untagged"}) {
        Combat c;
        GameObject& zone = c.scene().create("Zone", {.tag = tag});
        zone.add<engine::BoxCollider>(engine::Vec3(4)).setIsTrigger(true);
        auto& s = zone.add<opponents::PlayersHealth>();
        c.game.frame();
        // The origin is the centre of the 4 m trigger, so the player is surely inside in both
        // cases and the tag alone decides.
        c.player.transform().setPosition({0, 0, 0});
        c.game.advance(0.1f);
        EXPECT_EQ(s.playerEntered(), std::string(tag) == "Action") << tag;
        // Entering must not count as a hit, even under the tag that is noticed.
        EXPECT_EQ(GameConstants::hitCount, 0) << tag;
    }
}

}  // namespace
