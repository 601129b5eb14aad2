#pragma once
// Integers, floats and texts by key in one SQLite file (WAL, synchronous FULL).
// Each value keeps its type (SQLite INTEGER, REAL, TEXT); a getter of another
// type reads the key as absent, so an int key never turns into a float.
// Writes are held in memory and written in one transaction by save(), so a
// crash or kill leaves either the old or the new values, never a mix.
//
// Only a file SQLite itself calls damaged (not a database, malformed, a failed
// quick_check) is kept aside under a name of its own, and the store starts
// empty. A file that is locked by another program, or that sits in a folder
// where it cannot be written, is never renamed: its values are read when
// possible, changes stay in memory for the run, and savingDisabledReason()
// says why (logged once).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // How long to wait for another program's lock on the file before giving up, in ms.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens (or creates) the file.
    explicit PrefsStore(std::string path, int busyTimeoutMs = kBusyTimeoutMs);
    ~PrefsStore();  // does not save: call save()
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    int getInt(const std::string& key, int absent = 0) const;
    float getFloat(const std::string& key, float absent = 0.0f) const;
    std::string getString(const std::string& key, const std::string& absent = "") const;
    void setInt(const std::string& key, int value);
    // A NaN is not kept (SQLite would store it as NULL): the key stays as it was, with one log line.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every change since the last save in one transaction. False (and
    // one log line) when the disk refused; the changes stay pending, and
    // savingDisabledReason() says why until a save gets through again.
    bool save();
    bool hasUnsavedChanges() const { return !dirty_.empty() || clearAll_; }
    bool persistent() const { return db_ != nullptr; }  // false: memory only
    // Why nothing is saved this run, in words the player can be shown; ""
    // while saving works.
    const std::string& savingDisabledReason() const { return savingDisabled_; }
    const std::string& path() const { return path_; }

    // What one save writes: each changed key with its value, none for a
    // deleted key; `clearedFirst` when every older key goes first.
    struct Written {
        std::map<std::string, std::optional<Value>> values;
        bool clearedFirst = false;
    };
    struct testing {
        // Called with each save's changes just before its commit (false) and
        // again once the commit is on disk (true); null stops it.
        using SaveObserver = std::function<void(const Written&, bool committed)>;
        static void observeSaves(SaveObserver observer);
    };

private:
    enum class Access { ReadWrite, ReadOnly, Immutable };
    enum class Outcome { Loaded, Locked, Damaged, Refused };

    Outcome open(Access access);
    Outcome load(Access access);
    Outcome failed(int rc);
    void close();
    bool setAside();
    void readWithoutSaving(Outcome why);
    void disableSaving(const std::string& logLine, const std::string& reason);

    std::string path_;
    static constexpr int kLockedLookMs = 250;  // a read-only look at a file that stayed locked
    int lockWaitMs_;
    sqlite3* db_ = nullptr;
    std::string problem_;  // SQLite's words for the last failure
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys written or deleted since the last save
    bool clearAll_ = false;
    bool reportedFailure_ = false;
    std::string savingDisabled_;
    bool savingFailedNow_ = false;  // savingDisabled_ is from a failed save, not from the start
};

}  // namespace engine
