/*
 * Checks how float preferences are stored beside ints and texts, mostly by writing through one
 * PrefsStore, letting it go and reading the same file through a second one. The inner blocks
 * matter: they end the first store's life, so the later reads come from disk and not from memory.
 * A key has one type at a time, and a getter of another type gives its default instead of
 * converting. The last test takes the same path through PlayerPrefs and two games that share a
 * data folder.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/debug.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/storage/prefs_store.hpp"
#include "support/test_game.hpp"

namespace {

// Floats come back bit for bit after a save and a fresh open, next to int and text keys.
TEST(PrefsStoreFloat, ValuesSurviveASaveAndReopenExactly) {
    // Picked for values that a detour through text or rounding could alter: negative zero, the
    // largest finite float, subnormals and infinity. 16777217 is 2^24 + 1, which a float cannot
    // hold, so it is already 16777216 here.
    const float values[] = {0.0f, -0.0f, 0.15f, -273.15f, 1e-38f, 3.4028235e38f, 16777217.0f, 1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
    test::TempDir dir;
    const std::string path = dir.file("p.db");
    {
        engine::PrefsStore s(path);
        for (size_t i = 0; i < std::size(values); ++i) s.setFloat("f" + std::to_string(i), values[i]);
        s.setInt("currency", 500);
        s.setString("name", "球队");
        ASSERT_TRUE(s.save());
    }
    engine::PrefsStore s(path);
    for (size_t i = 0; i < std::size(values); ++i) {
        // The default 99 is not among the values, so a key that was lost cannot pass for one that
        // was read.
        const float got = s.getFloat("f" + std::to_string(i), 99.0f);
        // -0.0f == 0.0f is true, so the equality check alone would miss a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(values[i])) << i;
        EXPECT_EQ(got, values[i]) << i;
    }
    EXPECT_EQ(s.getInt("currency"), 500);
    EXPECT_EQ(s.getString("name"), "球队");
}

// Each key keeps its type: reading it as another type gives the default, and
// writing another type replaces it, on disk too.
TEST(PrefsStoreFloat, AGetterOfAnotherTypeReadsTheKeyAsAbsent) {
    test::TempDir dir;
    const std::string path = dir.file("p.db");
    {
        engine::PrefsStore s(path);
        s.setInt("level", 3);
        s.setFloat("volume", 0.5f);
        s.setString("text", "2.5");
        // The stored 3 is not converted to 3.0, and below the text "2.5" is not parsed as a
        // number.
        EXPECT_EQ(s.getFloat("level", -1.0f), -1.0f);
        EXPECT_EQ(s.getInt("volume", -1), -1);
        EXPECT_EQ(s.getFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(s.getFloat("missing", 0.75f), 0.75f);
        EXPECT_EQ(s.getFloat("missing"), 0.0f);
        s.setFloat("level", 3.5f);  // an int key rewritten as a float
        ASSERT_TRUE(s.save());
    }
    engine::PrefsStore s(path);
    EXPECT_EQ(s.getFloat("level"), 3.5f);
    // Shows that the float replaced the int on disk and that no old int 3 was left beside it.
    EXPECT_EQ(s.getInt("level", -1), -1);
    EXPECT_EQ(s.getInt("volume", -1), -1);
    EXPECT_EQ(s.getFloat("volume"), 0.5f);
}

// A file written before floats existed (ints and texts only, a value SQLite
// keeps as NULL) still opens with every value as it was.
TEST(PrefsStoreFloat, AFileFromBeforeFloatsReadsAsBefore) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The value column has no declared type, so SQLite keeps each value in the type it was
        // inserted with.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                               "INSERT INTO prefs VALUES ('currency', 1234), ('privacy', 1), ('name', 'abc'),"
                               " ('empty', NULL);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    engine::PrefsStore s(path);
    EXPECT_EQ(s.getInt("currency"), 1234);
    EXPECT_EQ(s.getInt("privacy"), 1);
    EXPECT_EQ(s.getString("name"), "abc");
    // The key exists with a NULL value, so it reads as an empty text and the default "x" is not
    // used.
    EXPECT_EQ(s.getString("empty", "x"), "");
    EXPECT_EQ(s.getFloat("currency", -1.0f), -1.0f);
}

TEST(PrefsStoreFloat, NaNIsRefusedAndTheKeyKeepsItsValue) {
    test::TempDir dir;
    const std::string path = dir.file("p.db");
    // Empties the captured log, so the message looked for below must come from this test.
    engine::Debug::clearCapture();
    {
        engine::PrefsStore s(path);
        s.setFloat("volume", 0.25f);
        s.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        // Refusing NaN for a key without a value must not create the key either.
        s.setFloat("fresh", std::nanf(""));
        EXPECT_EQ(s.getFloat("volume"), 0.25f);
        EXPECT_FALSE(s.hasKey("fresh"));
        ASSERT_TRUE(s.save());
    }
    EXPECT_TRUE(engine::Debug::containsSubstring("NaN"));
    engine::PrefsStore s(path);
    EXPECT_EQ(s.getFloat("volume"), 0.25f);
    EXPECT_FALSE(s.hasKey("fresh"));
}

TEST(PlayerPrefsFloat, FloatsPersistAcrossApplications) {
    test::TempDir dir;
    {
        test::Game game({.dataDir = dir.path()});
        EXPECT_EQ(engine::PlayerPrefs::getFloat("musicVolume", 0.15f), 0.15f);
        // Differs from the default 0.15 passed in both reads, so the second game can only get 0.6
        // from the file.
        engine::PlayerPrefs::setFloat("musicVolume", 0.6f);
    }
    test::Game again({.dataDir = dir.path()});
    EXPECT_EQ(engine::PlayerPrefs::getFloat("musicVolume", 0.15f), 0.6f);
}

}  // namespace
