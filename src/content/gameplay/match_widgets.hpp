#pragma once
// The match screen's building blocks, in the look of the sandbox's HUD:
// outlined text, rounded plates and cards, dimmed full-screen backdrops and
// buttons with a rounded face, an icon and a caption.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/color.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content::gameplay {

namespace look {
inline constexpr engine::Color ink = engine::Color::hex(0xFFFFFF);
inline constexpr engine::Color card = engine::Color(0.08f, 0.11f, 0.17f, 0.94f);
inline constexpr engine::Color plate = engine::Color(0.05f, 0.07f, 0.1f, 0.78f);
inline constexpr engine::Color dim = engine::Color(0.02f, 0.03f, 0.06f, 0.62f);
inline constexpr engine::Color go = engine::Color::hex(0x2E9E44);
inline constexpr engine::Color blue = engine::Color::hex(0x1E6FD0);
inline constexpr engine::Color red = engine::Color::hex(0xD8322A);
inline constexpr engine::Color gold = engine::Color::hex(0xFFC93E);
inline constexpr engine::Color grey = engine::Color::hex(0x4A5568);
}  // namespace look

// Rectangles by corner or edge: anchor and pivot at that spot of the parent.
engine::ui::RectSpec at(engine::Vec2 spot, engine::Vec2 position, engine::Vec2 size);
engine::ui::RectSpec fill();

// Text with an outline, not hit-tested.
engine::Text& label(engine::GameObject& parent, const std::string& name, const engine::ui::RectSpec& layout, float size,
                    const std::string& text, engine::Color color = look::ink,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A rounded plate (9-sliced), not hit-tested.
engine::Image& plate(engine::GameObject& parent, const std::string& name, const engine::ui::RectSpec& layout,
                     engine::Color color = look::plate);
// A picture, not hit-tested.
engine::Image& picture(engine::GameObject& parent, const std::string& name, const engine::ui::RectSpec& layout,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Color color = engine::Color::white());
// A full-screen object that dims the game and takes every touch.
engine::GameObject& backdrop(engine::GameObject& parent, const std::string& name);
// A card centred on `parent`, with a title along its top.
engine::GameObject& card(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                         const std::string& title, engine::Color titleColor = look::ink);

struct ButtonLook {
    engine::Color face = look::go;
    std::shared_ptr<const engine::Sprite> icon;  // left of the caption; none: the caption alone
    float fontSize = 26;
};
// A rounded button; action runs on each click.
engine::GameObject& button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           const engine::ui::RectSpec& layout, std::function<void()> action, const ButtonLook& look = {});
// A round glass button with an icon, like the on-screen controls.
engine::GameObject& roundButton(engine::GameObject& parent, const std::string& name, const engine::ui::RectSpec& layout,
                                std::shared_ptr<const engine::Sprite> icon, std::function<void()> action,
                                engine::Color face = engine::Color(0.05f, 0.07f, 0.1f, 0.72f));

}  // namespace content::gameplay
