/*
 * Builds the small pieces the match screen is put together from, each as a new child object of the
 * parent it is given. The simple pieces make one text or image, and `card` and `button` are
 * composed from them. Each maker returns a reference to what it made, so a caller can still change
 * what the arguments do not cover, as `card` does with its plate's border and hit-testing.
 * Measures run from the parent's top edge down, so a spot with y 0 is the top and y 1 the bottom.
 */
#include "content/gameplay/match_widgets.hpp"

#include "content/play/play_sprites.hpp"
#include "engine/core/game_object.hpp"

namespace content::gameplay {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// The spot doubles as the pivot, so offsets from a far edge are negative: spot {1, 0} with
// position {-40, 26} puts the rectangle's top right corner 40 in from the right and 26 down.
ui::RectSpec at(engine::Vec2 spot, engine::Vec2 position, engine::Vec2 size) {
    return {.anchorMin = spot, .anchorMax = spot, .pivot = spot, .position = position, .size = size};
}

ui::RectSpec fill() { return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}; }

engine::Text& label(GameObject& parent, const std::string& name, const ui::RectSpec& layout, float size,
                    const std::string& text, Color color, engine::TextAnchor align) {
    auto& t = ui::createRect(parent, name, layout).add<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    // Only sizes above 40 get the thick outline: 40 itself still takes 1.5, a card's 50 title
    // takes 2.5.
    t.outlineWidth = size > 40 ? 2.5f : 1.5f;
    t.outlineColor = Color(0, 0, 0, 0.65f);
    t.raycastTarget = false;
    return t;
}

engine::Image& plate(GameObject& parent, const std::string& name, const ui::RectSpec& layout, Color color) {
    auto& img = ui::createRect(parent, name, layout).add<engine::Image>();
    img.sprite = play::panelSprite();
    img.type = engine::Image::Type::Sliced;
    img.borderScale = 0.6f;
    img.color = color;
    img.raycastTarget = false;
    return img;
}

engine::Image& picture(GameObject& parent, const std::string& name, const ui::RectSpec& layout,
                       std::shared_ptr<const engine::Sprite> sprite, Color color) {
    auto& img = ui::createRect(parent, name, layout).add<engine::Image>();
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.color = color;
    img.raycastTarget = false;
    return img;
}

GameObject& backdrop(GameObject& parent, const std::string& name) {
    GameObject& b = ui::createStretched(parent, name);
    // Hit-testing is not switched off here as it is on the other images, because the backdrop has
    // to catch the touches meant for the game.
    b.add<engine::Image>().color = look::dim;
    return b;
}

GameObject& card(GameObject& parent, const std::string& name, engine::Vec2 size, const std::string& title,
                 Color titleColor) {
    engine::Image& c = plate(parent, name, {.size = size}, look::card);
    c.borderScale = 0.8f;
    c.raycastTarget = true;  // a tap on the card is not a tap on the game
    label(c.gameObject(), "Title", at({0.5f, 0}, {0, 18}, {size.x - 40, 64}), 50, title, titleColor);
    return c.gameObject();
}

GameObject& button(GameObject& parent, const std::string& name, const std::string& caption, const ui::RectSpec& layout,
                   std::function<void()> action, const ButtonLook& l) {
    GameObject& b = ui::createRect(parent, name, layout);
    auto& face = b.add<engine::Image>();
    face.sprite = play::panelSprite();
    face.type = engine::Image::Type::Sliced;
    face.borderScale = 0.6f;
    face.color = l.face;
    b.add<engine::Button>().onClick.addListener(std::move(action));
    // Taken from the layout's size, so the layout needs a real height: one stretched vertically
    // carries only a size difference there.
    const float h = layout.size.y;
    float textLeft = 12;
    // The icon is a square 9 short of the top and bottom, and the caption then starts one button
    // height in. At height 76 the icon is 58 wide from 14 to 72 and the text starts at 76.
    if (l.icon) {
        picture(b, "Icon", at({0, 0.5f}, {14, 0}, {h - 18, h - 18}), l.icon);
        textLeft = h;
    }
    // The stretched caption is narrowed by both margins and shifted by half their difference. With
    // textLeft 76 that is 88 narrower and 32 to the right, leaving 76 free on the left and 12 on
    // the right.
    label(b, "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {(textLeft - 12) * 0.5f, -2},
                         .size = {-(textLeft + 12), 0}},
          l.fontSize, caption);
    return b;
}

GameObject& roundButton(GameObject& parent, const std::string& name, const ui::RectSpec& layout,
                        std::shared_ptr<const engine::Sprite> icon, std::function<void()> action, Color faceColor) {
    GameObject& b = ui::createRect(parent, name, layout);
    auto& face = b.add<engine::Image>();
    face.sprite = play::roundFaceSprite();
    face.preserveAspect = true;
    face.color = faceColor;
    // 22% on each side, measured on the width, leaves the icon 56% of the face; a 100 wide button
    // gets a 56 wide icon.
    const float inset = layout.size.x * 0.22f;
    auto& pic = ui::createStretched(b, "Icon", inset, inset, inset, inset).add<engine::Image>();
    pic.sprite = std::move(icon);
    pic.preserveAspect = true;
    pic.raycastTarget = false;
    b.add<engine::Button>().onClick.addListener(std::move(action));
    return b;
}

}  // namespace content::gameplay
