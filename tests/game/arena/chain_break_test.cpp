// The chained prop: the joint giving way raises the level-failed flag and
// logs the breaking force in the log's number form; the match goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/arena/chain_break.hpp"
#include "game/arena/number_text.hpp"
#include "game/state/game_constants.hpp"
#include "support/test_game.hpp"

namespace {

TEST(NumberText, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{90, "90"}, {0, "0"}, {0.5f, "0.5"}, {9.81f, "9.81"}, {-2.25f, "-2.25"}, {1e7f, "1E+07"}};
    for (const Case& c : cases) EXPECT_EQ(arena::numberText(c.value), c.text);
}

TEST(ChainBreak, ABreakingJointRaisesTheLevelFailedFlagAndLogsTheForceOnce) {
    GameConstants::resetToInitialValues();
    test::Game game;
    // A 1 kg sign hangs from the world by a chain that holds 5 N: its own weight breaks it.
    auto& sign = game.scene().create("Sign", {.position = {0, 10, 0}});
    sign.add<engine::BoxCollider>(engine::Vec3(1));
    sign.add<engine::RigidBody>();
    sign.add<engine::BallJoint>().setBreakForce(5);
    sign.add<arena::ChainBreak>();
    game.advance(1);

    EXPECT_TRUE(GameConstants::isLevelFail);
    int lines = 0;
    for (const std::string& line : game.infoLines()) {
        if (line.rfind("chain broke: ", 0) != 0) continue;
        ++lines;
        const std::string number = line.substr(13);
        EXPECT_NEAR(std::stof(number), 9.81f, 1.0f) << line;
        EXPECT_EQ(arena::numberText(std::stof(number)), number) << "the log's own number form";
    }
    EXPECT_EQ(lines, 1);
    GameConstants::resetToInitialValues();
}

}  // namespace
