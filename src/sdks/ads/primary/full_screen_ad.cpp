/*
 * Takes one advert through loading, showing and closing, with state_ deciding which calls count. A
 * load posts a delayed finishLoad, and show hands a session to the full-screen runtime, whose
 * callbacks then raise the opening and closing events and move the advert to Used. Subclasses
 * supply the settings, the kind of overlay and what happens when the video ends.
 */
#include "sdks/ads/primary/full_screen_ad.hpp"

#include <utility>

#include "sdks/ads/ads_runtime.hpp"
#include "sdks/ads/full_screen.hpp"
#include "sdks/ads/primary/primary_ads.hpp"

namespace sdk::ads::primary {

void FullScreenAd::load(const AdRequest& request) {
    if (state_ == AdState::Showing || state_ == AdState::Destroyed) return;
    state_ = AdState::Loading;
    request_ = request;
    // A load repeated while one is under way leaves state_ at Loading, so the state alone could
    // not tell the two results apart; the generation does.
    const std::uint64_t generation = ++generation_;
    const std::uint64_t epoch = detail::epoch();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    sdk::ads::detail::post(kindConfig().loadLatency, [weak, generation, epoch] {
        if (epoch != detail::epoch()) return;
        if (auto self = weak.lock()) self->finishLoad(generation);
    });
}

void FullScreenAd::finishLoad(std::uint64_t generation) {
    if (generation != generation_ || state_ != AdState::Loading) return;
    auto keep = shared_from_this();  // a handler may drop the last owner
    if (unitId_.empty()) {
        state_ = AdState::FailedToLoad;
        onAdFailedToLoad.raise(AdError{ErrorCode::InvalidRequest, "Invalid ad unit id"});
    } else if (sdk::ads::detail::roll(kindConfig().fill)) {
        state_ = AdState::Loaded;
        onAdLoaded.raise();
    } else {
        state_ = AdState::FailedToLoad;
        onAdFailedToLoad.raise(AdError{ErrorCode::NoFill, "No fill"});
    }
}

void FullScreenAd::failShowLater(ErrorCode code, std::string message) {
    // Queued, so the caller of show gets the failure after show has returned and not in the middle
    // of it.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    sdk::ads::detail::post(0, [weak, code, message = std::move(message)] {
        if (auto self = weak.lock()) self->onAdFailedToShow.raise(AdError{code, message});
    });
}

void FullScreenAd::show() {
    // The first two refusals leave state_ alone, so a loaded advert turned away because another is
    // up can be shown later. The forced failure below uses the advert up.
    if (state_ != AdState::Loaded) return failShowLater(ErrorCode::NotReady, "The ad is not ready to be shown");
    if (sdk::ads::detail::fullScreenActive())
        return failShowLater(ErrorCode::AlreadyShowing, "Another ad is already showing");
    if (kindConfig().showFail) {
        state_ = AdState::Used;
        return failShowLater(ErrorCode::Internal, "The ad failed to show (forced by the ads config)");
    }

    sdk::ads::detail::FullScreenSession session;
    session.look.kind = overlayKind();
    session.look.network = Network::Primary;
    session.look.unitId = unitId_;
    session.look.testAd = adsConfig().primary.testMode || sampleUnit();
    session.videoSeconds = kindConfig().videoSeconds;
    session.closableEarly = true;
    // The session holds the advert: the game may drop it while it shows.
    // Opening is queued; if the advert closes before it went out, it goes first.
    auto self = shared_from_this();
    // The flag is shared because open is copied into three callbacks. It is set before the event
    // is raised, so onAdOpening goes out once whichever callback runs first.
    auto opened = std::make_shared<bool>(false);
    auto open = [self, opened] {
        if (std::exchange(*opened, true)) return;
        self->onAdOpening.raise();
    };
    const std::uint64_t epoch = detail::epoch();
    session.onFinished = [self, open] {
        open();
        self->videoFinished();
    };
    session.onEnd = [self, open](sdk::ads::detail::EndReason) {
        open();
        // Set before the event, so a handler of onAdClosed finds the advert Used and may call load
        // on it again straight away.
        self->state_ = AdState::Used;
        self->onAdClosed.raise();
    };
    sdk::ads::detail::beginFullScreen(std::move(session));
    state_ = AdState::Showing;
    sdk::ads::detail::post(0, [open, epoch] {
        if (epoch == detail::epoch()) open();
    });
}

void FullScreenAd::destroy() {
    ++generation_;
    // While showing, the state has to stay as it is: the session still owns the advert and its
    // onEnd will finish it.
    if (state_ != AdState::Showing) state_ = AdState::Destroyed;
}

}  // namespace sdk::ads::primary
