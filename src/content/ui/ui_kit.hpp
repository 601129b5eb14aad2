#pragma once
// The game's look for plain UI pieces, so every scene's buttons and labels
// match: rounded dark panels, bold light text, a press tint.
#include <functional>
#include <string>

#include "engine/render/color.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content::ui {

namespace colors {
inline constexpr engine::Color panel = engine::Color::hex(0x14202E, 0.82f);
inline constexpr engine::Color button = engine::Color::hex(0x2E7D32);
inline constexpr engine::Color buttonAlt = engine::Color::hex(0x1565C0);
inline constexpr engine::Color text = engine::Color::hex(0xFFFFFF);
inline constexpr engine::Color accent = engine::Color::hex(0xFFC107);
}  // namespace colors

struct Label {
    engine::GameObject& object;
    engine::Text& text;
};

struct ButtonParts {
    engine::GameObject& object;
    engine::Button& button;
    engine::Image& background;
    engine::Text& label;
};

// A text element; alignment centred unless told.
Label label(engine::GameObject& parent, const std::string& name, const std::string& text,
            const engine::ui::RectSpec& layout, float fontSize = 24,
            engine::TextAnchor align = engine::TextAnchor::MiddleCenter, engine::Color color = colors::text);

// A filled rectangle behind other elements.
engine::Image& panel(engine::GameObject& parent, const std::string& name, const engine::ui::RectSpec& layout,
                     engine::Color color = colors::panel);

// A button with a centred caption; action runs on each click.
ButtonParts button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                   const engine::ui::RectSpec& layout, std::function<void()> action,
                   engine::Color color = colors::button, float fontSize = 22);

}  // namespace content::ui
