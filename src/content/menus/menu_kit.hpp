#pragma once
// The menus' shared look, so every menu scene reads as one game: the
// floodlit stadium backdrop, a title bar, the coin balance top right, big
// card buttons with a picture and a caption, the back button top left, the
// loading overlay and notice panels. Layout is in canvas units of the
// 1280 x 720 reference; the canvas scales it to any window. Rectangles by
// corner or edge come from content::gameplay::at (match_widgets.hpp).
#include <functional>
#include <memory>
#include <string>

#include "content/gameplay/match_widgets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"

namespace content::menus {

using gameplay::at;
using gameplay::fill;

namespace look {
inline constexpr engine::Color ink = engine::Color::hex(0xFFFFFF);
inline constexpr engine::Color gold = engine::Color::hex(0xFFC93E);
inline constexpr engine::Color go = engine::Color::hex(0x2FB04A);      // the way forward
inline constexpr engine::Color blue = engine::Color::hex(0x2178E0);
inline constexpr engine::Color orange = engine::Color::hex(0xFF8A1F);
inline constexpr engine::Color purple = engine::Color::hex(0x8A4BE0);
inline constexpr engine::Color red = engine::Color::hex(0xE0403A);
inline constexpr engine::Color grey = engine::Color::hex(0x55627A);
inline constexpr engine::Color bar = engine::Color(0.03f, 0.06f, 0.16f, 0.78f);   // title bar, chips
inline constexpr engine::Color card = engine::Color(0.07f, 0.1f, 0.2f, 0.95f);    // panels
inline constexpr engine::Color dim = engine::Color(0.01f, 0.02f, 0.06f, 0.7f);
}  // namespace look

// The scene's camera (clears to the backdrop's navy) and a canvas covered by
// the stadium backdrop. Returns the canvas.
engine::GameObject& menuCanvas(engine::Scene& scene, const std::string& name = "Canvas");

// The click every menu button plays: an audio source on its own object,
// for the controller's `btnSound`.
engine::AudioSource& clickSound(engine::Scene& scene);

// The band along the top with the scene's title in the middle.
engine::Text& titleBar(engine::GameObject& canvas, const std::string& title);

// The coin icon and balance top right ("Coins" / "Amount"); the scene's
// controller writes the text.
engine::Text& coinBalance(engine::GameObject& canvas);

// The round back arrow top left ("Back").
engine::GameObject& backButton(engine::GameObject& canvas, std::function<void()> action);

struct CardLook {
    engine::Color face = look::blue;              // the frame and caption band
    std::shared_ptr<const engine::Sprite> picture;  // fills the card above the caption
    std::string subtitle;                          // a smaller line under the caption, optional
    float captionSize = 34;
};
// A big tile: picture on top, caption band below, glossy shine; the whole
// card is the button. Children "Picture", "Caption", "Subtitle".
engine::GameObject& cardButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               const engine::ui::RectSpec& layout, std::function<void()> action,
                               const CardLook& look = {});

// A wide pill button with a caption and an optional icon (PLAY, YES, ...).
engine::GameObject& pillButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               const engine::ui::RectSpec& layout, std::function<void()> action,
                               engine::Color face = look::go, std::shared_ptr<const engine::Sprite> icon = nullptr,
                               float fontSize = 30);

// The loading overlay, inactive: dims the screen, takes every touch, and
// shows a turning ring over "LOADING...". `ring` is the bar's moving part
// (a RadialLoadingBar's `loadingBar`); `progress` is "" until a load reports.
struct LoadingOverlay {
    engine::GameObject& root;
    engine::RectTransform& ring;
    engine::Text& caption;
    engine::Text& progress;
};
LoadingOverlay loadingOverlay(engine::GameObject& canvas, const std::string& name = "Loading");

// A notice: a dimmed screen with a card holding a title, a message and a
// close button ("Close"), inactive. Close deactivates root unless the
// caller's action is given, which then runs instead.
struct NoticePanel {
    engine::GameObject& root;
    engine::GameObject& card;
    engine::Text& title;
    engine::Text& message;
    engine::GameObject& close;
};
NoticePanel noticePanel(engine::GameObject& canvas, const std::string& name, const std::string& title,
                        const std::string& message, std::function<void()> onClose = nullptr,
                        engine::Vec2 size = {640, 380});

}  // namespace content::menus
