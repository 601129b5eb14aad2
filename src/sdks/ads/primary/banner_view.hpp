#pragma once
// A banner of the first network: a strip (standard or smart banner) or the
// 300x250 medium rectangle, at one of the seven positions. It becomes visible
// when it loads unless hide() was called, and stays on screen until hidden or
// destroyed; the SDK holds every undestroyed view, as a view on a phone's
// screen is held by its window. Events are raised on the main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.hpp"
#include "sdks/ads/overlay.hpp"
#include "sdks/ads/primary/ad_types.hpp"

namespace sdk::ads::primary {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(std::string unitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    void load(const AdRequest& request);  // ignored once destroyed
    void show();
    void hide();
    // Takes the view off the screen for good; later calls do nothing.
    void destroy();

    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return loaded_ && wantVisible_ && !destroyed_; }
    bool isDestroyed() const { return destroyed_; }
    bool isTestAd() const;
    Rect rect() const;  // reference pixels

    engine::Event<> onAdLoaded;
    engine::Event<const AdError&> onAdFailedToLoad;

private:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void finishLoad(std::uint64_t generation);

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool loading_ = false;
    bool wantVisible_ = true;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;
};

// Where a banner of that size sits on the reference screen.
Rect placeBanner(const AdSize& size, AdPosition position);

}  // namespace sdk::ads::primary
