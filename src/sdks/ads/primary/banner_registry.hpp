#pragma once
// The first network's undestroyed banner views, in creation order (inside
// the SDK layer: the overlay list and resets read it).
#include <memory>
#include <vector>

namespace sdk::ads::primary {
class BannerView;
}

namespace sdk::ads::primary::detail {

const std::vector<std::shared_ptr<BannerView>>& liveBanners();
void addBanner(std::shared_ptr<BannerView> view);
void removeBanner(const BannerView* view);
void resetBanners();

}  // namespace sdk::ads::primary::detail
