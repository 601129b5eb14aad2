#pragma once
// The durable event queue: one SQLite file in WAL mode, one transaction per
// event, so an event whose push returned survives a crash or kill of the
// process. Bounded: the oldest events make room for new ones. Safe to use from
// several threads (the game's and the sender's).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk::analytics {

class EventQueue {
public:
    struct Entry {
        std::int64_t seq;  // increases with every push
        std::string json;
    };

    // Opens or creates the queue at path. A file that is not a readable
    // database is moved aside to path + ".corrupt" and a new one started.
    // Throws std::runtime_error when no queue can be opened.
    EventQueue(const std::string& path, std::size_t capacity);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Stores one event; returns how many of the oldest were dropped to stay
    // within the capacity. Throws std::runtime_error when it cannot store.
    std::size_t push(const std::string& json);
    std::vector<Entry> oldest(std::size_t max);
    // Removes the events with firstSeq <= seq <= lastSeq.
    void remove(std::int64_t firstSeq, std::int64_t lastSeq);
    std::size_t size();
    std::size_t capacity() const { return capacity_; }

    // Small persistent values of the SDK (user id, session count).
    std::string meta(const std::string& key);
    void setMeta(const std::string& key, const std::string& value);

private:
    void open();
    void close();
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);

    std::string path_;
    std::size_t capacity_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace sdk::analytics
