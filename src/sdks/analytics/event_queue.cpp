/*
 * Events are stored as rows of a SQLite table and read back in the order of their sequence
 * numbers. The constructor opens the database, prepares the statements used again and again, and
 * counts the rows once; from then on push and remove keep that count in step in memory. A reader
 * takes entries with oldest and calls remove when it is done with them, so an event stays on disk
 * until then. One mutex guards the connection, the shared statements and the count.
 */
#include "sdks/analytics/event_queue.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/debug.hpp"

namespace sdk::analytics {
namespace {

struct SqlError : std::runtime_error {
    int code;
    SqlError(int c, const std::string& what) : std::runtime_error(what), code(c) {}
};

// Returns a shared statement to its unused state on every way out of a scope, exceptions included.
// Clearing the bindings matters because text is bound with SQLITE_STATIC, which leaves SQLite
// pointing into the caller's string.
struct Statement {
    sqlite3_stmt* s;
    explicit Statement(sqlite3_stmt* st) : s(st) {}
    ~Statement() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
};

bool unreadable(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

// A capacity of 0 becomes 1, so the newest event has a place. Only damage to the file leads to a
// fresh start; other failures, such as a missing directory, are passed on and the file is left
// where it is.
EventQueue::EventQueue(const std::string& path, std::size_t capacity)
    : path_(path), capacity_(capacity < 1 ? 1 : capacity) {
    try {
        open();
    } catch (const SqlError& e) {
        if (!unreadable(e.code)) throw std::runtime_error(e.what());
        // The old handle is released before the file is renamed, and the null pointers let open()
        // begin afresh.
        close();
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".corrupt", ec);
        // These side files belong to the damaged database and must not be found beside the new
        // one.
        std::filesystem::remove(path_ + "-wal", ec);
        std::filesystem::remove(path_ + "-shm", ec);
        engine::Debug::logWarning("analytics: event queue " + path_ + " is damaged; kept aside as " + path_ +
                                  ".corrupt and started anew");
        try {
            open();
        } catch (const SqlError& again) {
            close();
            throw std::runtime_error(again.what());
        }
    }
}

EventQueue::~EventQueue() { close(); }

void EventQueue::close() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones. Nulling the pointers makes a second call harmless.
    for (sqlite3_stmt* s : {insert_, dropOldest_, select_, delete_})
        if (s) sqlite3_finalize(s);
    insert_ = dropOldest_ = select_ = delete_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void EventQueue::exec(const char* sql) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        std::string text = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        throw SqlError(sqlite3_extended_errcode(db_), "analytics queue: " + text);
    }
}

sqlite3_stmt* EventQueue::prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) throw SqlError(rc, std::string("analytics queue: ") + sqlite3_errmsg(db_));
    return s;
}

void EventQueue::open() {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) throw SqlError(rc, "analytics queue: cannot open " + path_ + ": " + sqlite3_errstr(rc));
    // Waits up to two seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    // NORMAL in WAL mode: a commit survives the process dying at any moment.
    exec("PRAGMA synchronous=NORMAL");
    // AUTOINCREMENT keeps a number from being used again after its row is deleted, so a late
    // remove of an old range cannot hit a newer event.
    exec("CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    insert_ = prepare("INSERT INTO events(body) VALUES(?1)");
    dropOldest_ = prepare("DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq LIMIT ?1)");
    select_ = prepare("SELECT seq, body FROM events ORDER BY seq LIMIT ?1");
    delete_ = prepare("DELETE FROM events WHERE seq BETWEEN ?1 AND ?2");
    sqlite3_stmt* count = prepare("SELECT COUNT(*) FROM events");
    const int step = sqlite3_step(count);
    count_ = step == SQLITE_ROW ? std::size_t(sqlite3_column_int64(count, 0)) : 0;
    sqlite3_finalize(count);
    if (step != SQLITE_ROW) throw SqlError(sqlite3_extended_errcode(db_), std::string("analytics queue: ") + sqlite3_errmsg(db_));
}

std::size_t EventQueue::push(const std::string& json) {
    std::lock_guard lock(mutex_);
    // Normally 0 or 1, but more when the file was filled under a larger capacity: 120 stored rows
    // with a capacity of 100 give 21, which leaves 100 after the insert.
    const std::size_t drop = count_ + 1 > capacity_ ? count_ + 1 - capacity_ : 0;
    // The drop and the insert commit together, or neither does.
    exec("BEGIN IMMEDIATE");
    try {
        if (drop > 0) {
            Statement st(dropOldest_);
            sqlite3_bind_int64(dropOldest_, 1, static_cast<sqlite3_int64>(drop));
            if (sqlite3_step(dropOldest_) != SQLITE_DONE) throw SqlError(0, sqlite3_errmsg(db_));
        }
        Statement st(insert_);
        sqlite3_bind_text(insert_, 1, json.data(), int(json.size()), SQLITE_STATIC);
        if (sqlite3_step(insert_) != SQLITE_DONE) throw SqlError(0, sqlite3_errmsg(db_));
        exec("COMMIT");
    } catch (const std::exception& e) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error(std::string("analytics queue: cannot store an event: ") + e.what());
    }
    // Changed only after the commit, so a failed push leaves the count matching the table.
    count_ = count_ + 1 - drop;
    return drop;
}

std::vector<EventQueue::Entry> EventQueue::oldest(std::size_t max) {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    Statement st(select_);
    sqlite3_bind_int64(select_, 1, static_cast<sqlite3_int64>(max));
    while (sqlite3_step(select_) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
        out.push_back({sqlite3_column_int64(select_, 0), text ? std::string(text, sqlite3_column_bytes(select_, 1)) : ""});
    }
    return out;
}

void EventQueue::remove(std::int64_t firstSeq, std::int64_t lastSeq) {
    std::lock_guard lock(mutex_);
    Statement st(delete_);
    sqlite3_bind_int64(delete_, 1, firstSeq);
    sqlite3_bind_int64(delete_, 2, lastSeq);
    if (sqlite3_step(delete_) != SQLITE_DONE)
        throw std::runtime_error(std::string("analytics queue: cannot remove sent events: ") + sqlite3_errmsg(db_));
    // Counts the rows really deleted, since push may have dropped some of the range meanwhile: if
    // 1 to 3 of 1 to 500 are already gone, 497 are subtracted.
    const auto removed = std::size_t(sqlite3_changes(db_));
    count_ = removed > count_ ? 0 : count_ - removed;
}

std::size_t EventQueue::size() {
    std::lock_guard lock(mutex_);
    return count_;
}

std::string EventQueue::meta(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = prepare("SELECT value FROM meta WHERE key = ?1");
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    std::string value;
    // The text belongs to the statement, so it is copied before the finalize. A key with no row
    // gives an empty string.
    if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return value;
}

void EventQueue::setMeta(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* s = prepare("INSERT INTO meta(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, value.data(), int(value.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("analytics queue: ") + sqlite3_errmsg(db_));
}

}  // namespace sdk::analytics
