/*
 * Builds the sandbox's HUD as a tree of UI objects and refreshes its readouts once a frame.
 * buildSandboxHud lays everything out and stores handles to the changing parts in the script,
 * which has to happen before start() subscribes to the match's goal event. From then on goal()
 * shows the banner, while lateUpdate() copies speed, boost, scores and clock into the widgets and
 * takes the banner down at kick-off. Vertical positions grow downwards: anchor y = 0 is the
 * parent's top edge and y = 1 its bottom.
 */
#include "content/play/sandbox_hud.hpp"

#include <cmath>
#include <cstdio>

#include "content/play/play_sprites.hpp"
#include "content/play/team_colors.hpp"
#include "content/ui/ui_kit.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

constexpr Color kInk = Color::hex(0xFFFFFF);
constexpr Color kShadow = Color(0, 0, 0, 0.65f);
constexpr Color kBoost = Color::hex(0xFFB020);
constexpr Color kBoostFiring = Color::hex(0xFF6A1A);

// Labels ignore the pointer and run past their box sideways instead of wrapping; a caller that
// needs something else changes the returned component.
engine::Text& text(GameObject& parent, const std::string& name, const ui::RectSpec& layout, float size,
                   TextAnchor align, const std::string& initial = {}, Color color = kInk) {
    auto& t = ui::createRect(parent, name, layout).add<engine::Text>();
    t.text = initial;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.outlineWidth = size > 40 ? 2.5f : 1.5f;
    t.outlineColor = kShadow;
    t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t.raycastTarget = false;
    return t;
}

// The 9-sliced panel keeps its corners at any size, so the same sprite serves the 372 by 70 board
// and the 96 by 56 score boxes.
engine::Image& plate(GameObject& parent, const std::string& name, const ui::RectSpec& layout, Color color) {
    auto& img = ui::createRect(parent, name, layout).add<engine::Image>();
    img.sprite = panelSprite();
    img.type = engine::Image::Type::Sliced;
    img.borderScale = 0.6f;
    img.color = color;
    img.raycastTarget = false;
    return img;
}

// Anchor and pivot are both the top centre, so position.y is the gap below the parent's top edge.
// bottom() mirrors this and needs a negative y to move up: -18 leaves 18 units under the box.
ui::RectSpec top(Vec2 position, Vec2 size) {
    return {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = position, .size = size};
}
ui::RectSpec bottom(Vec2 position, Vec2 size) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .position = position, .size = size};
}

}  // namespace

std::string SandboxHud::clockLabel(double seconds) {
    // Fractions are cut, not rounded, and negative times read "00:00". 3725.9 becomes 3725, which
    // is 62 minutes and 5 seconds: "62:05".
    const long whole = seconds > 0 ? long(std::floor(seconds)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
    return buf;
}

void SandboxHud::start() {
    // The clock counts from the moment this script starts; goals and later kick-offs do not reset
    // it.
    startTime_ = engine::Time::timeAsDouble();
    // The banner is built active, so it has to be hidden here until the first goal.
    if (goalBanner) goalBanner->setActive(false);
    if (match) match->goalScored().subscribe(*this, &SandboxHud::goal);
}

// Runs from the match's goal event. The banner it shows lasts only while the match reports that it
// is waiting for the kick-off, which lateUpdate() checks each frame.
void SandboxHud::goal(sandbox::Team scorer) {
    if (goalTitle) goalTitle->color = Color::lerp(teamColor(scorer), Color::white(), 0.25f);
    if (goalLine) goalLine->text = scorer == sandbox::Team::Blue ? "BLUE SCORES" : "ORANGE SCORES";
    if (goalBanner) goalBanner->setActive(true);
}

void SandboxHud::lateUpdate() {
    vehicle::CarController* c = car.get();
    // The boost meter is a child of this group, so one switch hides both readouts. setActive is
    // called only when the state changes.
    if (speedGroup && speedGroup->activeSelf() != (c != nullptr)) speedGroup->setActive(c != nullptr);
    if (c) {
        // Whole km/h, halves to even, as the match's speed readout rounds.
        if (speedText) speedText->text = std::to_string(long(std::nearbyint(c->speed())));
        if (boostFill) {
            boostFill->fillAmount = std::clamp(c->boostMeter(), 0.0f, 1.0f);
            boostFill->color = c->boosting() ? kBoostFiring : kBoost;
        }
    }
    if (sandbox::SandboxMatch* m = match.get()) {
        if (blueScore) blueScore->text = std::to_string(m->score(sandbox::Team::Blue));
        if (orangeScore) orangeScore->text = std::to_string(m->score(sandbox::Team::Orange));
        if (goalBanner && goalBanner->activeSelf() && !m->waitingForKickoff()) goalBanner->setActive(false);
    }
    if (clockText) clockText->text = clockLabel(engine::Time::timeAsDouble() - startTime_);
}

SandboxHud& buildSandboxHud(GameObject& canvas, sandbox::SandboxMatch& match) {
    GameObject& root = ui::createStretched(canvas, "HUD");
    auto& hud = root.add<SandboxHud>();
    hud.match = match;
    // Without a player the handle stays empty, and lateUpdate() then hides the speed group.
    if (match.player) hud.car = match.player->get<vehicle::CarController>();

    // Score board, top centre: blue score | clock | orange score.
    GameObject& board = ui::createRect(root, "Score board", top({0, 12}, {372, 70}));
    plate(board, "Back", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, Color(0.05f, 0.07f, 0.1f, 0.78f));
    // x is 0 for the left end and 1 for the right; it serves as anchor and pivot alike, and the 7
    // unit inset turns inwards. Both sides together take 2 * (7 + 96) = 206 of the board's 372,
    // leaving 166 for the clock's 160.
    auto side = [&](const char* name, float x, Color color) -> engine::Text& {
        auto& box = plate(board, std::string(name) + " box",
                          {.anchorMin = {x, 0.5f}, .anchorMax = {x, 0.5f}, .pivot = {x, 0.5f},
                           .position = {x < 0.5f ? 7.0f : -7.0f, 0}, .size = {96, 56}},
                          color);
        return text(box.gameObject(), std::string(name) + " score", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
                    46, TextAnchor::MiddleCenter, "0");
    };
    hud.blueScore = side("Blue", 0, kBlue);
    hud.orangeScore = side("Orange", 1, kOrange);
    hud.clockText = text(board, "Clock", {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .size = {160, 56}}, 38,
                         TextAnchor::MiddleCenter, "00:00");
    // Anchored to the board's bottom edge with the pivot on its own top, so the name hangs 4 units
    // below the board.
    text(board, "Blue name", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 0}, .position = {7, 4}, .size = {96, 22}},
         17, TextAnchor::MiddleCenter, "BLUE", Color::lerp(kBlue, Color::white(), 0.55f));
    text(board, "Orange name",
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 0}, .position = {-7, 4}, .size = {96, 22}}, 17,
         TextAnchor::MiddleCenter, "ORANGE", Color::lerp(kOrange, Color::white(), 0.45f));

    // Speed and boost, bottom centre between the two hands' controls.
    GameObject& speed = ui::createRect(root, "Speedometer", bottom({0, -18}, {300, 136}));
    hud.speedGroup = speed;
    // Right-aligned in a box 192 wide, so more digits grow to the left and the unit at x = 200
    // stays put.
    hud.speedText = text(speed, "Speed", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {192, 88}},
                         84, TextAnchor::MiddleRight, "0");
    text(speed, "Unit", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {200, 42}, .size = {100, 34}},
         24, TextAnchor::MiddleLeft, "km/h", Color::gray(0.88f));
    GameObject& bar = ui::createRect(speed, "Boost meter", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                            .pivot = {0.5f, 1}, .position = {0, -8}, .size = {260, 22}});
    auto& well = bar.add<engine::Image>();
    well.color = Color(0.04f, 0.05f, 0.08f, 0.7f);
    well.raycastTarget = false;
    auto& fill = ui::createStretched(bar, "Fill", 3, 3, 3, 3).add<engine::Image>();
    // A Filled image shows the share given by fillAmount, so lateUpdate() moves the bar without
    // resizing it.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.color = kBoost;
    fill.raycastTarget = false;
    hud.boostFill = fill;
    text(bar, "Boost label", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, 15, TextAnchor::MiddleCenter,
         "BOOST", Color(1, 1, 1, 0.9f));

    // Key help, top left, small.
    plate(root, "Help back", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {12, 12}, .size = {292, 80}},
          Color(0.05f, 0.07f, 0.1f, 0.55f));
    auto& help = text(root, "Help",
                      {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {24, 19}, .size = {272, 70}},
                      15, TextAnchor::UpperLeft,
                      "WASD / arrow keys   drive\nSpace   boost      Shift   jump\nC   ball cam      Esc   pause",
                      Color(1, 1, 1, 0.88f));
    // text() sets Overflow; wrapping keeps the help inside its box, which ends at x = 296, short
    // of the backing plate's edge at 304.
    help.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    help.lineSpacing = 1.15f;

    // The goal banner, upper middle, until the kick-off.
    GameObject& banner = ui::createRect(root, "Goal banner", top({0, 170}, {760, 180}));
    hud.goalBanner = banner;
    // Anchors from 0 to 1 with a width of 0 span the banner's full 760. The title takes the first
    // 120 units of height and the scorer line starts right below it.
    hud.goalTitle = text(banner, "Goal", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 120}},
                         112, TextAnchor::MiddleCenter, "GOAL!");
    hud.goalTitle->outlineWidth = 4;
    hud.goalLine = text(banner, "Scorer", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                           .position = {0, 120}, .size = {0, 44}},
                        34, TextAnchor::MiddleCenter, "");
    return hud;
}

}  // namespace content::play
