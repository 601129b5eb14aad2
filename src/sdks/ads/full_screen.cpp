/*
 * Holds the single full-screen session and moves it from playing to finished to gone.
 * beginFullScreen fills the slot, tickFullScreen or finishFullScreenVideo marks the video
 * finished, and a press, an interruption or the auto-close timer empties it through end. Network
 * handlers run in the middle of these steps and may change the slot, so code that follows a
 * handler must not assume the same session is still there.
 */
#include "sdks/ads/full_screen.hpp"

#include <algorithm>
#include <utility>

#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_runtime.hpp"

namespace sdk::ads {
namespace detail {
namespace {

constexpr float kButtonSize = 64;
constexpr float kButtonMargin = 16;

struct Active {
    FullScreenSession session;
    double remaining = 0;
    bool finished = false;
    // Empty until the video finishes, and after that too when the config sets no autoClose; the
    // advert then waits for a press or an interruption.
    std::optional<double> autoCloseLeft;
};

std::optional<Active>& slot() {
    static std::optional<Active> s;
    return s;
}

void armAutoClose(Active& a) {
    if (const auto& after = adsConfig().autoClose) a.autoCloseLeft = *after;
}

// The state is complete before the handler runs, so a handler that reads the overlay already sees
// finished and a close button.
void markFinished(Active& a) {
    a.finished = true;
    a.remaining = 0;
    armAutoClose(a);
    // A copy: the handler may end the session and with it this function.
    if (auto fn = a.session.onFinished) raiseGuarded("advert finished", fn);
}

// The slot is emptied before the network hears of it, so its handler may
// show the next advert at once.
bool end(EndReason reason) {
    auto& s = slot();
    if (!s) return false;
    Active done = std::move(*s);
    s.reset();
    if (done.session.onEnd) raiseGuarded("advert closed", [&] { done.session.onEnd(reason); });
    return true;
}

}  // namespace

bool beginFullScreen(FullScreenSession session) {
    auto& s = slot();
    if (s) return false;
    // Even a video of no length ends in the next update, so its reward is
    // raised like any other SDK event.
    Active a;
    a.remaining = std::max(0.0, session.videoSeconds);
    a.session = std::move(session);
    a.session.look.rect = {0, 0, kReferenceWidth, kReferenceHeight};
    // Top-right corner: x is 1280 - 64 - 16 = 1200 and y is 16.
    a.session.look.button = {kReferenceWidth - kButtonSize - kButtonMargin, kButtonMargin, kButtonSize, kButtonSize};
    s = std::move(a);
    return true;
}

bool fullScreenActive() { return slot().has_value(); }

std::optional<OverlayKind> fullScreenKind() {
    if (!slot()) return std::nullopt;
    return slot()->session.look.kind;
}

bool finishFullScreenVideo() {
    auto& s = slot();
    if (!s) return false;
    if (!s->finished) markFinished(*s);
    return true;
}

bool interruptFullScreen() { return end(EndReason::Interrupted); }

// The tick that finishes the video returns at once, because the handler may have emptied or
// refilled the slot. Auto-close therefore starts counting on the next tick.
void tickFullScreen(float dt) {
    auto& s = slot();
    if (!s) return;
    if (!s->finished) {
        s->remaining -= dt;
        if (s->remaining <= 1e-6) markFinished(*s);
        return;
    }
    if (s->autoCloseLeft) {
        *s->autoCloseLeft -= dt;
        if (*s->autoCloseLeft <= 1e-6) end(EndReason::Closed);
    }
}

// Neither onFinished nor onEnd is called, so a network that keeps its own state must reset that
// itself.
void resetFullScreen(std::optional<Network> only) {
    auto& s = slot();
    if (s && (!only || s->session.look.network == *only)) s.reset();
}

}  // namespace detail

std::optional<Overlay> fullScreenOverlay() {
    const auto& s = detail::slot();
    if (!s) return std::nullopt;
    Overlay o = s->session.look;
    o.videoLength = float(s->session.videoSeconds);
    o.countdown = float(s->remaining);
    o.finished = s->finished;
    o.canSkip = !s->finished && s->session.skippable;
    o.canClose = s->finished || s->session.closableEarly;
    return o;
}

bool anyFullScreen() { return detail::fullScreenActive(); }

bool pressClose() {
    auto o = fullScreenOverlay();
    if (!o || !o->canClose) return false;
    return detail::end(detail::EndReason::Closed);
}

bool pressSkip() {
    auto o = fullScreenOverlay();
    if (!o || !o->canSkip) return false;
    return detail::end(detail::EndReason::Skipped);
}

bool clickAdvert() {
    auto& s = detail::slot();
    if (!s || !s->session.onClick) return false;
    // Copied because the handler may end the session, which would destroy the function while it
    // runs.
    auto fn = s->session.onClick;
    detail::raiseGuarded("advert clicked", fn);
    return true;
}

}  // namespace sdk::ads
