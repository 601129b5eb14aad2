/*
 * Draws the current overlays as ordinary UI objects under one canvas. Each sync reads the overlay
 * list, builds objects only where an advert differs from the one last built in that place, then
 * updates positions, texts and visibility on the existing ones. The objects are kept in one static
 * View and hidden rather than destroyed when their advert goes away. Taps flow the other way:
 * button listeners call the press and click functions, and the next sync shows the result.
 */
#include "sdks/ads/overlay_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "sdks/ads/overlay.hpp"

namespace sdk::ads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;

// The house adverts: made-up games, each with its colours.
struct Theme {
    const char* headline;
    const char* tagline;
    const char* action;
    Color background;
    Color accent;
};

const Theme kThemes[] = {
    {"Stunt Arena", "Flip it, boost it, land it!", "Play now", Color::hex(0x1E3A8A), Color::hex(0xF59E0B)},
    {"Turbo Karts", "Race your friends tonight", "Install", Color::hex(0x065F46), Color::hex(0xF43F5E)},
    {"Goal Rush", "Every second counts", "Play free", Color::hex(0x7C2D12), Color::hex(0x38BDF8)},
    {"Sky Racers", "Take the race to the clouds", "Get it", Color::hex(0x4C1D95), Color::hex(0x34D399)},
};

// Each ad unit always shows the same house advert.
const Theme& themeFor(const std::string& unit) {
    // FNV-1a hash, which depends only on the bytes, so a unit keeps its theme from run to run. The
    // unit "a" hashes to a multiple of 4 and gets the first of the four themes. Adding or removing
    // a theme reshuffles the choice.
    std::uint32_t h = 2166136261u;
    // Read as unsigned char, since a negative char would be sign-extended and change the high bits
    // of the hash.
    for (unsigned char c : unit) h = (h ^ c) * 16777619u;
    return kThemes[h % (sizeof(kThemes) / sizeof(kThemes[0]))];
}

// ---------------------------------------------------------------- building blocks

GameObject& uiChild(GameObject& parent, const char* name) {
    // The RectTransform is added here because span and pin dereference it without a check.
    GameObject& g = parent.scene().create(name, {.parent = parent, .layer = engine::kUILayer});
    g.add<RectTransform>();
    return g;
}

// A child filling the part of its parent between the anchors, inset by the offsets.
RectTransform& span(GameObject& g, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0}) {
    // Y runs downward: anchors (0, 0) to (1, 0) with offsets (0, 0) to (0, 10) give a bar of full
    // width, 10 high, along the top edge. Right and bottom insets are therefore negative.
    auto& rt = *g.get<RectTransform>();
    rt.setAnchors(anchorMin, anchorMax);
    rt.pivot = {0.5f, 0.5f};
    rt.setOffsetMin(offsetMin);
    rt.setOffsetMax(offsetMax);
    return rt;
}

// A child of a fixed size whose pivot sits on the anchor point.
RectTransform& pin(GameObject& g, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0}) {
    // With the pivot on the anchor, an offset is the gap to that edge: anchor (1, 0.5) and offset
    // (-8, 0) leave the right side 8 inside the parent, centred vertically.
    auto& rt = *g.get<RectTransform>();
    rt.setAnchor(anchor);
    rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = offset;
    return rt;
}

// Decorations pass false for catchesTaps, so a tap on them reaches the panel behind, such as the
// card with the click listener.
Image& panel(GameObject& g, Color color, bool catchesTaps = true) {
    auto& img = g.add<Image>();
    img.color = color;
    img.raycastTarget = catchesTaps;
    return img;
}

// Long text wraps at the width of its box and may spill below it instead of being cut off.
Text& label(GameObject& g, const std::string& text, float size, TextAnchor align, Color color = Color::white()) {
    auto& t = g.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    t.verticalOverflow = engine::VerticalWrapMode::Overflow;
    return t;
}

// Places a rectangle given in reference pixels so that an edge or corner
// advert stays on its edge or corner in a window of any shape.
void placeOnScreen(RectTransform& rt, const Rect& r) {
    // Using one value as both anchor and pivot puts the near edge at anchor * (total - size), so
    // dividing pos by total - size gives the anchor back. A strip 320 wide at x 480 gets 480 / 960
    // = 0.5 and stays centred; one 50 high at y 670 gets 670 / 670 = 1 and stays at the bottom.
    auto axis = [](float pos, float size, float total, float& anchor, float& sizeDelta, bool& stretch) {
        // Half a pixel of tolerance, so a size that rounding left just short of the full extent
        // still stretches.
        stretch = size >= total - 0.5f;
        // The middle is used where there is no free space, which also avoids dividing by zero.
        anchor = stretch || total - size <= 0 ? 0.5f : pos / (total - size);
        sizeDelta = stretch ? 0 : size;
    };
    float ax, ay, sx, sy;
    bool fullX, fullY;
    axis(r.x, r.width, kReferenceWidth, ax, sx, fullX);
    axis(r.y, r.height, kReferenceHeight, ay, sy, fullY);
    // A stretched axis spans the parent from 0 to 1, and its zero sizeDelta adds nothing to that.
    rt.anchorMin = {fullX ? 0.0f : ax, fullY ? 0.0f : ay};
    rt.anchorMax = {fullX ? 1.0f : ax, fullY ? 1.0f : ay};
    rt.pivot = {ax, ay};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {sx, sy};
}

// Scale applies to box and text alike: at 1.5 the badge is 96 by 27 with text of size 18. It hangs
// from the middle of the parent's top edge and lets taps through.
void addTestBadge(GameObject& parent, float scale) {
    auto& badge = uiChild(parent, "Test badge");
    pin(badge, {0.5f, 0}, Vec2{64, 18} * scale);
    panel(badge, Color(0, 0, 0, 0.6f), false);
    auto& text = uiChild(badge, "Text");
    span(text, {0, 0}, {1, 1});
    label(text, "Test Ad", 12 * scale, TextAnchor::MiddleCenter);
}

// ---------------------------------------------------------------- the view

struct BannerItem {
    // The fields below record what the objects were built for; syncOverlayView compares them with
    // the overlay to decide on a rebuild. The rectangle is not among them, since moving needs
    // none.
    Ref<GameObject> root;
    std::string unit;
    OverlayKind kind = OverlayKind::Banner;
    bool testAd = false;
};

// Keeps hold of the parts that change while the advert runs, so that updateFullScreen can alter
// them without a rebuild.
struct FullScreenItem {
    Ref<GameObject> root;
    std::string key;  // network, kind and unit it was built for
    Ref<Text> countdown;
    Ref<Image> progress;
    Ref<GameObject> progressBar;
    Ref<GameObject> button;
    Ref<Text> buttonText;
};

struct View {
    Ref<GameObject> root;
    Ref<GameObject> bannerLayer;  // below
    Ref<GameObject> fullLayer;    // above
    std::vector<BannerItem> banners;
    FullScreenItem full;
};

View& view() {
    static View v;
    return v;
}

// Hidden first, so it leaves the picture no matter when the destruction takes effect. The
// reference is cleared even if the object was already gone, leaving the item ready for a new
// build.
void retire(Ref<GameObject>& obj) {
    if (GameObject* g = obj.get()) {
        g->setActive(false);
        engine::destroy(*g);
    }
    obj = nullptr;
}

// Leaves the root unplaced: syncOverlayView positions it right after the build and again on later
// syncs. It overwrites item.root, so an older object must be retired first.
void buildBanner(BannerItem& item, const Overlay& o) {
    GameObject& root =
        uiChild(*view().bannerLayer, o.kind == OverlayKind::MediumRectangle ? "Medium rectangle" : "Banner");
    const Theme& t = themeFor(o.unitId);
    panel(root, t.background);  // a tap on the advert is the advert's, not the game's
    auto& accent = uiChild(root, "Accent");
    if (o.kind == OverlayKind::MediumRectangle) {
        // The rectangle has its accent along the top and stacks headline, tagline and action in
        // bands given as fractions of its height.
        span(accent, {0, 0}, {1, 0}, {0, 0}, {0, 10});
        panel(accent, t.accent, false);
        auto& headline = uiChild(root, "Headline");
        span(headline, {0, 0.12f}, {1, 0.42f}, {12, 0}, {-12, 0});
        label(headline, t.headline, 32, TextAnchor::MiddleCenter);
        auto& tagline = uiChild(root, "Tagline");
        span(tagline, {0, 0.42f}, {1, 0.62f}, {12, 0}, {-12, 0});
        label(tagline, t.tagline, 16, TextAnchor::MiddleCenter, Color::gray(0.9f));
        auto& cta = uiChild(root, "Action");
        pin(cta, {0.5f, 0.86f}, {160, 44});
        panel(cta, t.accent, false);
        auto& ctaText = uiChild(cta, "Text");
        span(ctaText, {0, 0}, {1, 1});
        label(ctaText, t.action, 20, TextAnchor::MiddleCenter, Color::black());
    } else {
        // A strip is too low for stacking everything, so the accent runs down the left side and
        // the action sits on the right.
        span(accent, {0, 0}, {0, 1}, {0, 0}, {6, 0});
        panel(accent, t.accent, false);
        auto& headline = uiChild(root, "Headline");
        // The right inset of 86 keeps the text off the action, which takes 70 plus a margin of 8,
        // and leaves a gap of 8.
        span(headline, {0, 0}, {1, 0.62f}, {14, 2}, {-86, 0});
        label(headline, t.headline, 20, TextAnchor::MiddleLeft);
        auto& tagline = uiChild(root, "Tagline");
        span(tagline, {0, 0.55f}, {1, 1}, {14, 0}, {-86, -2});
        label(tagline, t.tagline, 12, TextAnchor::MiddleLeft, Color::gray(0.85f));
        auto& cta = uiChild(root, "Action");
        pin(cta, {1, 0.5f}, {70, 34}, {-8, 0});
        panel(cta, t.accent, false);
        auto& ctaText = uiChild(cta, "Text");
        span(ctaText, {0, 0}, {1, 1});
        label(ctaText, t.action, 13, TextAnchor::MiddleCenter, Color::black());
    }
    if (o.testAd) addTestBadge(root, 1);
    item.root = root;
    item.unit = o.unitId;
    item.kind = o.kind;
    item.testAd = o.testAd;
}

// Builds the parts that stay fixed for one advert. Countdown, progress and button caption start
// blank or at their defaults and must be filled by updateFullScreen before the advert is seen.
void buildFullScreen(FullScreenItem& item, const Overlay& o, const std::string& key) {
    GameObject& root = uiChild(*view().fullLayer, "Full screen advert");
    span(root, {0, 0}, {1, 1});
    panel(root, Color(0, 0, 0, 0.88f));  // the game below takes no taps

    const Theme& t = themeFor(o.unitId);
    auto& card = uiChild(root, "Card");
    pin(card, {0.5f, 0.5f}, {880, 460});
    panel(card, t.background);
    // The listener captures nothing and asks for the current session when tapped, so it holds no
    // reference that could outlive the advert.
    card.add<engine::Button>().onClick.addListener([] { clickAdvert(); });
    auto& bar = uiChild(card, "Accent");
    span(bar, {0, 0}, {1, 0}, {0, 0}, {0, 14});
    panel(bar, t.accent, false);
    auto& headline = uiChild(card, "Headline");
    span(headline, {0, 0.16f}, {1, 0.44f}, {24, 0}, {-24, 0});
    label(headline, t.headline, 72, TextAnchor::MiddleCenter);
    auto& tagline = uiChild(card, "Tagline");
    span(tagline, {0, 0.46f}, {1, 0.62f}, {24, 0}, {-24, 0});
    label(tagline, t.tagline, 30, TextAnchor::MiddleCenter, Color::gray(0.9f));
    auto& cta = uiChild(card, "Action");
    pin(cta, {0.5f, 0.82f}, {300, 72});
    panel(cta, t.accent, false);
    auto& ctaText = uiChild(cta, "Text");
    span(ctaText, {0, 0}, {1, 1});
    label(ctaText, t.action, 32, TextAnchor::MiddleCenter, Color::black());

    auto& countdown = uiChild(root, "Countdown");
    span(countdown, {0, 0}, {0.6f, 0}, {24, 20}, {0, 64});
    item.countdown = label(countdown, "", 26, TextAnchor::UpperLeft);

    auto& tag = uiChild(root, "Network");
    span(tag, {0.5f, 1}, {1, 1}, {0, -40}, {-24, -14});
    label(tag, o.network == Network::Secondary ? "Vela Ads" : "Sponsored", 18, TextAnchor::LowerRight,
          Color::gray(0.75f));
    if (!o.personalised) {
        auto& npa = uiChild(root, "Consent");
        span(npa, {0, 1}, {0.5f, 1}, {24, -40}, {0, -14});
        label(npa, "Non-personalised ad", 18, TextAnchor::LowerLeft, Color::gray(0.75f));
    }
    if (o.testAd) addTestBadge(root, 1.5f);

    auto& progressBar = uiChild(root, "Progress");
    span(progressBar, {0, 1}, {1, 1}, {0, -8}, {0, 0});
    panel(progressBar, Color(1, 1, 1, 0.15f), false);
    auto& fill = uiChild(progressBar, "Fill");
    span(fill, {0, 0}, {1, 1});
    auto& fillImage = panel(fill, t.accent, false);
    // Filled horizontally, the image always covers the whole bar and fillAmount decides how much
    // of it shows.
    fillImage.type = Image::Type::Filled;
    fillImage.fillMethod = Image::FillMethod::Horizontal;

    // The close or skip button, where the overlay state says it is.
    auto& button = uiChild(root, "Close");
    // The reference rectangle is turned into an offset from the top-right corner: 1200 + 64 - 1280
    // = -16 across and 16 down. The button so keeps its distance from the corner in a window of
    // another shape.
    pin(button, {1, 0}, {o.button.width, o.button.height},
        {o.button.x + o.button.width - kReferenceWidth, o.button.y});
    panel(button, Color(0, 0, 0, 0.65f));
    button.add<engine::Button>().onClick.addListener([] {
        // The state is read at the press, because the same button changes from skip to close when
        // the video ends. Skip wins when both are offered, as in the caption, and pressClose
        // refuses if closing is not allowed.
        auto now = fullScreenOverlay();
        if (now && now->canSkip)
            pressSkip();
        else
            pressClose();
    });
    auto& buttonText = uiChild(button, "Text");
    span(buttonText, {0, 0}, {1, 1});
    item.buttonText = label(buttonText, "", 20, TextAnchor::MiddleCenter);

    item.root = root;
    // Stored so that the next sync recognises this advert and leaves the objects alone.
    item.key = key;
    item.progress = fillImage;
    item.progressBar = progressBar;
    item.button = button;
}

// Rounds up, so 4.2 shows as 5 and the count reaches 0 only at the end. The small subtraction
// absorbs float error: 3.00005 shows as 3, not 4.
std::string secondsText(float s) { return std::to_string(int(std::ceil(std::max(0.0f, s) - 1e-4f))); }

void updateFullScreen(FullScreenItem& item, const Overlay& o) {
    const bool rewarded = o.kind == OverlayKind::RewardedVideo;
    std::string count;
    // A video of no length has no countdown text, and an interstitial shows none once its video is
    // over.
    if (o.videoLength > 0 && !o.finished)
        count = (rewarded ? "Reward in " : "Video ends in ") + secondsText(o.countdown) + " s";
    else if (rewarded && o.finished)
        count = "Reward earned";
    // Texts are assigned only when they differ, so a label is not rewritten in every frame of the
    // same second.
    if (item.countdown->text != count) item.countdown->text = count;

    item.progressBar->setActive(o.videoLength > 0);
    // With 3 of 12 seconds left the bar is at 1 - 0.25 = 0.75. The length check also keeps the
    // division away from zero.
    if (o.videoLength > 0) item.progress->fillAmount = std::clamp(1 - o.countdown / o.videoLength, 0.0f, 1.0f);

    // An advert that may be neither skipped nor closed yet shows no button at all.
    item.button->setActive(o.canSkip || o.canClose);
    const std::string caption = o.canSkip ? "Skip" : "\u00D7";
    if (item.buttonText->text != caption) {
        item.buttonText->text = caption;
        // The cross is a single glyph and is drawn at twice the size of the word.
        item.buttonText->fontSize = o.canSkip ? 20 : 40;
    }
}

void buildRoot() {
    auto& scene = engine::Application::current().persistentScene();
    engine::CreateOptions options;
    options.layer = engine::kUILayer;
    GameObject& root = scene.create("Ads Overlay", options);
    root.add<RectTransform>();
    auto& canvas = root.add<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kOverlaySortingOrder;
    canvas.navigation = false;  // no advert is clicked by a stray Enter or Space
    canvas.scaleMode = engine::ScaleMode::ScaleWithScreenSize;
    // The canvas uses the reference size of the overlay rectangles, so their numbers can be used
    // as canvas units without conversion.
    canvas.referenceResolution = {kReferenceWidth, kReferenceHeight};
    canvas.matchWidthOrHeight = 0.5f;
    View& v = view();
    // Clears every item of an earlier root before the new one is stored; a kept item could
    // otherwise pass for a built advert that is not under this root.
    v = View{};
    v.root = root;
    // Strips and rectangles first, the full-screen advert over them.
    for (auto* layer : {&v.bannerLayer, &v.fullLayer}) {
        GameObject& g = uiChild(root, layer == &v.bannerLayer ? "Banners" : "Full screen");
        span(g, {0, 0}, {1, 1});
        *layer = g;
    }
}

}  // namespace

// Null until an advert has first been shown with the game's UI running.
engine::GameObject* overlayViewRoot() { return view().root.get(); }

namespace detail {

// Runs at the end of each runtime update. It changes only the view, never the advert state, so
// skipping it leaves the adverts themselves working.
void syncOverlayView() {
    if (!engine::Application::exists()) return;
    const std::vector<Overlay> shown = overlays();
    View& v = view();
    if (!v.root) {
        // Only once the game's UI runs: the first canvas brings up the UI's
        // subsystems, which must not happen while the frame walks them.
        if (shown.empty() || !engine::Application::current().findSubsystem<engine::EventSystem>()) return;
        buildRoot();
    }

    std::size_t used = 0;
    // Points into shown, which is neither changed nor destroyed before the pointer's last use.
    const Overlay* full = nullptr;
    for (const Overlay& o : shown) {
        if (o.kind == OverlayKind::Interstitial || o.kind == OverlayKind::RewardedVideo) {
            full = &o;
            continue;
        }
        // The list must grow before the reference below is taken, since growing may move the
        // items.
        if (used == v.banners.size()) v.banners.emplace_back();
        BannerItem& item = v.banners[used++];
        // Items are matched by position, not by unit. If strips A and B are up and A is hidden, B
        // becomes the first overlay: item 0 is rebuilt for B and item 1 is hidden.
        if (!item.root || item.unit != o.unitId || item.kind != o.kind || item.testAd != o.testAd) {
            retire(item.root);
            buildBanner(item, o);
        }
        // Repeated on every sync, so a banner that moved or was hidden in between ends up in the
        // right place.
        placeOnScreen(*item.root->get<RectTransform>(), o.rect);
        item.root->setActive(true);
    }
    // Items left over are only hidden, so the same advert can return at that position without
    // being built again.
    for (std::size_t i = used; i < v.banners.size(); ++i)
        if (GameObject* g = v.banners[i].root.get()) g->setActive(false);

    FullScreenItem& item = v.full;
    if (full) {
        // Joins what buildFullScreen bakes into the objects. A secondary rewarded video for unit
        // "x" without consent gives "1/3/x/npa". The button's rectangle is left out because
        // beginFullScreen sets the same one for every session.
        const std::string key = std::to_string(int(full->network)) + "/" + std::to_string(int(full->kind)) + "/" +
                                full->unitId + (full->personalised ? "" : "/npa") + (full->testAd ? "/test" : "");
        if (!item.root || item.key != key) {
            retire(item.root);
            buildFullScreen(item, *full, key);
        }
        // Must follow a build, which leaves the countdown and caption empty; the advert is made
        // active only after they are filled.
        updateFullScreen(item, *full);
        item.root->setActive(true);
    } else if (GameObject* g = item.root.get()) {
        // The hidden advert keeps its key, so showing the same one again needs only an update.
        g->setActive(false);
    }
}

}  // namespace detail
}  // namespace sdk::ads
