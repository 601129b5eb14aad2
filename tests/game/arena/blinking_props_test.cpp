// The blinking props' step rings: which objects are shown at each step and
// for how long, standing still at time scale 0, and arrays shorter than a
// step needs (the step changes nothing, one warning, the ring goes on).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/light.hpp"
#include "game/arena/back_lights_effect.hpp"
#include "game/arena/direction_arrow_anim.hpp"
#include "game/arena/siren_script.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;

// A prop on a fresh scene with n objects for its arrays.
struct Rig {
    test::Game game;
    std::vector<GameObject*> objects;

    // Every object gets a Light, so the same helper serves the props that hold lights and those
    // that hold objects. New objects start shown, which the tests for short arrays rely on.
    std::vector<GameObject*> make(const std::string& prefix, int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(&game.scene().create(prefix + std::to_string(i)));
            out.back()->add<engine::Light>(engine::LightType::Point);
            objects.push_back(out.back());
        }
        return out;
    }
    // "1" for every shown object of the list, "0" for a hidden one.
    static std::string pattern(const std::vector<GameObject*>& list) {
        std::string s;
        // Reads the object's own active flag, so a prop that only disabled the Light component
        // would show no change here.
        for (GameObject* g : list) s += g->activeSelf() ? '1' : '0';
        return s;
    }
    std::size_t warnings() const {
        std::size_t n = 0;
        // The comparison adds 0 or 1. Warnings from any source count, not just those of the prop.
        for (const auto& l : engine::Debug::captured()) n += l.level == engine::LogLevel::Warning;
        return n;
    }
};

struct RingCase {
    const char* what;
    float period;
    std::vector<std::string> steps;  // the pattern in the middle of each step, from the start
    // Builds the prop on the rig; returns the objects whose pattern is read.
    std::function<std::vector<GameObject*>(Rig&)> build;
};

// Adjacent literals join, so "11" "00" is the one pattern "1100", written apart to show the two
// groups. Each list ends with its first pattern again, to show that the ring closes.
std::vector<RingCase> rings() {
    return {
        {"BackLightsEffect", 0.5f, {"11" "00", "00" "11", "11" "00"},
         [](Rig& r) {
             auto first = r.make("F", 2), second = r.make("S", 2);
             // The frequency is left alone here, so this case also checks the default step of 0.5
             // s; the next case sets 0.25.
             auto& s = r.game.scene().create("Lights").add<arena::BackLightsEffect>();
             for (GameObject* g : first) s.firstLights.push_back(*g->get<engine::Light>());
             for (GameObject* g : second) s.secondLights.push_back(*g->get<engine::Light>());
             // Joined in this order so that the first group's digits come before the second's, as
             // in the expected patterns.
             first.insert(first.end(), second.begin(), second.end());
             return first;
         }},
        {"BackLightsEffect with a longer second group", 0.25f, {"1" "01", "0" "11", "1" "01"},
         [](Rig& r) {
             // One light against two: the joined patterns are "101", "011", "101", where the last
             // digit stays 1 because only the pair at index 0 is switched.
             auto first = r.make("F", 1), second = r.make("S", 2);
             auto& s = r.game.scene().create("Lights").add<arena::BackLightsEffect>();
             s.frequency = 0.25f;
             s.firstLights.push_back(*first[0]->get<engine::Light>());
             for (GameObject* g : second) s.secondLights.push_back(*g->get<engine::Light>());
             first.insert(first.end(), second.begin(), second.end());
             return first;  // the second group's extra light is never touched
         }},
        {"DirectionArrowAnim", 0.7f, {"100", "010", "001", "100"},
         [](Rig& r) {
             auto arrows = r.make("A", 4);
             auto& s = r.game.scene().create("Arrows").add<arena::DirectionArrowAnim>();
             for (GameObject* g : arrows) s.Arrows.push_back(*g);
             arrows.pop_back();  // only the first three take part
             return arrows;
         }},
        {"SirenScript", 0.1f, {"1000", "1100", "0010", "0011", "1000"},
         [](Rig& r) {
             // The ring has four steps, 0.4 s in all: lamp 0, lamps 0 and 1, lamp 2, lamps 2 and
             // 3.
             auto lamps = r.make("L", 4);
             auto& s = r.game.scene().create("Siren").add<arena::SirenScript>();
             for (GameObject* g : lamps) s.siren.push_back(*g);
             return lamps;
         }},
    };
}

TEST(BlinkingProps, EachStepShowsItsObjectsForOnePeriodAndTheRingStandsStillAtTimeScaleZero) {
    for (const RingCase& c : rings()) {
        Rig rig;
        const std::vector<GameObject*> watched = c.build(rig);
        // Slices of a tenth of the period keep time much finer than a step: 0.01 s for the siren's
        // 0.1 s.
        const float step = c.period / 10;
        // Half a period first puts each sample midway through a step, away from the switch itself:
        // 0.25, 0.75 and 1.25 s for a 0.5 s period.
        rig.game.advance(c.period / 2, step);
        for (const std::string& expected : c.steps) {
            EXPECT_EQ(Rig::pattern(watched), expected) << c.what << " at " << engine::Time::time();
            rig.game.advance(c.period, step);
        }
        // The loop advances once more after its last check, so this is the step after the last one
        // listed, for example "1100" for the siren.
        const std::string held = Rig::pattern(watched);
        engine::Time::setTimeScale(0);
        // Five periods are not a whole number of turns for rings of two, three or four steps, so a
        // ring that kept running would end on another pattern and be noticed.
        rig.game.advance(c.period * 5, step);
        EXPECT_EQ(Rig::pattern(watched), held) << c.what;
        // This also restores the clock for the next case, as the time scale is static and Rig's
        // own code does not reset it.
        engine::Time::setTimeScale(1);
        rig.game.advance(c.period, step);
        EXPECT_NE(Rig::pattern(watched), held) << c.what << " goes on";
        EXPECT_EQ(rig.warnings(), 0u) << c.what;
    }
}

TEST(BlinkingProps, ArraysTooShortForAStepChangeNothingAndWarnOnce) {
    struct Case {
        const char* what;
        std::function<std::vector<GameObject*>(Rig&)> build;
        // Asked separately because the pattern cannot tell a ring that runs without switching
        // anything from one that has stopped.
        std::function<bool(Rig&)> ringRuns;
    };
    const Case cases[] = {
        {"two arrows",
         [](Rig& r) {
             // A step sets three arrows. With two, even the ones that exist must stay as they are,
             // so a step that switched some and then gave up would fail here.
             auto arrows = r.make("A", 2);
             auto& s = r.game.scene().create("Arrows").add<arena::DirectionArrowAnim>();
             for (GameObject* g : arrows) s.Arrows.push_back(*g);
             return arrows;
         },
         [](Rig& r) { return r.game.scene().find("Arrows")->get<arena::DirectionArrowAnim>()->isInvoking(); }},
        {"three lamps",
         [](Rig& r) {
             auto lamps = r.make("L", 3);
             auto& s = r.game.scene().create("Siren").add<arena::SirenScript>();
             for (GameObject* g : lamps) s.siren.push_back(*g);
             return lamps;
         },
         [](Rig& r) { return r.game.scene().find("Siren")->get<arena::SirenScript>()->isInvoking(); }},
        {"a second group shorter than the first",
         [](Rig& r) {
             // The reverse of the longer second group above: here the second light at index 1 has
             // no partner, so the step may not switch the pair at index 0 either.
             auto first = r.make("F", 2), second = r.make("S", 1);
             auto& s = r.game.scene().create("Lights").add<arena::BackLightsEffect>();
             for (GameObject* g : first) s.firstLights.push_back(*g->get<engine::Light>());
             s.secondLights.push_back(*second[0]->get<engine::Light>());
             first.push_back(second[0]);
             return first;
         },
         [](Rig& r) { return r.game.scene().find("Lights")->get<arena::BackLightsEffect>()->isInvoking(); }},
    };
    for (const Case& c : cases) {
        Rig rig;
        const std::vector<GameObject*> watched = c.build(rig);
        // Long enough for many steps (over four of 0.7 s, six of 0.5 s, thirty of 0.1 s), so a
        // single warning shows that it is not repeated at each step.
        rig.game.advance(3);
        EXPECT_EQ(Rig::pattern(watched), std::string(watched.size(), '1')) << c.what << ": nothing switched";
        EXPECT_EQ(rig.warnings(), 1u) << c.what;
        EXPECT_TRUE(c.ringRuns(rig)) << c.what << ": the ring goes on";
    }
}

TEST(BlinkingProps, EmptyFirstLightsOnlyFlipTheStepsTouchingNoLight) {
    Rig rig;
    auto second = rig.make("S", 2);
    // One shown and one hidden light, so that both a wrong hide and a wrong show would alter the
    // "10" expected at the end.
    second[1]->setActive(false);
    auto& s = rig.game.scene().create("Lights").add<arena::BackLightsEffect>();
    for (GameObject* g : second) s.secondLights.push_back(*g->get<engine::Light>());
    rig.game.advance(0.25f);
    // The pending call tells which step comes next: at 0.25 s the first step has run and the
    // second waits, and at 0.75 s it is the other way round. With no first lights, this is the
    // only sign that the ring turns.
    EXPECT_TRUE(s.isInvoking(&arena::BackLightsEffect::showSecondLight));
    rig.game.advance(0.5f);
    EXPECT_TRUE(s.isInvoking(&arena::BackLightsEffect::showFirstLight));
    rig.game.advance(2);
    EXPECT_EQ(Rig::pattern(second), "10");
    // A second group longer than an empty first one is no shortage, so no warning is due.
    EXPECT_EQ(rig.warnings(), 0u);
}

}  // namespace
