/*
 * Starts two games one after the other and checks that each accepts every game tag on an object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.hpp"
#include "engine/core/tags.hpp"
#include "game/state/game_tags.hpp"
#include "support/test_game.hpp"

namespace {

TEST(GameTags, EveryNewApplicationKnowsThemOnce) {
    for (int run = 0; run < 2; ++run) {
        test::Game game;
        for (std::string_view tag : GameTags::kAll) {
            auto& obj = game.scene().create("tagged", {.tag = std::string(tag)});
            EXPECT_EQ(obj.tag(), tag);
        }
        // Tags left over from the first run or registered twice would raise this total.
        EXPECT_EQ(engine::Tags::all().size(), engine::Tags::kBuiltIn.size() + GameTags::kAll.size());
    }
}

}  // namespace
