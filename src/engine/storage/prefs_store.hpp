#pragma once
// Integers and texts by key in one SQLite file (WAL, synchronous FULL).
// Writes are held in memory and written in one transaction by save(), so a
// crash or kill leaves either the old or the new values, never a mix.
// A file that is not a valid store is kept aside and the store starts empty;
// a read-only or full disk is logged and the values stay in memory.
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, std::string>;

    explicit PrefsStore(std::string path);  // opens (or creates) the file
    ~PrefsStore();                          // does not save: call save()
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    int getInt(const std::string& key, int absent = 0) const;
    std::string getString(const std::string& key, const std::string& absent = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every change since the last save in one transaction. False (and
    // one log line) when the disk refused; the changes stay pending.
    bool save();
    bool hasUnsavedChanges() const { return !dirty_.empty() || clearAll_; }
    bool persistent() const { return db_ != nullptr; }  // false: memory only
    const std::string& path() const { return path_; }

private:
    bool open();
    bool load();
    void close();
    void setAside();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last save
    bool clearAll_ = false;
    bool reportedFailure_ = false;
};

}  // namespace engine
