#pragma once
// The advert moments of the game, one static operation each, as the menus
// and the match call them. Each forwards to the live ad manager
// (AdCalls::instance, which must exist by then). It also starts the ad and
// analytics SDKs once per process with the player's consent, and reports
// leaving the game. No state of its own: the once-per-process guard is
// GameConstants::firstTimeCheck.
class KorviAdHandler {
public:
    KorviAdHandler() = delete;

    // First call of a process only: consent to the second network, then both
    // ad SDKs, then analytics.
    static void initializeSDK(bool consent);
    // Subscribes Quit to the application's quitting event; the engine calls it
    // for the application at start-up.
    static void RunOnStart();
    // Sends "GameExitted:<active scene>:1".
    static void Quit();

    static void showPlayButtonInterstitial();
    static void showExitInterstitial();
    static void showSuccessInterstitial();
    static void showFailureInterstitial();
    static void showPauseInterstitial();
    static void showMREC();
    static void hideMREC();
    // Destroys the standard banners for the rest of the process.
    static void hideBanner();

    // Kept for the scenes that call them; they change nothing: the standard
    // banners are always up once loaded, and the match's rewarded video goes
    // to AdCalls::ShowRewardedAd.
    static void showBanner();
    static void loadRewaredVideo();
    static void showRewardedVideo();
};
