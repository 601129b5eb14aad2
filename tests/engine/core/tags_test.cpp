/*
 * Checks which tags an object may carry and what happens when one is not defined. Tags come from a
 * built-in set and from those added at run time, and both creating an object and retagging it go
 * through the same check. A refused tag leaves the old one in place and is logged as an error, and
 * in a strict game it also fails the test unless announced beforehand. Added tags last as long as
 * the application they were added to.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/tags.hpp"
#include "support/test_game.hpp"

namespace {

TEST(Tags, BuiltInTagsAreKnownInEveryApplication) {
    test::Game game;
    for (std::string_view tag : engine::Tags::kBuiltIn) {
        auto& obj = game.scene().create("o", {.tag = std::string(tag)});
        EXPECT_EQ(obj.tag(), tag);
    }
}

TEST(Tags, UnknownTagIsRefusedWithAnErrorAndTheObjectKeepsItsTag) {
    test::Game game;
    // Has to come before the bad tags, since a strict game fails the test on an unannounced one.
    game.expectUnknownTags();
    auto& car = game.scene().create("car", {.tag = "MainCamera"});
    car.setTag("Plyer");
    EXPECT_EQ(car.tag(), "MainCamera");
    // The object is still made; it just starts with the default tag instead of the refused one.
    auto& ball = game.scene().create("ball", {.tag = "Ball"});
    EXPECT_EQ(ball.tag(), "Untagged");
    // One refusal from setTag and one from create.
    EXPECT_EQ(engine::Faults::count(engine::Fault::UnknownTag), 2u);
    ASSERT_FALSE(engine::Debug::captured().empty());
    EXPECT_EQ(engine::Debug::captured().back().level, engine::LogLevel::Error);
    EXPECT_TRUE(game.logged("tag \"Plyer\" is not defined; \"car\" keeps \"MainCamera\""));
    EXPECT_TRUE(game.logged("tag \"Ball\" is not defined; \"ball\" keeps \"Untagged\""));
}

TEST(Tags, StrictTestFailsOnAnUnknownTag) {
    test::Game game;
    EXPECT_NONFATAL_FAILURE(game.scene().create("pole", {.tag = "Pole"}), "tag \"Pole\" is not defined");
}

TEST(Tags, AddedTagsBelongToTheirApplication) {
    {
        test::Game game;
        // "Player" is given twice in a single call, so three names add two tags.
        engine::Tags::add({"Player", "Enemy", "Player"});
        EXPECT_EQ(engine::Tags::all().size(), engine::Tags::kBuiltIn.size() + 2) << "a known tag is not added twice";
        auto& car = game.scene().create("car");
        car.setTag("Enemy");
        EXPECT_TRUE(car.compareTag("Enemy"));
    }
    // The first game ended with the block above, so this one starts with none of its tags.
    test::Game next;
    EXPECT_FALSE(engine::Tags::known("Enemy")) << "a fresh application starts from the built-in tags";
}

}  // namespace
