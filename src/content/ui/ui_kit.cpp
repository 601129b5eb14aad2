/*
 * Builds UI pieces by making a rect object under the given parent and adding the graphic
 * components to it. References to the new parts go back to the caller for further changes; they
 * own nothing and hold only while the object lives.
 */
#include "content/ui/ui_kit.hpp"

namespace content::ui {

Label label(engine::GameObject& parent, const std::string& name, const std::string& text,
            const engine::ui::RectSpec& layout, float fontSize, engine::TextAnchor align, engine::Color color) {
    auto& g = engine::ui::createRect(parent, name, layout);
    auto& t = g.add<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.outlineWidth = 1.5f;
    return {g, t};
}

engine::Image& panel(engine::GameObject& parent, const std::string& name, const engine::ui::RectSpec& layout,
                     engine::Color color) {
    auto& g = engine::ui::createRect(parent, name, layout);
    auto& img = g.add<engine::Image>();
    img.color = color;
    return img;
}

ButtonParts button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                   const engine::ui::RectSpec& layout, std::function<void()> action, engine::Color color,
                   float fontSize) {
    auto& g = engine::ui::createRect(parent, name, layout);
    auto& bg = g.add<engine::Image>();
    bg.color = color;
    auto& b = g.add<engine::Button>();
    // Runs on later clicks, long after this call has returned, so whatever the action captures by
    // reference must still live then.
    b.onClick.addListener(std::move(action));
    // The caption sits on a stretched child, so it follows the button's rect when that is resized.
    auto& caption_ = engine::ui::createStretched(g, "Text").add<engine::Text>();
    caption_.text = caption;
    caption_.fontSize = fontSize;
    caption_.alignment = engine::TextAnchor::MiddleCenter;
    caption_.color = colors::text;
    caption_.outlineWidth = 1.0f;
    return {g, b, bg, caption_};
}

}  // namespace content::ui
