#pragma once
// Listeners of the second network. The SDK holds them by plain pointer: a
// listener that goes away first must call VelaAds::removeListener.
// Calls arrive on the main thread from the ad runtime's update, or from the
// player's tap on the advert.
#include <string>

namespace sdk::ads::vela {

enum class InitError { Internal, InvalidArgument };
enum class LoadError { NotInitialized, InvalidArgument, NoFill };
enum class ShowError { NotInitialized, NotReady, AlreadyShowing, InvalidArgument, Internal };
enum class CompletionState { Skipped, Completed, Unknown };

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(InitError error, const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void onShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, CompletionState state) = 0;
};

}  // namespace sdk::ads::vela
