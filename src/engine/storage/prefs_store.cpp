/*
 * Keeps all settings in a map in memory and mirrors them to one SQLite table. The constructor
 * loads the whole table; after that getters and setters touch only the map, and setters note
 * changed keys in dirty_ for save() to write in one transaction. A damaged file is moved aside and
 * replaced by a new store. A file that cannot be written is read if possible and then closed, and
 * from then on the missing connection makes save() fail while the values stay usable in memory.
 */
#include "engine/storage/prefs_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/core/debug.hpp"

namespace engine {
namespace {

// Gives the raw result code, for callers that sort failures through failed(); exec() below is for
// a plain yes or no.
int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
bool exec(sqlite3* db, const char* sql) { return run(db, sql) == SQLITE_OK; }

// The compact form has no colons or spaces, so it can be part of a file name.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// True when nothing at all, not even a dangling link, has this name.
bool nameIsFree(const std::string& path) {
    // symlink_status() does not follow links. Any error other than "not found" gives another type,
    // so a name that cannot be examined counts as taken.
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

// The file as an SQLite URI that promises nobody changes it: no lock and no
// WAL index are needed, so a folder that cannot hold them can still be read.
std::string immutableUri(const std::string& path) {
    static constexpr std::string_view plain = "/._-~";
    static constexpr const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Works byte by byte, so UTF-8 names survive. A space (0x20) becomes %20, and a question mark
    // (0x3F) becomes %3F, which would otherwise start the URI's parameters. The unsigned type
    // keeps c >> 4 within the 16 hex digits.
    for (unsigned char c : path) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            plain.find(char(c)) != std::string_view::npos) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

PrefsStore::testing::SaveObserver& saveObserver() {
    static PrefsStore::testing::SaveObserver observer;
    return observer;
}

// Owns one prepared statement and finalizes it on every way out of a scope. rc keeps the prepare
// error, and finalizing a null statement is harmless.
struct Statement {
    sqlite3_stmt* s = nullptr;
    int rc = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

}  // namespace

void PrefsStore::testing::observeSaves(SaveObserver observer) { saveObserver() = std::move(observer); }

PrefsStore::PrefsStore(std::string path, int busyTimeoutMs) : path_(std::move(path)), lockWaitMs_(busyTimeoutMs) {
    Outcome outcome = open(Access::ReadWrite);
    // Only damage earns a second try. The connection is closed before the files are renamed, and
    // values from a partial load are dropped.
    if (outcome == Outcome::Damaged) {
        close();
        values_.clear();
        if (!setAside()) {
            disableSaving("Saved settings file " + path_ + " is not a valid store and could not be moved aside",
                          "Progress cannot be saved: the save file is damaged and cannot be moved aside.");
            return;
        }
        outcome = open(Access::ReadWrite);
    }
    if (outcome == Outcome::Loaded) return;
    // Reached when the first open was locked or refused, or when the retry after moving the file
    // aside failed in any way.
    close();
    values_.clear();
    readWithoutSaving(outcome);
}

PrefsStore::~PrefsStore() { close(); }

// May leave db_ set even when it fails, since SQLite usually hands out a handle along with the
// error. The caller must close() before opening again.
PrefsStore::Outcome PrefsStore::open(Access access) {
    int flags = SQLITE_OPEN_FULLMUTEX;
    std::string name = path_;
    if (access == Access::ReadWrite) flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    else flags |= SQLITE_OPEN_READONLY;
    if (access == Access::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = immutableUri(path_);
    }
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // Another program on the same file (a second game process) is waited for,
    // up to a bound; a look after that wait ran out does not wait it again.
    sqlite3_busy_timeout(db_, lockWaitMs_);
    // SQLite quietly opens a write-protected file read-only even when asked for write access, so
    // success above is not enough.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        problem_ = "the file is write-protected";
        return Outcome::Refused;
    }
    return load(access);
}

PrefsStore::Outcome PrefsStore::failed(int rc) {
    problem_ = sqlite3_errstr(rc);
    // The low byte is the primary code. SQLITE_BUSY_SNAPSHOT, for instance, is 517 = 2 * 256 + 5,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Outcome::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return Outcome::Damaged;
        default: return Outcome::Refused;
    }
}

PrefsStore::Outcome PrefsStore::load(Access access) {
    // The read-only modes skip all steps that would write to the file.
    if (access == Access::ReadWrite) {
        std::string mode;
        {
            Statement jm(db_, "PRAGMA journal_mode=WAL");
            if (!jm) return failed(jm.rc);
            const int rc = sqlite3_step(jm.s);
            if (rc != SQLITE_ROW) return failed(rc);
            if (const unsigned char* m = sqlite3_column_text(jm.s, 0)) mode = reinterpret_cast<const char*>(m);
        }
        if (mode != "wal") {
            // Where WAL is not possible a rollback journal may still be: a
            // write that is rolled back tells whether this folder takes one.
            int rc = run(db_, "BEGIN IMMEDIATE");
            if (rc == SQLITE_OK) rc = run(db_, "CREATE TABLE cf_write_probe (x)");
            // Runs whether or not the probe worked, so that neither the table nor an open
            // transaction stays behind.
            exec(db_, "ROLLBACK");
            if (rc != SQLITE_OK) return failed(rc);
            Debug::logDebug("Saved settings at " + path_ + " use a " + mode + " journal: WAL is not possible here");
        }
        // In WAL mode FULL syncs the log at each commit, so a save that returned true also
        // survives a power cut, as far as the disk honours syncs.
        if (const int rc = run(db_, "PRAGMA synchronous=FULL"); rc != SQLITE_OK) return failed(rc);
    }
    {
        // A healthy file gives the single row "ok"; otherwise the first row already describes a
        // problem, so one step is enough.
        Statement check(db_, "PRAGMA quick_check");
        if (!check) return failed(check.rc);
        const int rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return failed(rc);
        const unsigned char* r = sqlite3_column_text(check.s, 0);
        if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") {
            problem_ = "failed its integrity check";
            return Outcome::Damaged;
        }
    }
    if (access == Access::ReadWrite) {
        if (const int rc = run(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)"); rc != SQLITE_OK)
            return failed(rc);
    }
    Statement q(db_, "SELECT key, value FROM prefs");
    if (!q) {
        // Only looking, at a database that never got its table: nothing was saved yet.
        if (access != Access::ReadWrite && (q.rc & 0xff) == SQLITE_ERROR) return Outcome::Loaded;
        return failed(q.rc);
    }
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        // SQLite allows NULL in a TEXT primary key; such a row has no name to file it under.
        if (!k) continue;
        // The value column has no declared type, so SQLite keeps the type that was bound: 2.0
        // saved by setFloat() comes back as FLOAT, not as the integer 2.
        const int type = sqlite3_column_type(q.s, 1);
        if (type == SQLITE_INTEGER) {
            values_[k] = int(sqlite3_column_int64(q.s, 1));
        } else if (type == SQLITE_FLOAT) {
            values_[k] = float(sqlite3_column_double(q.s, 1));
        } else {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
            values_[k] = std::string(v ? v : "");
        }
    }
    if (rc != SQLITE_DONE) {
        // A read that broke off leaves no half set of values.
        values_.clear();
        return failed(rc);
    }
    return Outcome::Loaded;
}

// May be called repeatedly. A null db_ is also how save() knows that there is nowhere to write.
void PrefsStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::readWithoutSaving(Outcome why) {
    const bool locked = why == Outcome::Locked;
    // Copied because the opens below overwrite problem_, while the log should name the original
    // cause.
    const std::string cause = problem_;
    if (locked) lockWaitMs_ = std::min(lockWaitMs_, kLockedLookMs);
    Outcome read = open(Access::ReadOnly);
    // A WAL file in a folder that cannot hold its index opens only as a frozen file.
    // Never for a locked file: its writer may be half way through a change.
    if (read != Outcome::Loaded && !locked) {
        close();
        values_.clear();
        read = open(Access::Immutable);
    }
    // Closed even after a successful read: without a connection, later changes stay in memory and
    // save() returns false.
    close();
    const bool kept = read == Outcome::Loaded;
    if (!kept) values_.clear();
    const std::string outcome =
        kept ? "its values are read, but progress is not saved this run" : "progress is kept in memory only this run";
    if (locked) {
        disableSaving("Saved settings at " + path_ + " are locked by another program; " + outcome,
                      "Progress cannot be saved: another program is using the save file.");
    } else {
        disableSaving("Saved settings at " + path_ + " cannot be written (" + cause + "); " + outcome,
                      "Progress cannot be saved: the save file cannot be written.");
    }
}

// Takes two texts: the line for the log, with path and cause, and the sentence kept for the
// player. A reason set here lasts for the run, because save() clears only reasons it set itself.
void PrefsStore::disableSaving(const std::string& logLine, const std::string& reason) {
    savingDisabled_ = reason;
    Debug::logWarning(logLine);
}

bool PrefsStore::setAside() {
    namespace fs = std::filesystem;
    // Two files set aside in the same second each get a name of their own:
    // a copy kept aside is never overwritten.
    const std::string stem = path_ + ".corrupt-" + utcStamp();
    std::string aside;
    // The first candidate is the plain stem, then stem-2, stem-3 and so on up to stem-1000.
    for (int n = 1; n <= 1000 && aside.empty(); ++n) {
        std::string candidate = n == 1 ? stem : stem + "-" + std::to_string(n);
        // The side files move too, so their names must be free as well.
        if (nameIsFree(candidate) && nameIsFree(candidate + "-wal") && nameIsFree(candidate + "-shm"))
            aside = std::move(candidate);
    }
    if (aside.empty()) return false;
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) return false;
    // A -wal file left at the old path could be taken for part of the new database. Often there is
    // none, so errors are ignored.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        fs::rename(path_ + suffix, aside + suffix, ignore);
    }
    Debug::logWarning("Saved settings file " + path_ + " is not a valid store; kept as " + aside + ", starting empty");
    return true;
}

int PrefsStore::getInt(const std::string& key, int absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    // A value of another type counts as absent: getInt() on a key last set by setFloat() returns
    // the default and converts nothing. The other getters do the same.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return absent;
}

float PrefsStore::getFloat(const std::string& key, float absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return absent;
}

std::string PrefsStore::getString(const std::string& key, const std::string& absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return absent;
}

void PrefsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefsStore::setFloat(const std::string& key, float value) {
    // SQLite stores NaN as NULL, which load() would read back as an empty string. The old value
    // stays.
    if (std::isnan(value)) {
        Debug::logWarning("Saved setting " + key + " not changed: NaN is not a value that can be stored");
        return;
    }
    values_[key] = value;
    dirty_.insert(key);
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    // A key in dirty_ but not in values_ is how save() recognises a deletion.
    dirty_.insert(key);
}

void PrefsStore::deleteAll() {
    values_.clear();
    // The pending keys need no rows of their own, since save() empties the table first. After
    // deleteAll() and setInt("a", 1), it deletes all rows and then inserts only "a".
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::save() {
    // Nothing to write counts as success, even while saving is disabled.
    if (!hasUnsavedChanges()) return true;
    if (!db_) return false;
    // Takes the write lock at once, so waiting for another process happens here and not half way
    // through the changes.
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    if (ok && clearAll_) ok = exec(db_, "DELETE FROM prefs");
    // This block finalizes both statements before COMMIT.
    if (ok) {
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?");
        ok = put && del;
        for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
            auto v = values_.find(*it);
            sqlite3_stmt* s = v == values_.end() ? del.s : put.s;
            // A statement that was stepped must be reset before it takes new bindings.
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
            if (v != values_.end()) {
                if (auto* i = std::get_if<int>(&v->second)) sqlite3_bind_int(s, 2, *i);
                else if (auto* f = std::get_if<float>(&v->second)) sqlite3_bind_double(s, 2, double(*f));
                else {
                    const auto& str = std::get<std::string>(v->second);
                    sqlite3_bind_text(s, 2, str.c_str(), int(str.size()), SQLITE_TRANSIENT);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    Written written;
    // The observer hears of each save twice: with false before COMMIT and with true once it
    // succeeded. An empty value stands for a deleted key.
    if (ok && saveObserver()) {
        written.clearedFirst = clearAll_;
        for (const std::string& key : dirty_) {
            auto v = values_.find(key);
            written.values[key] = v == values_.end() ? std::nullopt : std::optional<Value>(v->second);
        }
        saveObserver()(written, false);
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        // Code and message are read before ROLLBACK, which would replace them with its own.
        const int code = sqlite3_extended_errcode(db_);
        const std::string why = sqlite3_errmsg(db_);
        exec(db_, "ROLLBACK");
        // Warns once per run of failures; a successful save arms the warning again. dirty_ and
        // clearAll_ stay as they are, so the next save() retries everything.
        if (!reportedFailure_) {
            Debug::logWarning("Saved settings could not be written (" + why + "); they are kept in memory");
            reportedFailure_ = true;
        }
        // A disk that filled up or failed during the run: the player is told like at a start without saving.
        if (savingDisabled_.empty() || savingFailedNow_) {
            savingDisabled_ = (code & 0xff) == SQLITE_FULL ? "Progress cannot be saved: the disk is full."
                                                           : "Progress cannot be saved: the save file cannot be written.";
            // Marks the reason as set by save(), so that a later success may withdraw it. Reasons
            // from the constructor are left alone.
            savingFailedNow_ = true;
        }
        return false;
    }
    if (saveObserver()) saveObserver()(written, true);
    // Forgotten only after COMMIT succeeded; clearing earlier would lose the changes if it failed.
    dirty_.clear();
    clearAll_ = false;
    reportedFailure_ = false;
    if (savingFailedNow_) {
        savingDisabled_.clear();
        savingFailedNow_ = false;
    }
    return true;
}

}  // namespace engine
