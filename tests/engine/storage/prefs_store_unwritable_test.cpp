// A sound store that cannot be written right now (another program holds its
// lock, or its folder is read-only) is never taken for a damaged one: nothing
// is renamed, its values are read when possible, changes stay in memory for
// the run and the log says so once.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/storage/prefs_store.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kShortWaitMs = 50;  // the lock is not going away: do not wait the game's 5 s

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::size_t warningsAbout(const std::string& path) {
    std::size_t n = 0;
    for (const auto& l : engine::Debug::captured())
        n += l.level >= engine::LogLevel::Warning && l.text.find(path) != std::string::npos;
    return n;
}

void exec(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

void saveSample(const std::string& path, const std::string& journal) {
    {
        engine::PrefsStore s(path);
        s.setInt("coins", 1234);
        s.setString("car", "red");
        ASSERT_TRUE(s.save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    exec(db, "PRAGMA journal_mode=" + journal);
    sqlite3_close(db);
}

TEST(PrefsStoreLockedByAnotherProgram, IsNeitherRenamedNorWrittenAndSaysSoOnce) {
    struct Case {
        const char* what;
        const char* journal;
        bool exclusiveLockingMode;
    };
    const Case cases[] = {
        {"WAL file held in exclusive locking mode", "WAL", true},
        {"rollback-journal file in an exclusive transaction", "DELETE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        saveSample(path, c.journal);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        if (c.exclusiveLockingMode) exec(other, "PRAGMA locking_mode=EXCLUSIVE");
        exec(other, "BEGIN EXCLUSIVE");
        exec(other, "UPDATE prefs SET value = value WHERE key = 'coins'");

        engine::Debug::clearCapture();
        {
            engine::PrefsStore s(path, kShortWaitMs);
            EXPECT_FALSE(s.persistent());
            EXPECT_NE(s.savingDisabledReason(), "");
            s.setInt("coins", 5);
            EXPECT_FALSE(s.save());
            EXPECT_EQ(s.getInt("coins"), 5) << "the change stays in memory";
            EXPECT_EQ(warningsAbout(path), 1u);
            EXPECT_FALSE(engine::Debug::containsSubstring("not a valid store"));
        }
        exec(other, "COMMIT");
        sqlite3_close(other);

        for (const auto& name : namesIn(dir.path())) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
        engine::PrefsStore after(path);
        EXPECT_TRUE(after.persistent());
        EXPECT_EQ(after.getInt("coins"), 1234) << "the saved progress is still there";
        EXPECT_EQ(after.savingDisabledReason(), "");
    }
}

// chmod 500 on a folder. Root writes into it anyway, so for as long as this
// lives the calling thread also gives up the capability that allows it
// (capabilities are per thread, and the store works on the caller's).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct reduced[2];
            std::memcpy(reduced, saved_, sizeof reduced);
            reduced[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
            dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
        }
        ::chmod(folder_.c_str(), 0500);
    }
    ~ReadOnlyFolder() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
        ::chmod(folder_.c_str(), 0700);
    }
    // Whether a new file really cannot be made in the folder.
    bool holds() const {
        const std::string probe = folder_ + "/probe";
        if (std::ofstream(probe)) {
            ::unlink(probe.c_str());
            return false;
        }
        return true;
    }

private:
    std::string folder_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

TEST(PrefsStoreInAReadOnlyFolder, ReadsTheValuesKeepsChangesInMemoryAndSaysSoOnce) {
    for (const char* journal : {"WAL", "DELETE"}) {
        SCOPED_TRACE(journal);
        test::TempDir dir;
        const std::string folder = dir.file("saves");
        fs::create_directory(folder);
        const std::string path = folder + "/prefs.db";
        saveSample(path, journal);
        const auto before = namesIn(folder);
        {
            ReadOnlyFolder readOnly(folder);
            if (!readOnly.holds()) GTEST_SKIP() << "this process can write into a chmod 500 folder";
            engine::Debug::clearCapture();
            engine::PrefsStore s(path, kShortWaitMs);
            EXPECT_EQ(s.getInt("coins"), 1234);
            EXPECT_EQ(s.getString("car"), "red");
            EXPECT_FALSE(s.persistent());
            EXPECT_NE(s.savingDisabledReason(), "");
            s.setInt("coins", 1300);
            EXPECT_FALSE(s.save());
            EXPECT_EQ(s.getInt("coins"), 1300) << "the change stays in memory";
            EXPECT_EQ(warningsAbout(path), 1u);
            EXPECT_FALSE(engine::Debug::containsSubstring("not a valid store"));
            EXPECT_EQ(namesIn(folder), before) << "nothing renamed or added";
        }
        engine::PrefsStore after(path);
        EXPECT_EQ(after.getInt("coins"), 1234);
        EXPECT_EQ(after.getString("car"), "red");
    }
}

}  // namespace
