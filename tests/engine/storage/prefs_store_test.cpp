/*
 * Checks when preferences reach the disk and what happens when the file is damaged, cannot be
 * created or its writer is killed. Values set go to memory first and reach the file on save(),
 * which PlayerPrefs also triggers on a scene change and when the application ends. A damaged file
 * is moved aside and replaced by an empty store, while an unusable path leaves a store that works
 * in memory only. Most tests close one store and open another on the same path to see what was
 * really written.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/debug.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/storage/prefs_store.hpp"
#include "support/test_game.hpp"

namespace {

TEST(PlayerPrefs, ValuesPersistAcrossApplicationsAndAbsentKeysGiveTheDefault) {
    test::TempDir dir;
    {
        test::Game game({.dataDir = dir.path()});
        EXPECT_FALSE(engine::PlayerPrefs::hasKey("currency"));
        EXPECT_EQ(engine::PlayerPrefs::getInt("currency", 500), 500);
        // Still 0 after the call above, so reading with a default of 500 does not store that
        // default.
        EXPECT_EQ(engine::PlayerPrefs::getInt("currency"), 0);
        engine::PlayerPrefs::setInt("currency", 1234);
        engine::PlayerPrefs::setString("name", "球队");
    }  // no explicit save: the store saves when the application goes
    test::Game again({.dataDir = dir.path()});
    EXPECT_TRUE(engine::PlayerPrefs::hasKey("currency"));
    EXPECT_EQ(engine::PlayerPrefs::getInt("currency", 500), 1234);
    EXPECT_EQ(engine::PlayerPrefs::getString("name"), "球队");
}

TEST(PlayerPrefs, SavesBeforeEverySceneChange) {
    test::TempDir dir;
    test::Game game({.buildList = {{"A", [](engine::Scene&) {}}, {"B", [](engine::Scene&) {}}}, .dataDir = dir.path()});
    game.loadScene("A");
    engine::PlayerPrefs::setInt("unlockedLevels", 1);
    EXPECT_TRUE(engine::PlayerPrefs::store().hasUnsavedChanges());
    // The change is carried out during the next frame, and the save belongs to it, so the unsaved
    // flag is checked only after game.frame().
    engine::SceneManager::loadScene("B");
    game.frame();
    EXPECT_FALSE(engine::PlayerPrefs::store().hasUnsavedChanges());
    engine::PrefsStore other(dir.file("prefs.db"));  // a second reader sees it on disk
    EXPECT_EQ(other.getInt("unlockedLevels"), 1);
}

TEST(PrefsStore, DeleteKeyAndDeleteAllReachTheFile) {
    test::TempDir dir;
    const std::string path = dir.file("p.db");
    {
        engine::PrefsStore s(path);
        s.setInt("a", 1);
        s.setInt("b", 2);
        // Puts both keys on disk first, so the later delete has a stored row to remove and not
        // just a value in memory.
        ASSERT_TRUE(s.save());
        s.deleteKey("a");
        ASSERT_TRUE(s.save());
    }
    {
        engine::PrefsStore s(path);
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_EQ(s.getInt("b"), 2);
        s.deleteAll();
        // Set after deleteAll() and before the save, so the save must clear the old rows and still
        // keep this one.
        s.setInt("c", 3);
        ASSERT_TRUE(s.save());
    }
    engine::PrefsStore s(path);
    EXPECT_FALSE(s.hasKey("b"));
    EXPECT_EQ(s.getInt("c"), 3);
}

TEST(PrefsStore, AFileThatIsNotAStoreIsKeptAsideAndTheStoreStartsEmpty) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        std::ofstream f(path, std::ios::binary);
        // SQLite knows its files by a fixed header, so a file that starts with plain text is not
        // accepted as a database.
        f << "this is not a database, it is a note the player left here\n";
        for (int i = 0; i < 200; ++i) f << "garbage garbage garbage\n";
    }
    engine::Debug::clearCapture();
    // Opening does the whole recovery: the bad file is renamed and a new one takes its place,
    // which is why the store is persistent and empty right away.
    engine::PrefsStore s(path);
    EXPECT_TRUE(s.persistent());
    EXPECT_FALSE(s.hasKey("currency"));
    s.setInt("currency", 7);
    EXPECT_TRUE(s.save());

    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
            ++aside;
            std::ifstream f(e.path());
            std::string first;
            std::getline(f, first);
            EXPECT_EQ(first, "this is not a database, it is a note the player left here") << "kept as it was";
        }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(engine::Debug::containsSubstring("is not a valid store"));
}

// Set aside within the same second, each damaged file keeps a copy of its own.
TEST(PrefsStore, EveryFileKeptAsideGetsANameOfItsOwn) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    for (int i = 0; i < 3; ++i) {
        {
            std::ofstream f(path, std::ios::binary);
            f << "note " << i << "\n";
            for (int k = 0; k < 200; ++k) f << "garbage garbage garbage\n";
        }
        // Lives for one pass of the loop, so it is closed before the next pass overwrites its file
        // with new garbage.
        engine::PrefsStore s(path);
        ASSERT_TRUE(s.persistent());
    }
    // Collects the first lines of the kept files. If one copy had replaced another, its note would
    // be missing from the set.
    std::set<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
            std::ifstream f(e.path());
            std::string first;
            std::getline(f, first);
            kept.insert(first);
        }
    EXPECT_EQ(kept, (std::set<std::string>{"note 0", "note 1", "note 2"}));
}

TEST(PrefsStore, AFolderThatCannotHoldTheFileKeepsValuesInMemory) {
    test::TempDir dir;
    const std::string blocker = dir.file("blocker");
    // The temporary stream closes at the end of this statement, so the blocking file exists before
    // the store is opened.
    std::ofstream(blocker) << "x";
    engine::PrefsStore s(blocker + "/prefs.db");  // a file where a folder should be
    EXPECT_FALSE(s.persistent());
    s.setInt("currency", 9);
    // A failed save is reported by the return value, and the values in memory stay readable.
    EXPECT_FALSE(s.save());
    EXPECT_EQ(s.getInt("currency"), 9);
}

// A child writes two linked keys and saves in a loop, telling the parent after
// each save which value is on disk. Killed at random moments, it must never
// leave a store that fails to open, lose a saved value or save half a change.
TEST(PrefsStore, SurvivesKillsWhileSaving) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    // The fixed seed repeats the chosen counts and delays, though the exact moment of a kill still
    // depends on scheduling.
    std::mt19937 rng(42);
    int lastAcked = 0;
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child leaves this block only through _exit or the kill. Returning would run the rest
        // of the test twice, and the destructor of dir in the child as well.
        if (pid == 0) {
            close(fds[0]);
            engine::Debug::setStderr(false);
            engine::PrefsStore s(path);
            // Goes on from the value on disk, so the counter keeps rising over all eight rounds.
            for (int i = s.getInt("counter") + 1;; ++i) {
                s.setInt("counter", i);
                s.setInt("double", 2 * i);
                s.setString("text", std::to_string(i));
                if (!s.save()) _exit(3);
                // Sent only after save() succeeded, so a number the parent reads is one that must
                // survive. A write this small to a pipe is not split, so the parent gets whole
                // ints.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent has to drop its own copy of the write end. Otherwise the draining loop below
        // would wait forever, since a pipe reports its end only when no writer is left.
        close(fds[1]);
        std::uniform_int_distribution<int> acks(1, 40);
        const int want = acks(rng);
        int got = 0, value = 0;
        while (got < want && read(fds[0], &value, sizeof value) == sizeof value) {
            lastAcked = value;
            ++got;
        }
        // Up to 3 ms more, so that the kills fall at different points of the child's set and save
        // cycle.
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        kill(pid, SIGKILL);
        // Drain what the child managed to report before it died.
        while (read(fds[0], &value, sizeof value) == sizeof value) lastAcked = value;
        close(fds[0]);
        int status = 0;
        // Waits until the child is gone, so its file locks are released before the store is opened
        // here.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;

        engine::PrefsStore s(path);
        ASSERT_TRUE(s.persistent());
        const int counter = s.getInt("counter");
        EXPECT_GE(counter, lastAcked) << "a saved value was lost";
        // The child may die between a save and its report. With 17 reported last, the file may
        // hold 17 or 18, but not 19, because 18 would have been reported first.
        EXPECT_LE(counter, lastAcked + 1);
        EXPECT_EQ(s.getInt("double"), 2 * counter) << "half a save reached the disk";
        EXPECT_EQ(s.getString("text"), std::to_string(counter));
        // Takes over a save that was never reported, so the next round must not lose that one
        // either.
        lastAcked = counter;
    }
    // A store that was found damaged in some round would have left a renamed file behind.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

}  // namespace
