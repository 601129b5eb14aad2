#pragma once
// The second ad network: consent metadata, start-up with a game id, and
// full-screen placements (interstitial or rewarded video, as the network's
// placement table in the ads config says) loaded and shown with listeners.
// A loaded placement is used up by one show. Main thread only.
#include <optional>
#include <string>
#include <type_traits>

#include "sdks/ads/vela/listeners.hpp"
#include "sdks/ads/vela/meta_data.hpp"

namespace sdk::ads::vela {

class VelaAds {
public:
    static void setMetaData(const MetaData& data);
    static std::optional<MetaValue> metaData(const std::string& category, const std::string& key);

    // Starts the SDK; the listener hears of the end. A failed start-up may be
    // tried again; a call after success only reports success again.
    static void initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
    static bool isInitialized();
    static const std::string& gameId();
    static bool testMode();
    // The "gdpr" "consent" entry as it stood when initialize was first called.
    static std::optional<bool> consentAtInitialization();

    static void load(const std::string& placementId, LoadListener* listener);
    static bool isLoaded(const std::string& placementId);
    static void show(const std::string& placementId, ShowListener* listener = nullptr);

    // Forgets the listener everywhere it is still expected.
    static void removeListener(const InitializationListener* listener);
    static void removeListener(const LoadListener* listener);
    static void removeListener(const ShowListener* listener);
    // The same for every listener interface the object implements.
    template <class T>
    static void removeListeners(const T* object) {
        if constexpr (std::is_base_of_v<InitializationListener, T>)
            removeListener(static_cast<const InitializationListener*>(object));
        if constexpr (std::is_base_of_v<LoadListener, T>) removeListener(static_cast<const LoadListener*>(object));
        if constexpr (std::is_base_of_v<ShowListener, T>) removeListener(static_cast<const ShowListener*>(object));
    }

    // Forgets start-up, metadata, placements and the advert on screen (tests).
    static void resetForTests();
};

}  // namespace sdk::ads::vela
