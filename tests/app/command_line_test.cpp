// The command line as the README and the checks type it.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One parse result. An empty stop means the program would run on with options; a value is the exit
// code it would end with.
struct Parsed {
    std::optional<int> stop;
    app::RunOptions options;
};

// Takes args by value because it changes them. The pointers in argv point into those strings, so
// the insert must come first: it can move the strings and leave earlier pointers dangling.
Parsed parse(std::vector<std::string> args) {
    // Fills argv[0], where a real command line has the program name.
    args.insert(args.begin(), "carfootball");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.stop = app::parseCommandLine(int(argv.size()), argv.data(), p.options);
    return p;
}

TEST(CommandLine, SandboxFormatIsOptionalAndChecked) {
    struct Case {
        std::vector<std::string> args;
        std::string sandbox;  // empty: no sandbox
    };
    // The format is taken only from a word that isn't itself an option: "--sandbox --autopilot"
    // gives 2v2, as does "--sandbox" at the end.
    const Case cases[] = {
        {{"--sandbox"}, "2v2"},
        {{"--sandbox", "3v3"}, "3v3"},
        {{"--sandbox=1v1"}, "1v1"},
        {{"--headless", "--frames", "5", "--sandbox"}, "2v2"},
        {{"--sandbox", "--autopilot"}, "2v2"},
        {{"--headless"}, ""},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.stop) << c.args.front();
        EXPECT_EQ(p.options.sandbox, c.sandbox) << c.args.front();
    }
    testing::internal::CaptureStderr();
    // An empty stop counts as 0 here, so running on fails the check just as exit code 0 would.
    EXPECT_NE(parse({"--sandbox", "4v4"}).stop.value_or(0), 0);
    testing::internal::GetCapturedStderr();
}

// The check of the window: a sandbox screenshot after a number of frames.
TEST(CommandLine, SandboxScreenshotRunKeepsEveryOption) {
    const Parsed p = parse({"--sandbox", "--screenshot", "shot.png", "--frames", "120"});
    ASSERT_FALSE(p.stop);
    EXPECT_EQ(p.options.sandbox, "2v2");
    EXPECT_EQ(p.options.screenshot, "shot.png");
    EXPECT_EQ(p.options.frames, 120);
}

}  // namespace

namespace {

// A match straight from the command line; a value out of range is a usage
// error (exit 2) before anything starts.
TEST(CommandLine, MatchOptionsAreCheckedBeforeAnythingStarts) {
    const Parsed ok = parse({"--mode", "3", "--level", "7", "--arena", "2", "--vehicle", "5", "--autopilot"});
    ASSERT_FALSE(ok.stop);
    EXPECT_TRUE(ok.options.match());
    EXPECT_EQ(ok.options.mode, 3);
    EXPECT_EQ(ok.options.level, 7);
    EXPECT_EQ(ok.options.arena, 2);
    EXPECT_EQ(ok.options.vehicle, 5);
    EXPECT_FALSE(parse({"--headless"}).options.match());
    // Mode and level are tried just past both ends, arena and vehicle past the upper end only, and
    // "x" is no number.
    const std::vector<std::string> bad[] = {
        {"--mode", "4"}, {"--mode", "0"}, {"--level", "11"}, {"--level", "0"},
        {"--arena", "4"}, {"--vehicle", "6"}, {"--level", "x"},
    };
    for (const auto& args : bad) {
        // Both streams are captured anew for each case and released below, since gtest allows one
        // capturer per stream at a time.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(parse(args).stop, 2) << args[0] << " " << args[1];
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace

namespace {

// --quality sets the graphics level; out of 0-5 it is a usage error.
TEST(CommandLine, QualityLevelIsOptionalAndChecked) {
    // Without the option quality stays empty, which keeps "not given" apart from level 0.
    EXPECT_FALSE(parse({"--headless"}).options.quality);
    for (int level : {0, 3, 5}) {
        const Parsed p = parse({"--quality", std::to_string(level), "--mode", "2"});
        ASSERT_FALSE(p.stop);
        EXPECT_EQ(p.options.quality, level);
    }
    for (const char* bad : {"6", "-1", "high"}) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(parse({"--quality", bad}).stop, 2) << bad;
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
