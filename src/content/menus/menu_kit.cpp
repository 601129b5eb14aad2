/*
 * Supplies the parts that the menu scenes are put together from: canvas with camera, title bar,
 * coin balance, buttons, cards, loading overlay and notices. Each function adds its objects under
 * the parent it is given and returns references for the caller to fill or wire up; nothing is kept
 * here between calls. Children are created in the order they should lie over each other. Overlays
 * and notices are built complete but inactive, so showing one later is just a matter of activating
 * its root.
 */
#include "content/menus/menu_kit.hpp"

#include "content/menus/menu_art.hpp"
#include "content/menus/spin_ring.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace content::menus {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Base of the decorations here. It takes no raycasts, so a picture laid on a button doesn't catch
// the tap meant for the button. With a null sprite, as the title band passes, just the colour is
// given.
engine::Image& image(GameObject& parent, const std::string& name, const ui::RectSpec& layout,
                     std::shared_ptr<const engine::Sprite> sprite, Color color = Color::white()) {
    auto& img = ui::createRect(parent, name, layout).add<engine::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    img.raycastTarget = false;
    return img;
}

engine::Image& sliced(GameObject& parent, const std::string& name, const ui::RectSpec& layout, Color color,
                      float borderScale = 0.6f) {
    // Sliced drawing keeps the panel's corners in shape when the rectangle is stretched;
    // borderScale sets how large they come out.
    engine::Image& img = image(parent, name, layout, play::panelSprite(), color);
    img.type = engine::Image::Type::Sliced;
    img.borderScale = borderScale;
    return img;
}

// Blending towards an opaque colour also raises the alpha: halfway to white, 0.5 would become
// 0.75. Putting c.a back keeps a see-through colour as see-through as it was.
Color lighter(Color c, float by) { return Color::lerp(c, Color::white(), by).withAlpha(c.a); }
Color darker(Color c, float by) { return Color::lerp(c, Color::black(), by).withAlpha(c.a); }

}  // namespace

GameObject& menuCanvas(engine::Scene& scene, const std::string& name) {
    // The camera's colour lies behind the backdrop picture. A scene using this function should not
    // need another camera for its canvas.
    auto& cam = scene.create("Main Camera").add<engine::Camera>();
    cam.clearFlags = engine::CameraClear::SolidColor;
    cam.backgroundColor = Color::hex(0x0A1438);
    GameObject& canvas = ui::createCanvas(scene, name);
    // The picture is 16:9 like the reference; on other shapes it stretches a little.
    image(canvas, "Backdrop", fill(), backdropSprite());
    return canvas;
}

engine::AudioSource& clickSound(engine::Scene& scene) {
    // Adds a new object at each call, so a scene should call it once and pass the source on.
    return scene.create("ButtonSound").add<engine::AudioSource>(engine::AudioClips::buttonClick());
}

engine::Text& titleBar(GameObject& canvas, const std::string& title) {
    // Anchored to both top corners with a width of 0, which means the full canvas width at any
    // window shape; 104 is the height that the content below has to leave free.
    engine::Image& band = image(canvas, "TitleBar", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                     .position = {0, 0}, .size = {0, 104}},
                                nullptr, look::bar);
    // A gold rule under the band.
    image(band.gameObject(), "Rule", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 0}, .size = {0, 4}},
          nullptr, look::gold.withAlpha(0.9f));
    engine::Text& t = gameplay::label(band.gameObject(), "Title", at({0.5f, 0.5f}, {0, 0}, {720, 90}), 52, title,
                                      look::ink);
    t.outlineWidth = 3;
    return t;
}

engine::Text& coinBalance(GameObject& canvas) {
    engine::Image& chip = sliced(canvas, "Coins", at({1, 0}, {-22, 18}, {260, 68}), Color(0, 0, 0, 0.55f));
    image(chip.gameObject(), "CoinIcon", at({0, 0.5f}, {-10, 0}, {78, 78}), play::iconSprite(art::Icon::Coin))
        .preserveAspect = true;
    // The text is 92 narrower than the 260 chip, so 168 wide, and moved 26 to the right to clear
    // the coin. Right alignment lets longer amounts grow towards the coin, not out of the chip.
    return gameplay::label(chip.gameObject(), "Amount", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {26, -1},
                                                         .size = {-92, 0}},
                           36, "0", look::gold, engine::TextAnchor::MiddleRight);
}

GameObject& backButton(GameObject& canvas, std::function<void()> action) {
    // 12 + 80 + 12 = 104, so the button is centred in the title bar's height.
    return gameplay::roundButton(canvas, "Back", at({0, 0}, {22, 12}, {80, 80}), play::iconSprite(art::Icon::ArrowLeft),
                                 std::move(action), Color::hex(0xE0403A, 0.95f));
}

GameObject& cardButton(GameObject& parent, const std::string& name, const std::string& caption,
                       const ui::RectSpec& layout, std::function<void()> action, const CardLook& l) {
    GameObject& card = ui::createRect(parent, name, layout);
    // Shadow, frame (the button's face), then the picture inset in it.
    engine::Image& shadow = sliced(card, "Shadow", fill(), Color(0, 0, 0, 0.45f), 0.8f);
    shadow.rectTransform()->anchoredPosition = {6, 10};
    auto& face = card.add<engine::Image>();
    face.sprite = play::panelSprite();
    face.type = engine::Image::Type::Sliced;
    face.borderScale = 0.8f;
    face.color = l.face;
    // The band grows from 74 to 96 to make room for a subtitle, and the picture shrinks by the
    // same 22.
    const float band = l.subtitle.empty() ? 74 : 96;
    const float inset = 10;
    // The negative size is taken off the card's own. A card 300 high with a subtitle has its
    // picture from 10 to 204, since 300 - 106 = 194. Without a picture a darker shade of the face
    // fills the place.
    engine::Image& pic = image(card, "Picture", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0},
                                                 .position = {0, inset}, .size = {-2 * inset, -(band + inset)}},
                               l.picture, l.picture ? Color::white() : darker(l.face, 0.4f));
    image(pic.gameObject(), "Shine", {.anchorMin = {0, 0}, .anchorMax = {1, kShineShare}, .size = {0, 0}}, shineSprite());
    // With that same card the strip is 92 high and ends 6 above the bottom, so it starts at 202
    // and overlaps the picture by 2, leaving no gap.
    engine::Image& strip = sliced(card, "CaptionBand", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                       .position = {0, -inset * 0.6f}, .size = {-2 * inset, band - 4}},
                                  darker(l.face, 0.25f));
    gameplay::label(strip.gameObject(), "Caption",
                    {.anchorMin = {0, 0}, .anchorMax = {1, l.subtitle.empty() ? 1.0f : 0.62f}, .size = {-16, 0}},
                    l.captionSize, caption, look::ink);
    if (!l.subtitle.empty())
        gameplay::label(strip.gameObject(), "Subtitle",
                        {.anchorMin = {0, 0.58f}, .anchorMax = {1, 1}, .size = {-16, 0}}, 20, l.subtitle,
                        lighter(l.face, 0.75f));
    auto& b = card.add<engine::Button>();
    // The face belongs to the card itself and is what the button tints, so the picture and strip
    // keep their colours.
    b.targetGraphic = face;
    b.onClick.addListener(std::move(action));
    return card;
}

GameObject& pillButton(GameObject& parent, const std::string& name, const std::string& caption,
                       const ui::RectSpec& layout, std::function<void()> action, Color face,
                       std::shared_ptr<const engine::Sprite> icon, float fontSize) {
    return gameplay::button(parent, name, caption, layout, std::move(action),
                            {.face = face, .icon = std::move(icon), .fontSize = fontSize});
}

LoadingOverlay loadingOverlay(GameObject& canvas, const std::string& name) {
    GameObject& root = gameplay::backdrop(canvas, name);
    // The backdrop must come with an Image, since its colour is replaced here without a check.
    root.get<engine::Image>()->color = look::dim;
    engine::Image& track = image(root, "Track", at({0.5f, 0.5f}, {0, -40}, {170, 170}), spinnerRingSprite(),
                                 Color(1, 1, 1, 0.12f));
    track.preserveAspect = true;
    // Same place, size and sprite as the faint track, which stays still while SpinRing turns this
    // one over it.
    engine::Image& ring = image(root, "Ring", at({0.5f, 0.5f}, {0, -40}, {170, 170}), spinnerRingSprite(), look::gold);
    ring.preserveAspect = true;
    ring.gameObject().add<SpinRing>();
    // The ring's hole is about 117 across at this size (170 * 0.345 * 2), so the 76 ball fits with
    // room around it.
    image(root, "Ball", at({0.5f, 0.5f}, {0, -40}, {76, 76}), play::iconSprite(art::Icon::Kick)).preserveAspect = true;
    engine::Text& caption = gameplay::label(root, "Caption", at({0.5f, 0.5f}, {0, 90}, {600, 60}), 40, "LOADING...");
    // Empty until something writes a percentage, so a load without progress shows just the
    // caption.
    engine::Text& progress = gameplay::label(root, "Progress", at({0.5f, 0.5f}, {0, 140}, {400, 40}), 26, "",
                                             look::gold);
    root.setActive(false);
    return {root, *ring.rectTransform(), caption, progress};
}

NoticePanel noticePanel(GameObject& canvas, const std::string& name, const std::string& title,
                        const std::string& message, std::function<void()> onClose, Vec2 size) {
    GameObject& root = gameplay::backdrop(canvas, name);
    GameObject& card = gameplay::card(root, "Card", size, title, look::gold);
    // Relies on gameplay::card naming its heading "Title"; under another name the lookup would
    // fail and the result is used unchecked.
    engine::Text& titleText = *card.transform().find("Title")->gameObject().get<engine::Text>();
    engine::Text& text = gameplay::label(card, "Message", {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                           .position = {0, -10}, .size = {-70, -230}},
                                         28, message, look::ink);
    engine::Ref<GameObject> self = root;
    // Hides the notice when the caller gives no action. A caller's own action replaces this, so it
    // has to hide the panel itself. The reference is captured by value because the handler runs
    // after this function has returned.
    if (!onClose) onClose = [self] { self->setActive(false); };
    GameObject& close = pillButton(card, "Close", "OK", at({0.5f, 1}, {0, -30}, {240, 76}), std::move(onClose),
                                   look::blue);
    root.setActive(false);
    return {root, card, titleText, text, close};
}

}  // namespace content::menus
