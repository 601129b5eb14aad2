/*
 * Forwards static calls to one PrefsStore owned by a subsystem of the current Application, so
 * callers hold no handle of their own. Each call looks the subsystem up afresh through
 * Application::current() and therefore needs a running Application. Setters and deletes change
 * only the store's memory; the file is touched when the store is constructed and when a save runs.
 */
#include "engine/storage/player_prefs.hpp"

#include <memory>

#include "engine/core/application.hpp"
#include "engine/storage/prefs_store.hpp"

namespace engine {
namespace {

class PrefsSubsystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::storage; }
    PrefsSubsystem() : store_(Application::current().dataDir() + PlayerPrefs::fileName()) {}
    // PrefsStore closes without saving, so this writes whatever changed after the last hook,
    // before store_ itself is destroyed. With nothing pending save() returns at once, so the
    // overlapping saves do no extra work.
    ~PrefsSubsystem() override { store_.save(); }
    void onSceneChanging(Scene&) override { store_.save(); }
    void onQuit() override { store_.save(); }
    PrefsStore& store() { return store_; }

private:
    PrefsStore store_;
};

}  // namespace

PrefsStore& PlayerPrefs::store() { return Application::current().subsystem<PrefsSubsystem>().store(); }
bool PlayerPrefs::hasKey(const std::string& key) { return store().hasKey(key); }
int PlayerPrefs::getInt(const std::string& key, int absent) { return store().getInt(key, absent); }
void PlayerPrefs::setInt(const std::string& key, int value) { store().setInt(key, value); }
float PlayerPrefs::getFloat(const std::string& key, float absent) { return store().getFloat(key, absent); }
void PlayerPrefs::setFloat(const std::string& key, float value) { store().setFloat(key, value); }
std::string PlayerPrefs::getString(const std::string& key, const std::string& absent) {
    return store().getString(key, absent);
}
void PlayerPrefs::setString(const std::string& key, const std::string& value) { store().setString(key, value); }
void PlayerPrefs::deleteKey(const std::string& key) { store().deleteKey(key); }
void PlayerPrefs::deleteAll() { store().deleteAll(); }
void PlayerPrefs::save() { store().save(); }
const std::string& PlayerPrefs::savingDisabledReason() { return store().savingDisabledReason(); }

}  // namespace engine
