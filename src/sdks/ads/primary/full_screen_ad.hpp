#pragma once
// What the first network's interstitials and rewarded ads share: one ad unit,
// loaded once and shown once. Events are raised on the main thread from the
// ad runtime's update (closing, from the player's tap). Owned through
// shared_ptr; the SDK keeps an advert alive while it is on screen, and a
// load of an advert nobody holds any more is dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.hpp"
#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/overlay.hpp"
#include "sdks/ads/primary/ad_types.hpp"

namespace sdk::ads::primary {

enum class AdState { New, Loading, Loaded, FailedToLoad, Showing, Used, Destroyed };

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    AdState state() const { return state_; }
    bool isLoaded() const { return state_ == AdState::Loaded; }
    const AdRequest& lastRequest() const { return request_; }

    // Starts a load; a load under way starts over. Ignored while showing or destroyed.
    void load(const AdRequest& request);
    // Shows a loaded advert full screen. Fails (onAdFailedToShow) when it has
    // not loaded or another full-screen advert is up; a shown advert is used up.
    void show();
    // Cancels a load; an advert on screen stays until closed.
    void destroy();

    engine::Event<> onAdLoaded;
    engine::Event<const AdError&> onAdFailedToLoad;
    engine::Event<> onAdOpening;
    engine::Event<> onAdClosed;
    engine::Event<const AdError&> onAdFailedToShow;

protected:
    explicit FullScreenAd(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual const AdKindConfig& kindConfig() const = 0;
    virtual OverlayKind overlayKind() const = 0;
    virtual bool sampleUnit() const = 0;
    virtual void videoFinished() {}  // the countdown reached its end

private:
    void finishLoad(std::uint64_t generation);
    void failShowLater(ErrorCode code, std::string message);

    std::string unitId_;
    AdState state_ = AdState::New;
    std::uint64_t generation_ = 0;
    AdRequest request_;
};

}  // namespace sdk::ads::primary
