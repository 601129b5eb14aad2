#include "engine/storage/prefs_store.hpp"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/debug.hpp"

namespace engine {
namespace {

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};


}  // namespace

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    if (!open()) return;
    if (!load()) {
        close();
        setAside();
        if (open() && !load()) close();
    }
}

PrefsStore::~PrefsStore() { close(); }

bool PrefsStore::open() {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        Debug::logWarning("Saved settings at " + path_ + " cannot be opened (" + sqlite3_errstr(rc) +
                          "); settings are kept in memory only");
        close();
        return false;
    }
    // A second game process on the same folder waits for the lock instead of failing.
    sqlite3_busy_timeout(db_, 5000);
    return true;
}

bool PrefsStore::load() {
    // Any of these fails on a file that is not a valid store.
    char* mode = nullptr;
    {
        Statement jm(db_, "PRAGMA journal_mode=WAL");
        if (!jm || sqlite3_step(jm.s) != SQLITE_ROW) return false;
        if (const unsigned char* m = sqlite3_column_text(jm.s, 0)) mode = sqlite3_mprintf("%s", m);
    }
    const bool wal = mode && std::string(mode) == "wal";
    sqlite3_free(mode);
    if (!wal) {
        // A read-only folder cannot hold the WAL files: still read the values.
        Debug::logWarning("Saved settings at " + path_ + " are not in WAL mode (read-only folder?)");
    }
    if (!exec(db_, "PRAGMA synchronous=FULL")) return false;
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.s) != SQLITE_ROW) return false;
        const unsigned char* r = sqlite3_column_text(check.s, 0);
        if (!r || std::string(reinterpret_cast<const char*>(r)) != "ok") return false;
    }
    const int createRc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)", nullptr,
                                      nullptr, nullptr);
    if (createRc != SQLITE_OK && createRc != SQLITE_READONLY) return false;
    Statement q(db_, "SELECT key, value FROM prefs");
    if (!q) return createRc == SQLITE_READONLY;  // a new read-only file has no table yet
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        if (!k) continue;
        if (sqlite3_column_type(q.s, 1) == SQLITE_INTEGER) {
            values_[k] = int(sqlite3_column_int64(q.s, 1));
        } else {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
            values_[k] = std::string(v ? v : "");
        }
    }
    return rc == SQLITE_DONE;
}

void PrefsStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::setAside() {
    namespace fs = std::filesystem;
    const std::string aside = path_ + ".corrupt-" + utcStamp();
    std::error_code ec;
    fs::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        fs::rename(path_ + suffix, aside + suffix, ignore);
    }
    values_.clear();
    if (ec) Debug::logWarning("Saved settings file " + path_ + " is not a valid store and could not be moved aside");
    else Debug::logWarning("Saved settings file " + path_ + " is not a valid store; kept as " + aside + ", starting empty");
}

int PrefsStore::getInt(const std::string& key, int absent) const {
    auto it = values_.find(key);
    if (it == values_.end()) return absent;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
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

void PrefsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void PrefsStore::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PrefsStore::save() {
    if (!hasUnsavedChanges()) return true;
    if (!db_) return false;
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    if (ok && clearAll_) ok = exec(db_, "DELETE FROM prefs");
    if (ok) {
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?");
        ok = put && del;
        for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
            auto v = values_.find(*it);
            sqlite3_stmt* s = v == values_.end() ? del.s : put.s;
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
            if (v != values_.end()) {
                if (auto* i = std::get_if<int>(&v->second)) sqlite3_bind_int(s, 2, *i);
                else {
                    const auto& str = std::get<std::string>(v->second);
                    sqlite3_bind_text(s, 2, str.c_str(), int(str.size()), SQLITE_TRANSIENT);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        const std::string why = sqlite3_errmsg(db_);
        exec(db_, "ROLLBACK");
        if (!reportedFailure_) {
            Debug::logWarning("Saved settings could not be written (" + why + "); they are kept in memory");
            reportedFailure_ = true;
        }
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    reportedFailure_ = false;
    return true;
}

}  // namespace engine
