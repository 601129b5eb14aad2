/*
 * Drives the advert demo from one table of captions and functions. start() sets up the SDK and,
 * with autoplay, launches a routine that walks the table and presses each entry in turn. What
 * happens is reported through say(), to the log and to the on-screen text if there is one.
 */
#include "content/demo/ads_demo_controller.hpp"

#include "engine/core/debug.hpp"
#include "engine/ui/text.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/korvi_ad_handler.hpp"

namespace content {

const std::vector<AdsDemoController::Action>& AdsDemoController::actions() {
    // Built on the first call and kept for the whole run, so references to its entries stay valid
    // while pressAll is suspended. The lambdas capture nothing, which lets them convert to plain
    // function pointers; the controller comes in as an argument instead.
    static const std::vector<Action> list{
        {"Play interstitial", [](AdsDemoController&) { KorviAdHandler::showPlayButtonInterstitial(); }},
        {"Exit interstitial", [](AdsDemoController&) { KorviAdHandler::showExitInterstitial(); }},
        {"Success interstitial", [](AdsDemoController&) { KorviAdHandler::showSuccessInterstitial(); }},
        {"Failure interstitial", [](AdsDemoController&) { KorviAdHandler::showFailureInterstitial(); }},
        {"Pause interstitial", [](AdsDemoController&) { KorviAdHandler::showPauseInterstitial(); }},
        {"Show rectangle", [](AdsDemoController&) { KorviAdHandler::showMREC(); }},
        {"Hide rectangle", [](AdsDemoController&) { KorviAdHandler::hideMREC(); }},
        {"Show banner", [](AdsDemoController&) { KorviAdHandler::showBanner(); }},
        {"Remove banners", [](AdsDemoController&) { KorviAdHandler::hideBanner(); }},
        {"Rewarded video", [](AdsDemoController& c) { c.showRewarded(); }},
    };
    return list;
}

void AdsDemoController::start() {
    KorviAdHandler::initializeSDK(true);
    if (autoplay) startRoutine(pressAll());
}

void AdsDemoController::say(const std::string& text) {
    engine::Debug::log("AdsDemo: " + text);
    if (message) message->text = text;
}

void AdsDemoController::showRewarded() {
    say("rewarded video requested");
    // The outcome arrives later through one of two callbacks, which only report it. Both hold this
    // controller by pointer, so it has to outlive the request.
    AdCalls::instance->ShowRewardedAd([this] { say("Reward given: 500 coins"); },
                                      [this] { say("No video available right now"); });
}

engine::Routine AdsDemoController::pressAll() {
    // Presses fall at about 3, 5, 7 seconds and so on; the tenth comes at 21 and the closing
    // message at 23.
    co_await engine::secondsRealtime(3);
    for (const Action& a : actions()) {
        say("pressing \"" + a.caption + "\"");
        a.run(*this);
        co_await engine::secondsRealtime(2);
    }
    say("all advert moments pressed");
}

}  // namespace content
