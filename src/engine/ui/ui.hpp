#pragma once
// The UI module in one include.
//
// Conventions: window pixels with the origin at the top-left corner, y down,
// everywhere (input, cameras, UiBatch). Layout is in canvas units: reference
// pixels of a 1280x720 canvas scaled to the window (canvas.hpp). UI objects
// sit on layer 5 (kUILayer).
//
// An overlay, the way a scene builder (or an SDK layer) makes one:
//
//   auto& canvas = engine::ui::createCanvas(scene, "Ad overlay", 100);   // sortingOrder 100: over the game's UI
//   auto& box = engine::ui::createRect(canvas, "rectangle",
//       {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {300, 250}});  // bottom-left
//   box.add<engine::RawImage>().texture = picture;                      // or Image with a Sprite, or a colour
//   auto& close = engine::ui::createRect(box, "close", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 40}});
//   close.add<engine::Image>().color = engine::Color::black();
//   close.add<engine::Button>().onClick.addListener([] { /* ... */ });
//   auto& label = engine::ui::createStretched(close, "x");
//   engine::Text& t = label.add<engine::Text>();
//   t.text = "关闭"; t.fontSize = 24; t.alignment = engine::TextAnchor::MiddleCenter;
//
// Drawing happens by itself each rendered frame (UiPainter); hit tests and
// button actions run headless too (EventSystem), and tests tap with
// test::tap / test::tapObject (tests/support/ui_tap.hpp).
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/raycast_filter.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/sprite_mesh_generator.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_painter.hpp"
