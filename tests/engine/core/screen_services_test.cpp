#include <gtest/gtest.h>

#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "support/test_game.hpp"

using engine::Debug;
using engine::Screen;
using engine::ScreenOrientation;

namespace {

std::size_t linesStartingWith(const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& l : Debug::captured()) n += l.text.rfind(prefix, 0) == 0;
    return n;
}

// On the desktop both are kept for reading back; each distinct value writes
// one log line the first time it is asked for, however often scenes ask again.
TEST(ScreenServices, OrientationAndSleepTimeOutAreKeptAndLoggedOncePerValue) {
    test::Game game;
    Debug::clearCapture();
    for (int round = 0; round < 3; ++round) {
        Screen::setOrientation(ScreenOrientation::LandscapeLeft);
        Screen::setSleepTimeout(Screen::kNeverSleep);
    }
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
    EXPECT_EQ(Debug::count("Screen orientation LandscapeLeft requested; a desktop window keeps its shape"), 1u);
    EXPECT_EQ(Debug::count("Screen sleep time-out never sleep requested; on the desktop only the screen saver follows it"),
              1u);

    Screen::setOrientation(ScreenOrientation::Portrait);
    Screen::setSleepTimeout(30);
    Screen::setOrientation(ScreenOrientation::LandscapeLeft);
    Screen::setSleepTimeout(Screen::kSystemSetting);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    EXPECT_EQ(linesStartingWith("Screen orientation "), 2u);
    EXPECT_TRUE(Debug::contains("Screen orientation Portrait requested; a desktop window keeps its shape"));
    EXPECT_EQ(linesStartingWith("Screen sleep time-out "), 3u);
    EXPECT_TRUE(Debug::contains("Screen sleep time-out 30 s requested; on the desktop only the screen saver follows it"));
}

// A new run (a new Application) logs its own first requests again.
TEST(ScreenServices, EachRunLogsItsOwnFirstRequests) {
    for (int run = 0; run < 2; ++run) {
        test::Game game;
        Debug::clearCapture();
        Screen::setOrientation(ScreenOrientation::LandscapeLeft);
        EXPECT_EQ(linesStartingWith("Screen orientation "), 1u) << "run " << run;
    }
}

}  // namespace
