/*
 * Checks what each answer to the main menu's privacy panel leaves behind: the stored consent, the
 * start of the advert and analytics SDKs, and whether the back key works. Three kinds of lifetime
 * meet here. The panel belongs to a scene visit, the advert SDK's consent is fixed for the process
 * at its first start, and an accepted answer stays in the preferences across launches. The tests
 * therefore reopen the scene to get a new visit and call relaunch() to get a new process.
 */
#include "game/menus/privacy_policy.hpp"

#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "menu_fixture.hpp"
#include "sdks/ads/vela/vela_ads.hpp"
#include "sdks/analytics/analytics_sdk.hpp"

using sdk::ads::vela::VelaAds;

namespace menu_test {
namespace {

class PrivacyPolicyTest : public MenuTest {
protected:
    PrivacyPolicy& policy() { return script<PrivacyPolicy>("PrivacyPolicy"); }
    void answer(const char* button) { tap(object("PrivacyPanel", std::string("Card/") + button)); }
    // Copies of the analytics object made in this visit (the template is one more).
    int analyticsCopies() {
        // The exact name leaves out the template, which lacks the "(Clone)" ending. Only root
        // objects of the current scene are counted, so copies from earlier visits do not add up.
        int n = 0;
        for (auto* g : game().scene().rootObjects())
            if (g->name() == "GameAnalytics(Clone)") ++n;
        return n;
    }
};

TEST_F(PrivacyPolicyTest, DeclineStartsAdvertsWithoutConsentAndAsksAgainNextVisit) {
    open("MainMenu");
    answer("Decline");
    EXPECT_FALSE(shown("PrivacyPanel"));
    EXPECT_EQ(VelaAds::consentAtInitialization(), false);
    EXPECT_FALSE(engine::PlayerPrefs::hasKey(GC::privacy));
    // The flag reads the other way round from its name: it is false while the panel is up and
    // after a decline, and true after Accept or Close. The back key works only while it is true.
    EXPECT_FALSE(GC::policyPanelOn) << "the back key stays ignored";
    pressBack();
    EXPECT_FALSE(shown("ExitPanel"));

    // Declining stored no key, so a new visit within the same process asks again.
    open("MainMenu");
    EXPECT_TRUE(shown("PrivacyPanel"));

    // Accepting later in the same process stores the answer; the adverts
    // already started without consent and do not start again.
    answer("Accept");
    EXPECT_EQ(stored(GC::privacy), 1);
    EXPECT_EQ(VelaAds::consentAtInitialization(), false);
    EXPECT_TRUE(GC::policyPanelOn);

    // The next launch starts them with consent, without the panel.
    relaunch();
    open("MainMenu");
    EXPECT_FALSE(shown("PrivacyPanel"));
    EXPECT_EQ(VelaAds::consentAtInitialization(), true);
}

TEST_F(PrivacyPolicyTest, AcceptIsSavedAtOnceAndRepeatedOnEveryVisit) {
    open("MainMenu");
    answer("Accept");
    EXPECT_FALSE(shown("PrivacyPanel"));
    EXPECT_TRUE(GC::policyPanelOn);
    EXPECT_EQ(VelaAds::consentAtInitialization(), true);
    EXPECT_TRUE(sdk::analytics::AnalyticsSdk::isInitialized());
    EXPECT_EQ(analyticsCopies(), 1);
    EXPECT_TRUE(policy().isInvoking(&PrivacyPolicy::GAstart));
    // The waits total 0.25 s and then 0.35 s, on either side of the 0.3 s delay of the pending
    // call.
    game().advance(0.25f);
    EXPECT_TRUE(policy().isInvoking(&PrivacyPolicy::GAstart));
    game().advance(0.1f);
    EXPECT_FALSE(policy().isInvoking(&PrivacyPolicy::GAstart)) << "0.3 s after the answer";

    // Every later visit accepts again without showing the panel.
    open("MainMenu");
    EXPECT_FALSE(shown("PrivacyPanel"));
    // The count stays at one although two visits have accepted: the earlier copy went away with
    // its scene.
    EXPECT_EQ(analyticsCopies(), 1);
    EXPECT_TRUE(policy().isInvoking(&PrivacyPolicy::GAstart));
    closeDailyReward();
    pressBack();
    EXPECT_TRUE(shown("ExitPanel"));
}

TEST_F(PrivacyPolicyTest, ThePanelCanBeClosedAndOpenedWithoutAnAnswer) {
    open("MainMenu");
    tap(object("PrivacyPanel", "Card/Close"));
    EXPECT_FALSE(shown("PrivacyPanel"));
    EXPECT_TRUE(GC::policyPanelOn);
    EXPECT_FALSE(GC::firstTimeCheck) << "no advert start-up";
    EXPECT_FALSE(engine::PlayerPrefs::hasKey(GC::privacy));

    // The settings panel's PRIVACY button brings it back, and the back key is ignored again.
    closeDailyReward();
    tap("SettingsButton");
    tap(object("Settings", "Card/Privacy"));
    EXPECT_TRUE(shown("PrivacyPanel"));
    EXPECT_FALSE(GC::policyPanelOn);
}

TEST_F(PrivacyPolicyTest, OnlyHttpAddressesAreOpened) {
    open("MainMenu");
    tap(object("PrivacyPanel", "Card/PolicyLink"));
    ASSERT_EQ(engine::Application::openedURLs().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    EXPECT_EQ(engine::Application::openedURLs()[0].rfind("https://", 0), 0u);

    // The refused links cover other schemes, an empty string and an https address with a space in
    // it. The count of opened links must stay at the one from the tap above.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", "",
                             "https://ok.example/a b", "market://details?id=x"}) {
        policy().privacyLink = link;
        policy().visitWebsite();
    }
    EXPECT_EQ(engine::Application::openedURLs().size(), 1u);
    // Plain http is accepted as well, which also shows that the refusals above did not block later
    // calls.
    policy().privacyLink = "http://carfootball.example/privacy";
    policy().visitWebsite();
    EXPECT_EQ(engine::Application::openedURLs().size(), 2u);
}

}  // namespace
}  // namespace menu_test
