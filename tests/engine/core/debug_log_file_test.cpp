// The log file on disk: bounded however much is logged, and one line per
// call whatever the text holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/debug.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

class DebugLogFile : public ::testing::Test {
protected:
    // The log settings belong to the whole process, not to this fixture, so TearDown has to put
    // them back or later tests would run with them.
    void SetUp() override { engine::Debug::setStderr(false); }
    void TearDown() override {
        engine::Debug::setLogFile("");
        engine::Debug::setStderr(true);
    }
    test::TempDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const std::string path = dir.file("carfootball.log");
};

TEST_F(DebugLogFile, StaysUnderTwiceItsLimitAndKeepsTheRecentPartAside) {
    constexpr std::size_t limit = 64 * 1024;
    // The temporary stream closes at the end of this statement, so all 196609 bytes are on disk
    // before the log opens the file.
    std::ofstream(path) << std::string(3 * limit, 'o') << "\n";  // grown by earlier runs
    engine::Debug::setLogFile(path, limit);
    EXPECT_EQ(fs::file_size(path + ".1"), 3 * limit + 1) << "the old file is kept aside once";
    EXPECT_EQ(fs::file_size(path), 0u);

    const std::string text(1000, 'x');
    // Over 300000 bytes against a limit of 65536, so the file must be put aside several times,
    // each time replacing the oversized one from above. The checks below allow two texts of slack,
    // 2000 bytes, for the line that crosses the limit.
    for (int i = 0; i < 300; ++i) engine::Debug::log("line " + std::to_string(i) + " " + text);
    EXPECT_LE(fs::file_size(path), limit + 2 * text.size());
    EXPECT_LE(fs::file_size(path + ".1"), limit + 2 * text.size());
    EXPECT_NE(readFile(path).find("line 299 "), std::string::npos) << "the newest lines are in the file";
}

TEST_F(DebugLogFile, ControlCharactersAreWrittenEscaped) {
    engine::Debug::setLogFile(path);
    // Empties the capture so that the last check can only match this call.
    engine::Debug::clearCapture();
    engine::Debug::logWarning("reply: a\r\n2030-01-01T00:00:00Z [error] forged\x1b[2J\tend\x7f");
    engine::Debug::setLogFile("");
    const std::string file = readFile(path);
    const std::string want = "reply: a\\r\\n2030-01-01T00:00:00Z [error] forged\\x1b[2J\\tend\\x7f";
    // The text holds a line feed of its own; written raw, it would make a second line that looks
    // like a genuine error entry.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1) << file;
    EXPECT_NE(file.find("[warning] " + want + "\n"), std::string::npos) << file;
    EXPECT_TRUE(engine::Debug::contains(want)) << "the capture holds what the file holds";
}

}  // namespace
