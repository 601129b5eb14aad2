// The GOAL banner: any of its goals counting a goal shows it with the
// cheer and names the side; that goal's kick-off reset takes it away, and so
// does the end of the match (a deciding goal has no kick-off).
#include <gtest/gtest.h>

#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/goal_banner.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;

class Banner : public ::testing::Test {
protected:
    Banner() {
        engine::Scene& s = game.scene();
        gpm = &s.create("Managers", {.active = false}).add<match::GamePlayManager>();
        // Goals inactive too: they are raised by hand here, not by a ball.
        GameObject& goals = s.create("Goals", {.active = false});
        attacked = &goals.add<match::DestinationPoint>();
        own = &goals.add<match::DestinationPoint>();
        GameObject& holder = s.create("Banner holder");
        banner = &holder.add<match::GoalBanner>();
        banner->gpm = *gpm;
        banner->goals = {*attacked, *own};
        GameObject& shown = s.create("Banner");
        banner->banner = shown;
        banner->caption = s.create("Caption").add<engine::Text>();
        cheer = &holder.add<engine::AudioSource>(engine::AudioClips::buttonClick());
        banner->cheer = *cheer;
        game.frame();
    }

    test::Game game;
    match::GamePlayManager* gpm = nullptr;
    match::DestinationPoint* attacked = nullptr;
    match::DestinationPoint* own = nullptr;
    match::GoalBanner* banner = nullptr;
    engine::AudioSource* cheer = nullptr;
};

TEST_F(Banner, ShowsOnEitherGoalWithTheScorerAndTheCheerAndGoesAtTheKickOff) {
    EXPECT_FALSE(banner->showing()) << "hidden until a goal";
    struct Case {
        match::DestinationPoint* goal;
        bool forPlayer;
        const char* caption;
    };
    for (const Case& c : {Case{attacked, true, "YOU SCORED!"}, Case{own, false, "THEY SCORED"}}) {
        SCOPED_TRACE(c.caption);
        c.goal->scored().raise(c.forPlayer);
        game.frame();
        EXPECT_TRUE(banner->showing());
        EXPECT_EQ(banner->caption->text, c.caption);
        EXPECT_TRUE(cheer->isPlaying());
        game.advance(2);
        EXPECT_TRUE(banner->showing()) << "up while the goal camera shows";
        c.goal->kickedOff().raise();
        EXPECT_FALSE(banner->showing());
        cheer->stop();
    }
}

TEST_F(Banner, ADecidingGoalsBannerGoesWhenTheResultShows) {
    attacked->scored().raise(true);
    game.frame();
    ASSERT_TRUE(banner->showing());
    gpm->completeCheck = true;  // the win is on screen
    game.frame();
    EXPECT_FALSE(banner->showing());
}

}  // namespace
