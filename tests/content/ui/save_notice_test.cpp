#include "content/ui/save_notice.hpp"

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"

namespace {

// The player hears once per run that progress cannot be saved, and the
// line gets out of the way by itself, also while the game is frozen.
TEST(SaveNotice, ShowsOnceThenFoldsAwayInRealTime) {
    content::ui::resetSaveNotice();
    test::Game game;
    engine::GameObject& canvas = engine::ui::createCanvas(game.scene(), "Canvas");
    EXPECT_EQ(content::ui::addSaveNotice(canvas, ""), nullptr);
    engine::GameObject* notice = content::ui::addSaveNotice(canvas, "Progress cannot be saved: the save file is locked.");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getInChildren<engine::Text>()->text, "Progress cannot be saved: the save file is locked.");
    EXPECT_EQ(content::ui::addSaveNotice(canvas, "again"), nullptr);
    engine::Time::setTimeScale(0);
    game.advance(content::ui::kSaveNoticeSeconds - 1);
    EXPECT_TRUE(notice->activeSelf());
    game.advance(2);
    EXPECT_FALSE(notice->activeSelf());
    content::ui::resetSaveNotice();
}

}  // namespace
