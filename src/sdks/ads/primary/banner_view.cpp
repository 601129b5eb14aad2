/*
 * Keeps the undestroyed banners in one list shared by the whole program and works out where each
 * sits on the screen. Creating a view puts it in that list, loading posts a delayed finishLoad,
 * and the result raises one of two load events. Two counters let a queued load find out that it is
 * out of date: the view's own generation, raised by a newer load or by destroy, and the SDK's
 * epoch, raised by a reset. Showing and hiding only record a wish, so they neither start nor
 * cancel a load.
 */
#include "sdks/ads/primary/banner_view.hpp"

#include <algorithm>

#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_runtime.hpp"
#include "sdks/ads/primary/banner_registry.hpp"
#include "sdks/ads/primary/primary_ads.hpp"

namespace sdk::ads::primary {
namespace detail {
namespace {
std::vector<std::shared_ptr<BannerView>>& views() {
    static std::vector<std::shared_ptr<BannerView>> v;
    return v;
}
}  // namespace

const std::vector<std::shared_ptr<BannerView>>& liveBanners() { return views(); }
void addBanner(std::shared_ptr<BannerView> view) { views().push_back(std::move(view)); }
void removeBanner(const BannerView* view) {
    // Matches by address, so two banners with the same unit id stay separate. Erasing may drop the
    // last owner, which is why destroy holds one of its own.
    std::erase_if(views(), [view](const auto& v) { return v.get() == view; });
}
void resetBanners() { views().clear(); }

}  // namespace detail

namespace {
const AdKindConfig& kindOf(const AdSize& size) {
    return size.type == AdSize::Type::MediumRectangle ? adsConfig().primary.mrec : adsConfig().primary.banner;
}
}  // namespace

Rect placeBanner(const AdSize& size, AdPosition position) {
    // Clamping to the screen keeps the offsets below from going negative. On a screen 1280 wide, a
    // 320 wide strip gets centreX 480 and right 960.
    const float w = std::min(float(size.width), kReferenceWidth);
    const float h = std::min(float(size.height), kReferenceHeight);
    const float left = 0, centreX = (kReferenceWidth - w) / 2, right = kReferenceWidth - w;
    const float top = 0, centreY = (kReferenceHeight - h) / 2, bottom = kReferenceHeight - h;
    switch (position) {
        case AdPosition::Top: return {centreX, top, w, h};
        case AdPosition::Bottom: return {centreX, bottom, w, h};
        case AdPosition::TopLeft: return {left, top, w, h};
        case AdPosition::TopRight: return {right, top, w, h};
        case AdPosition::BottomLeft: return {left, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
        case AdPosition::Center: return {centreX, centreY, w, h};
    }
    return {centreX, bottom, w, h};  // a value outside the seven: the network's default, bottom
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::create(std::string unitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(unitId), size, position));
    detail::addBanner(view);
    return view;
}

void BannerView::load(const AdRequest&) {
    if (destroyed_) return;
    loading_ = true;
    // Calling load twice gives generations 1 and 2; when the first result arrives its 1 no longer
    // matches, so only the second raises an event.
    const std::uint64_t generation = ++generation_;
    const std::uint64_t epoch = detail::epoch();
    // A weak pointer, so a queued load does not keep a view alive after its owners have gone.
    std::weak_ptr<BannerView> weak = weak_from_this();
    sdk::ads::detail::post(kindOf(size_).loadLatency, [weak, generation, epoch] {
        if (epoch != detail::epoch()) return;
        if (auto self = weak.lock()) self->finishLoad(generation);
    });
}

void BannerView::finishLoad(std::uint64_t generation) {
    if (destroyed_ || !loading_ || generation != generation_) return;
    loading_ = false;
    // A handler may call destroy, which takes the view out of the list; this reference keeps the
    // members valid until the raise returns.
    auto keep = shared_from_this();
    if (unitId_.empty()) {
        onAdFailedToLoad.raise(AdError{ErrorCode::InvalidRequest, "Invalid ad unit id"});
    } else if (sdk::ads::detail::roll(kindOf(size_).fill)) {
        // A banner that has loaded once keeps showing its advert, as a
        // refreshed banner does; a later failed load does not blank it.
        loaded_ = true;
        onAdLoaded.raise();
    } else {
        onAdFailedToLoad.raise(AdError{ErrorCode::NoFill, "No fill"});
    }
}

void BannerView::show() {
    // May come before the load has finished: the view then appears once loaded_ is set.
    if (!destroyed_) wantVisible_ = true;
}

void BannerView::hide() {
    if (!destroyed_) wantVisible_ = false;
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loading_ = false;
    // Makes a queued finishLoad stale as well as refused by the destroyed_ test.
    ++generation_;
    auto keep = shared_from_this();  // the registry may hold the last owner
    detail::removeBanner(this);
}

bool BannerView::isTestAd() const {
    return adsConfig().primary.testMode || unitId_ == SampleUnits::banner;
}

Rect BannerView::rect() const { return placeBanner(size_, position_); }

}  // namespace sdk::ads::primary
