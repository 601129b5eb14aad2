/*
 * Builds a match's overlay panels as hidden object trees and stores references to them, and to the
 * texts and buttons it changes later, in the GamePlayManager. A PanelBuilder makes the common
 * frame and remembers the card it made last, so a panel function first calls panel() and then
 * fills card() and adds rowButton()s. A click runs a closure with its own reference to the
 * manager, so the builder is not needed after the build. The panels share one canvas and are
 * created in stacking order, while the loading cover has a canvas of its own above them.
 */
#include "content/gameplay/match_panels.hpp"

#include <functional>

#include "content/gameplay/match_sprites.hpp"
#include "content/gameplay/match_widgets.hpp"
#include "content/gameplay/pop_in.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/match/game_play_manager.hpp"

namespace content::gameplay {

namespace ui = engine::ui;
using art::Icon;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Above the HUD's canvas, which match_ui.cpp creates with order 10, and below the loading cover,
// so an open panel covers the HUD and the cover hides both.
constexpr int kPanelOrder = 20;
constexpr int kLoadingOrder = 30;

using Op = std::function<void(match::GamePlayManager&)>;

// Holds what the panel functions share: the canvas, the manager and the current card. It is a
// local of buildMatchPanels, so a click handler must not capture it.
class PanelBuilder {
public:
    PanelBuilder(GameObject& canvas, match::GamePlayManager& gpm) : canvas_(canvas), gpm_(gpm) {}

    // A hidden panel: the backdrop with a card that pops up in real time.
    GameObject& panel(const std::string& name, Vec2 size, const std::string& title, Color titleColor = look::ink) {
        GameObject& b = backdrop(canvas_, name);
        GameObject& c = gameplay::card(b, "Card", size, title, titleColor);
        auto& pop = c.add<PopIn>();
        pop.unscaledTime = true;  // panels open with the game frozen
        // Hidden at the root, so one setActive(true) on the returned object brings back backdrop
        // and card together.
        b.setActive(false);
        // From here card() and rowButton() work on this card until the next panel() call. Before
        // the first panel() the pointer is null and neither may be used.
        card_ = &c;
        return b;
    }
    GameObject& card() { return *card_; }

    // A button in a row along the card's bottom: slot i of n, each `width` wide.
    GameObject& rowButton(const std::string& name, const std::string& caption, int i, int n, float width, Op op,
                          ButtonLook l = {}) {
        const float gap = 18, h = 78;
        // The row is centred on the card. Three buttons of 190 make a total of 606 and land at x =
        // -208, 0 and 208; two of 200 make 418 and land at -109 and 109. The total has to stay
        // below the card's width.
        const float total = float(n) * width + float(n - 1) * gap;
        const float x = -total / 2 + width / 2 + float(i) * (width + gap);
        return button(*card_, name, caption, at({0.5f, 1}, {x, -28}, {width, h}), bind(std::move(op)), l);
    }
    std::function<void()> bind(Op op) {
        // Copied into the closure along with the operation, because the button outlives this
        // builder; reaching gpm_ through this would dangle once the build returns.
        engine::Ref<match::GamePlayManager> gpm = gpm_;
        return [gpm, op = std::move(op)] { op(*gpm); };
    }

private:
    GameObject& canvas_;
    match::GamePlayManager& gpm_;
    GameObject* card_ = nullptr;
};

ButtonLook withIcon(Color face, std::shared_ptr<const engine::Sprite> icon) {
    return {.face = face, .icon = std::move(icon)};
}

void pausePanel(PanelBuilder& p, match::GamePlayManager& gpm) {
    gpm.pausePanel = p.panel("Pause panel", {520, 440}, "PAUSED");
    GameObject& c = p.card();
    // Offsets run down from the card's top: 104, 196 and 288 with buttons 76 tall leave gaps of
    // 16, and the last one ends at 364, clear of the hint at the bottom of the 440 card.
    auto column = [&](const char* name, const char* caption, float y, Op op, ButtonLook l) {
        button(c, name, caption, at({0.5f, 0}, {0, y}, {340, 76}), p.bind(std::move(op)), l);
    };
    column("Resume", "RESUME", 104, [](auto& g) { g.resumeGame(); }, withIcon(look::go, play::iconSprite(Icon::ArrowRight)));
    column("Restart", "RESTART", 196, [](auto& g) { g.restartGame(); },
           withIcon(look::blue, matchIcon(MatchIcon::Replay)));
    column("Menu", "MAIN MENU", 288, [](auto& g) { g.toMainMenu(); }, withIcon(look::grey, matchIcon(MatchIcon::Home)));
    label(c, "Hint", at({0.5f, 1}, {0, -14}, {480, 26}), 17, "Esc / P to resume", Color(1, 1, 1, 0.6f));
}

void completePanel(PanelBuilder& p, match::GamePlayManager& gpm) {
    gpm.levelCompletePanel = p.panel("Level complete panel", {700, 420}, "LEVEL COMPLETE!", look::gold);
    GameObject& c = p.card();
    for (int i = 0; i < 3; ++i) {
        // The middle star (i = 1) is larger and sits 16 higher than its neighbours at x = -92 and
        // 92.
        const float x = float(i - 1) * 92, y = i == 1 ? 84 : 100;
        picture(c, "Star " + std::to_string(i + 1), at({0.5f, 0}, {x, y}, {i == 1 ? 96.0f : 76.0f, i == 1 ? 96.0f : 76.0f}),
                play::iconSprite(Icon::Star));
    }
    engine::Image& coins = plate(c, "Coins", at({0.5f, 0}, {0, 200}, {420, 70}), Color(0.02f, 0.03f, 0.05f, 0.7f));
    picture(coins.gameObject(), "Coin", at({0, 0.5f}, {12, 0}, {54, 54}), play::iconSprite(Icon::Coin));
    // Anchored to the plate's edges, so size is added to the plate's 420 by 70: the text is 334
    // wide and, moved right by 33, runs from 76 to 410, just past the coin, which ends at 66.
    gpm.rewardedCoinText =
        label(coins.gameObject(), "Reward", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {33, 0}, .size = {-86, 0}},
              32, "获得金币 : 0", look::gold);
    p.rowButton("Menu", "MENU", 0, 3, 190, [](auto& g) { g.toMainMenu(); }, withIcon(look::grey, matchIcon(MatchIcon::Home)));
    p.rowButton("Replay", "REPLAY", 1, 3, 190, [](auto& g) { g.restartGame(); },
                withIcon(look::blue, matchIcon(MatchIcon::Replay)));
    gpm.nextBtn = p.rowButton("Next", "NEXT", 2, 3, 190, [](auto& g) { g.continueBtn(); },
                              withIcon(look::go, matchIcon(MatchIcon::Next)));
}

void ratePanel(PanelBuilder& p, match::GamePlayManager& gpm) {
    gpm.rateUsPanel = p.panel("Rate panel", {560, 340}, "ENJOYING IT?", look::gold);
    GameObject& c = p.card();
    // Five stars of 60 placed 66 apart; i - 2 centres them, from x = -132 to 132.
    for (int i = 0; i < 5; ++i)
        picture(c, "Star " + std::to_string(i + 1), at({0.5f, 0}, {float(i - 2) * 66, 92}, {60, 60}),
                play::iconSprite(Icon::Star));
    label(c, "Ask", at({0.5f, 0}, {0, 164}, {500, 36}), 24, "Give us five stars on the store!");
    p.rowButton("Later", "LATER", 0, 2, 200, [](auto& g) { g.toggleRatePanel(false); }, {.face = look::grey});
    p.rowButton("Rate", "RATE", 1, 2, 200, [](auto& g) { g.RateUs(); }, withIcon(look::go, play::iconSprite(Icon::Star)));
}

void failPanel(PanelBuilder& p, match::GamePlayManager& gpm) {
    gpm.levelFailPanel = p.panel("Level fail panel", {700, 360}, "LEVEL FAILED", Color::hex(0xFF6B5A));
    GameObject& c = p.card();
    engine::Text& offer = label(c, "Offer", at({0.5f, 0}, {0, 104}, {620, 110}), 26,
                                "Stuck? Watch a short video to skip this level.");
    // Lets the offer break into lines inside its 620 by 110 box instead of running past the card,
    // also if a longer text is set through rewardText.
    offer.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    gpm.rewardText = offer;
    // Leaving from here goes by way of the confirm panel, whose YES calls toMainMenu; the Menu
    // buttons of the pause and complete panels call it directly.
    p.rowButton("Menu", "MENU", 0, 3, 190, [](auto& g) { g.toggleConfirmPanel(true); },
                withIcon(look::grey, matchIcon(MatchIcon::Home)));
    p.rowButton("Retry", "RETRY", 1, 3, 190, [](auto& g) { g.restartGame(); },
                withIcon(look::blue, matchIcon(MatchIcon::Replay)));
    gpm.skipBtn = p.rowButton("Skip", "SKIP", 2, 3, 190, [](auto& g) { g.showConsoliRewardedAd(); },
                              withIcon(look::go, matchIcon(MatchIcon::Video)));
}

void confirmPanel(PanelBuilder& p, match::GamePlayManager& gpm) {
    gpm.confirmPanel = p.panel("Confirm panel", {560, 320}, "LEAVE THE MATCH?");
    label(p.card(), "Warning", at({0.5f, 0}, {0, 112}, {500, 60}), 24, "This level is not won yet.",
          Color(1, 1, 1, 0.85f));
    p.rowButton("No", "NO", 0, 2, 200, [](auto& g) { g.toggleConfirmPanel(false); }, {.face = look::grey});
    p.rowButton("Yes", "YES", 1, 2, 200, [](auto& g) { g.toMainMenu(); }, {.face = look::red});
}

void halfTimePanel(PanelBuilder& p, match::GamePlayManager& gpm) {
    gpm.halfTimePanel = p.panel("Half-time panel", {560, 320}, "HALF-TIME");
    label(p.card(), "Next", at({0.5f, 0}, {0, 104}, {500, 80}), 26, "First half over. The second half starts when you are ready.",
          Color(1, 1, 1, 0.85f));
    // The handler hides this panel itself, so it needs a reference of its own: by the time of the
    // click p and gpm's parameter here are gone.
    engine::Ref<engine::GameObject> panel = *gpm.halfTimePanel;
    p.rowButton("Continue", "PLAY ON", 0, 1, 280,
                [panel](auto& g) {
                    g.timeScaleNetural();
                    panel->setActive(false);
                },
                withIcon(look::go, play::iconSprite(Icon::ArrowRight)));
}

void tutorial(GameObject& canvas, match::GamePlayManager& gpm) {
    // A hint card at the top, over a game that keeps running.
    engine::Image& hint = plate(canvas, "Tutorial hint", at({0.5f, 0}, {0, 110}, {620, 120}), look::card);
    // There is no backdrop here, so the card alone stops touches from reaching the controls
    // beneath it.
    hint.raycastTarget = true;
    GameObject& h = hint.gameObject();
    picture(h, "Kick", at({0, 0.5f}, {16, 0}, {84, 84}), play::iconSprite(Icon::Kick));
    // Between the icon (left) and the button (right).
    engine::Text& t = label(h, "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {-15, 0}, .size = {-250, -20}},
                            22, "Drive into the ball slowly to catch it, then press KICK.", look::ink,
                            engine::TextAnchor::MiddleLeft);
    t.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    engine::Ref<match::GamePlayManager> g = gpm;
    // Captures its own reference to the manager, as bind() does for the panels, because this card
    // is made without a PanelBuilder.
    button(h, "Got it", "OK", at({1, 0.5f}, {-16, 0}, {110, 64}), [g] { g->tutorail1End(); });
    h.setActive(false);
    gpm.tutorial1 = h;
}

// The caller gets the canvas and the manager gets the cover inside it, so showing and hiding act
// on the cover while the canvas stays active.
GameObject& loadingCover(engine::Scene& scene, match::GamePlayManager& gpm) {
    GameObject& canvas = ui::createCanvas(scene, "Loading canvas", kLoadingOrder);
    GameObject& cover = ui::createStretched(canvas, "Loading panel");
    cover.add<engine::Image>().color = Color(0.03f, 0.05f, 0.09f, 1);
    picture(cover, "Ball", at({0.5f, 0.5f}, {0, -40}, {120, 120}), play::iconSprite(Icon::Kick));
    label(cover, "Loading", at({0.5f, 0.5f}, {0, 60}, {600, 60}), 40, "LOADING...");
    cover.setActive(false);
    gpm.loadingPanel = cover;
    return canvas;
}

}  // namespace

MatchPanels buildMatchPanels(engine::Scene& scene, match::GamePlayManager& gpm) {
    MatchPanels out;
    GameObject& canvas = ui::createCanvas(scene, "Match panels", kPanelOrder);
    out.canvas = &canvas;
    // Built first, so the backdrops and cards added to the same canvas afterwards lie over the
    // hint.
    tutorial(canvas, gpm);
    PanelBuilder p(canvas, gpm);
    pausePanel(p, gpm);
    halfTimePanel(p, gpm);
    completePanel(p, gpm);
    ratePanel(p, gpm);  // over the win panel it comes with
    failPanel(p, gpm);
    // After the fail panel, whose Menu button asks for it, so that it comes up on top.
    confirmPanel(p, gpm);
    out.loadingCanvas = &loadingCover(scene, gpm);
    return out;
}

}  // namespace content::gameplay
