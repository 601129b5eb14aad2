// The scene "MainMenu": the game's logo over the stadium, PLAY, the round
// buttons for rating, more apps, settings and quitting, the cross-promotion
// panel, and the panels on top: settings, the quit question, the privacy
// consent and the loading overlay.
#include <string>

#include "content/build_list.hpp"
#include "content/gameplay/match_sprites.hpp"
#include "content/menus/menu_art.hpp"
#include "content/menus/menu_kit.hpp"
#include "content/menus/daily_reward_panel.hpp"
#include "content/menus/menu_scenes.hpp"
#include "content/menus/selection_scenes.hpp"
#include "content/play/play_sprites.hpp"
#include "content/ui/save_notice.hpp"
#include "engine/core/game_object.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/privacy_policy.hpp"
#include "game/menus/settings_panel.hpp"
#include "game/menus/radial_loading_bar.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/cp_manager.hpp"
#include "game/monetization/load_cp.hpp"

namespace content::menus {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
namespace ui = engine::ui;

constexpr const char* kPrivacyLink = "https://carfootball.io/privacy";

// A round icon button with its caption under it.
GameObject& roundWithCaption(GameObject& parent, const std::string& name, const std::string& caption, float x, float y,
                             std::shared_ptr<const engine::Sprite> icon, Color face, std::function<void()> action) {
    // `x` and `y` are measured from the middle of the parent, with y growing downwards.
    GameObject& b = gameplay::roundButton(parent, name, at({0.5f, 0.5f}, {x, y}, {108, 108}), std::move(icon),
                                          std::move(action), face);
    // A child of the button, anchored to its bottom edge, so it moves and hides together with the
    // button.
    gameplay::label(b, "Caption", at({0.5f, 1}, {0, 40}, {170, 34}), 22, caption);
    return b;
}

// A card with a title, a message and room for buttons along its bottom.
GameObject& questionCard(GameObject& root, Vec2 size, const std::string& title, const std::string& message) {
    GameObject& card = gameplay::card(root, "Card", size, title, look::gold);
    // The anchors stretch over the card, so the size is what gets taken off it: a 640 by 360 card
    // leaves 560 by 120 for the message. The height removed keeps the text clear of the title and
    // the buttons.
    gameplay::label(card, "Message", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, -12},
                                      .size = {-80, -240}},
                    28, message);
    return card;
}

// Sets up one promotion in two halves: the store holds where its files are, and the LoadCp script
// is tied to the picture and the button. Both objects are made in the scene, outside the canvas.
void addPromotion(engine::Scene& scene, GameObject& canvas, const std::string& promoBaseUrl) {
    auto& store = scene.create("cpManager").add<cpManager>();
    const std::string base = promoBaseUrl + "/1";
    // The link, the status and the picture each have their own file under `base`. The last three
    // fields start out empty. This entry has index 0 in the list, and the panel's CpID below is 0
    // too.
    store._links.push_back({"promo 1", base + "/link.txt", base + "/status.txt", base + "/image.png", std::nullopt,
                            std::nullopt, nullptr});
    // Nothing shows until the picture is there: the raw image starts disabled
    // and its first child, the frame and badge, inactive.
    GameObject& promo = ui::createRect(canvas, "Promotion", at({1, 0.5f}, {-26, 40}, {300, 170}));
    auto& raw = promo.add<engine::RawImage>();
    auto& button = promo.add<engine::Button>();
    // Off at first, so a tap on the still empty area does nothing.
    button.interactable = false;
    // With stretched anchors a positive size makes the plate larger than its parent: 14 more each
    // way, or 7 past each edge of the picture.
    engine::Image& frame = gameplay::plate(promo, "Frame", {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                            .size = {14, 14}},
                                           look::gold);
    // The frame is drawn over the picture, so its middle has to stay open or it would hide the
    // promotion.
    frame.fillCenter = false;
    engine::Image& badge = gameplay::plate(frame.gameObject(), "Badge", at({0.5f, 0}, {0, -22}, {180, 38}), look::red);
    gameplay::label(badge.gameObject(), "Text", fill(), 20, "NEW GAME!");
    // The badge is a child of the frame, so this one switch hides both.
    frame.gameObject().setActive(false);
    auto& panel = scene.create("LoadCp").add<LoadCp>();
    panel.CpID = 0;
    panel.YourRawImage = raw;
    Ref<LoadCp> ref = panel;
    button.onClick.addListener([ref] { ref->OpenLink(); });
}

// The whole panel is built first and then switched off, so it stays hidden until the menu shows
// it. The returned root must be stored in the menu's `exitPanel`, as buildMainMenu does.
GameObject& exitPanel(GameObject& canvas, Ref<MainMenu> menu) {
    GameObject& root = gameplay::backdrop(canvas, "ExitPanel");
    GameObject& card = questionCard(root, {640, 360}, "QUIT GAME?", "Do you really want to leave the stadium?");
    pillButton(card, "No", "NO", at({0.5f, 1}, {-140, -34}, {240, 84}), [menu] { menu->NoResumePlay(); }, look::go);
    pillButton(card, "Yes", "YES", at({0.5f, 1}, {140, -34}, {240, 84}), [menu] { menu->YesExit(); }, look::red);
    root.setActive(false);
    return root;
}

// Each answer, the link and the close button call the PrivacyPolicy script. Unlike exitPanel, this
// returns the root without switching it off.
GameObject& privacyPanel(GameObject& canvas, Ref<PrivacyPolicy> policy) {
    GameObject& root = gameplay::backdrop(canvas, "PrivacyPanel");
    GameObject& card = questionCard(
        root, {820, 500}, "PRIVACY POLICY",
        "Car Football is free because of adverts. To show them and to improve the game, our advert and analytics "
        "partners use data from your device. Tap ACCEPT to agree, or DECLINE to play with adverts that do not use "
        "your data for personalisation.");
    gameplay::picture(card, "Shield", at({0, 0}, {30, 16}, {70, 70}), menuIcon(MenuIcon::Shield));
    GameObject& link = ui::createRect(card, "PolicyLink", at({0.5f, 1}, {0, -132}, {420, 44}));
    // Zero alpha keeps the image invisible while still giving the button a surface to receive
    // taps; the visible parts are the text and the underline.
    link.add<engine::Image>().color = Color(0, 0, 0, 0);  // the hit area
    link.add<engine::Button>().onClick.addListener([policy] { policy->visitWebsite(); });
    gameplay::label(link, "Text", fill(), 24, "Read our privacy policy", Color::hex(0x7FC4FF));
    gameplay::plate(link, "Underline", at({0.5f, 1}, {0, -4}, {270, 3}), Color::hex(0x7FC4FF));
    pillButton(card, "Decline", "DECLINE", at({0.5f, 1}, {-160, -36}, {270, 84}), [policy] { policy->declinePolicy(); },
               look::grey);
    pillButton(card, "Accept", "ACCEPT", at({0.5f, 1}, {160, -36}, {270, 84}), [policy] { policy->acceptPolicy(); },
               look::go);
    // Closing without an answer leaves the adverts unstarted, as the panel's toggle does.
    gameplay::roundButton(card, "Close", at({1, 0}, {18, -18}, {66, 66}), menuIcon(MenuIcon::Close),
                          [policy] { policy->togglePrivacyPanel(false); }, look::red);
    return root;
}

}  // namespace

// The scripts come first, because the buttons and panels capture Refs to them. The visible parts
// follow from back to front, and each panel is handed to its script once it is built.
void buildMainMenu(engine::Scene& scene, const ContentOptions& options) {
    addPersistentObjects(scene);
    GameObject& canvas = menuCanvas(scene);

    auto& menu = scene.create("MainMenu").add<MainMenu>();
    // The settings panel is given this same sound further down, so it has to be set before that
    // call.
    menu.btnSound = clickSound(scene);
    Ref<MainMenu> m = menu;
    auto& policy = scene.create("PrivacyPolicy").add<PrivacyPolicy>();
    policy.privacyLink = kPrivacyLink;
    Ref<PrivacyPolicy> p = policy;
    // The analytics SDK's object, copied on each acceptance: a template kept
    // under an inactive root so the template itself never runs.
    GameObject& templates = scene.create("Templates");
    // Switched off before the template is created beneath it, so the template is not active even
    // for a moment.
    templates.setActive(false);
    policy.GA = scene.create("GameAnalytics", {.parent = templates});

    // The logo, gold on the stadium.
    engine::Image& logo = gameplay::picture(canvas, "Logo", at({0.5f, 0}, {0, 40}, {820, 136}), logoSprite());
    // The logo is fitted inside the 820 by 136 box with its proportions kept, not stretched to
    // fill it.
    logo.preserveAspect = true;
    gameplay::label(canvas, "Tagline", at({0.5f, 0}, {0, 184}, {700, 40}), 28, "ROCKET CARS  •  BIG GOALS",
                    Color(1, 1, 1, 0.9f));

    // Must come before the daily reward panel, which dereferences `menu.coins` so that a coin
    // prize updates this same text.
    menu.coins = coinBalance(canvas);

    pillButton(canvas, "Play", "PLAY", at({0.5f, 0.5f}, {0, 40}, {420, 124}), [m] { m->toModeSelection(); }, look::go,
               menuIcon(MenuIcon::Play), 60);

    // The four buttons sit at -270, -90, 90 and 270, which is 180 apart and centred. That spacing
    // leaves room for the captions, each 170 wide.
    const float row = 220;
    roundWithCaption(canvas, "RateUs", "RATE US", -270, row, play::iconSprite(art::Icon::Star), look::gold,
                     [m] { m->RateUs(); });
    roundWithCaption(canvas, "MoreApps", "MORE GAMES", -90, row, menuIcon(MenuIcon::MoreApps), look::blue,
                     [m] { m->MoreApps(); });
    // The action is empty because the settings panel does not exist yet; the real listener is
    // added once the panel has been made.
    GameObject& settingsButton =
        roundWithCaption(canvas, "SettingsButton", "SETTINGS", 90, row, menuIcon(MenuIcon::Settings), look::purple, [] {});
    roundWithCaption(canvas, "Quit", "QUIT", 270, row, menuIcon(MenuIcon::Quit), look::red,
                     [m] { m->toggleExitScreen(true); });

    // Placed before the panels, so that an open panel covers the promotion.
    addPromotion(scene, canvas, options.promoBaseUrl);

    // Panels, later ones on top. The daily reward's panel shows by itself
    // when a prize is due, and places its gift button down the left side.
    GameObject& gift = ui::createRect(canvas, "DailyReward", {.anchorMin = {0, 0}, .anchorMax = {0, 0},
                                                              .pivot = {0, 0}, .position = {24, 267}, .size = {150, 150}});
    // The holder, the panel and the button depend on one another in that order: the panel needs
    // `gift` to place, and the button that goes inside `gift` needs the finished panel to open.
    DailyRewardParts daily = dailyRewardPanel(canvas, *menu.coins, gift);
    dailyRewardButton(gift, fill(), daily.panel);
    gameplay::label(gift, "Caption", at({0.5f, 1}, {0, 30}, {200, 34}), 22, "DAILY REWARD");
    // Takes the policy's Ref as well, so the policy script must already exist here.
    SettingsPanel& settings = addSettingsPanel(scene, canvas, menu.btnSound, p);
    Ref<SettingsPanel> sp = settings;
    settingsButton.get<engine::Button>()->onClick.addListener([sp] { sp->openSettings(); });
    menu.exitPanel = exitPanel(canvas, m);
    // Made after the settings and quit panels, so the consent card lies above both when they are
    // open together.
    policy.privacyPanel = privacyPanel(canvas, p);
    LoadingOverlay loading = loadingOverlay(canvas);
    loading.root.add<RadialLoadingBar>().loadingBar = loading.ring.transform();
    menu.loading = loading.root;

    // Added after everything else, so the notice is drawn above the loading overlay too.
    content::ui::addSaveNotice(canvas, engine::PlayerPrefs::savingDisabledReason());
}

}  // namespace content::menus
