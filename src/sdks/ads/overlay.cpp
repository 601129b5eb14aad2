/*
 * Gathers what is on screen into one list of plain values, bottom to top, for drawing and for
 * tests. Banners are read afresh from the live views on each call, and the full-screen advert, if
 * there is one, goes last.
 */
#include "sdks/ads/overlay.hpp"

#include "sdks/ads/primary/banner_registry.hpp"
#include "sdks/ads/primary/banner_view.hpp"

namespace sdk::ads {

std::vector<Overlay> visibleBanners() {
    std::vector<Overlay> out;
    // Strips first, then rectangles: the rectangle is drawn over a strip it overlaps.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& view : primary::detail::liveBanners()) {
            const bool rectangle = view->size().type == primary::AdSize::Type::MediumRectangle;
            // Pass 0 takes strips and pass 1 rectangles; within a pass the order of liveBanners is
            // kept.
            if (!view->isVisible() || rectangle != (pass == 1)) continue;
            Overlay o;
            o.kind = rectangle ? OverlayKind::MediumRectangle : OverlayKind::Banner;
            o.network = Network::Primary;
            o.unitId = view->unitId();
            o.rect = view->rect();
            o.testAd = view->isTestAd();
            out.push_back(std::move(o));
        }
    return out;
}

std::vector<Overlay> overlays() {
    std::vector<Overlay> out = visibleBanners();
    if (auto full = fullScreenOverlay()) out.push_back(std::move(*full));
    return out;
}

}  // namespace sdk::ads
