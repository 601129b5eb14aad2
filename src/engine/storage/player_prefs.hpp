#pragma once
// The saved settings store of the running Application: "prefs.db" in its data
// dir, opened on first use. It saves itself before each scene change, on quit
// and when the Application goes; operations that must be durable at once call
// save() themselves.
#include <string>

namespace engine {

class PrefsStore;

class PlayerPrefs {
public:
    static bool hasKey(const std::string& key);
    static int getInt(const std::string& key, int absent = 0);
    static void setInt(const std::string& key, int value);
    static float getFloat(const std::string& key, float absent = 0.0f);
    static void setFloat(const std::string& key, float value);
    static std::string getString(const std::string& key, const std::string& absent = "");
    static void setString(const std::string& key, const std::string& value);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();
    // Why progress is not saved this run, for the player to be shown; "" while saving works.
    static const std::string& savingDisabledReason();
    static PrefsStore& store();  // opens it now if it is not open yet
    static const char* fileName() { return "prefs.db"; }
};

}  // namespace engine
