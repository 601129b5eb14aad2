// The command line as the README and the checks type it.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    std::optional<int> stop;
    app::RunOptions options;
};

Parsed parse(std::vector<std::string> args) {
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
