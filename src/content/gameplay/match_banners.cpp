/*
 * Builds the match's banner canvas and hands its parts to the scripts that show them.
 * buildMatchBanners makes the canvas and the fade, then the countdown, the goal banner and the
 * defended banner. Each picture starts inactive, while the objects carrying the countdown and goal
 * scripts stay active so those scripts can run. The returned pointers only refer to objects the
 * scene holds.
 */
#include "content/gameplay/match_banners.hpp"

#include "content/gameplay/match_sprites.hpp"
#include "content/gameplay/match_widgets.hpp"
#include "content/gameplay/pop_in.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/goal_banner.hpp"
#include "game/match/kickoff_countdown.hpp"

namespace content::gameplay {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

namespace {

constexpr int kBannerOrder = 15;

engine::AudioSource& sound(GameObject& obj, engine::AudioClipPtr clip, float volume) {
    auto& s = obj.add<engine::AudioSource>(std::move(clip));
    s.setVolume(volume);
    return s;
}

// A lettering picture at its own pixel size, centred at `y` below the top.
engine::Image& lettering(GameObject& parent, const std::string& name, std::shared_ptr<const engine::Sprite> sprite,
                         float y, float scale = 1) {
    // The size is read before the sprite is moved away below. A picture 200 high with y = 300 gets
    // the offset 200 and so spans 200 to 400.
    const engine::Vec2 size = sprite->size() * scale;
    engine::Image& img = picture(parent, name, at({0.5f, 0}, {0, y - size.y / 2}, size), std::move(sprite));
    img.gameObject().setActive(false);
    return img;
}

void countdown(GameObject& canvas, match::GamePlayManager& gpm, const BannerWiring& w, MatchBanners& out) {
    GameObject& root = ui::createStretched(canvas, "Kick-off countdown");
    auto& c = root.add<match::KickoffCountdown>();
    c.gpm = gpm;
    c.lm = w.levelManager;
    c.cars = w.computerCars;
    // Without a dialog script the box reference stays empty.
    if (auto* box = gpm.dialogScript.get()) c.objectiveBox = box->gameObject();
    // Filled in the order shown, so numbers[0] is the 3 and numbers[2] the 1.
    for (int n = 3; n >= 1; --n)
        c.numbers.push_back(lettering(root, "Number " + std::to_string(n), countdownLettering(n), 300).gameObject());
    GameObject& go = lettering(root, "GO", countdownLettering(0), 300).gameObject();
    auto& pop = go.add<PopIn>();
    pop.from = 0.5f;
    c.go = go;
    // Both sounds sit on the root, which stays active while the numbers and GO are switched on and
    // off.
    c.tick = sound(root, engine::AudioClips::buttonClick(), 0.9f);
    c.whistle = sound(root, engine::AudioClips::whistle(), 0.7f);
    out.countdown = &c;
}

void goalBanner(GameObject& canvas, match::GamePlayManager& gpm, const BannerWiring& w, MatchBanners& out) {
    GameObject& root = ui::createStretched(canvas, "Goal banner");
    auto& b = root.add<match::GoalBanner>();
    b.gpm = gpm;
    b.goals = w.goals;
    // The cheer sits on the script's object, which stays on: hiding the banner must not cut it short.
    b.cheer = sound(root, engine::AudioClips::goalHorn(), 0.9f);

    // Ribbon, letters and caption all hang under this one object, so a single switch shows or
    // hides them together while the script's root stays on. The ribbon is created first because
    // later siblings draw over earlier ones.
    GameObject& banner = ui::createRect(root, "Banner", at({0.5f, 0}, {0, 130}, {900, 300}));
    banner.add<PopIn>();
    // A dark ribbon across the screen behind the letters.
    plate(banner, "Ribbon", at({0.5f, 0}, {0, 150}, {1000, 156}), Color(0.04f, 0.06f, 0.12f, 0.72f));
    const auto goal = goalLettering();
    picture(banner, "GOAL", at({0.5f, 0}, {0, 0}, goal->size()), goal);
    b.caption = label(banner, "Scorer", at({0.5f, 1}, {0, -10}, {900, 52}), 40, "", look::gold);
    b.banner = banner;
    banner.setActive(false);
    out.goalBanner = &b;
}

}  // namespace

MatchBanners buildMatchBanners(engine::Scene& scene, match::GamePlayManager& gpm, const BannerWiring& w) {
    MatchBanners out;
    GameObject& canvas = ui::createCanvas(scene, "Match banners", kBannerOrder);
    out.canvas = &canvas;

    // The fade covers the view, under the banners; a win hides it.
    GameObject& fade = ui::createStretched(canvas, "Fade");
    // The image spans the whole canvas, so it must not take part in raycasts, or it would swallow
    // presses meant for what lies beneath.
    auto& fadeImg = fade.add<engine::Image>();
    fadeImg.color = Color(0.01f, 0.02f, 0.04f, 0.85f);
    fadeImg.raycastTarget = false;
    fade.setActive(false);
    gpm.fadeInImg = fade;

    // These come after the fade, as creation order puts them on top of it.
    countdown(canvas, gpm, w, out);
    goalBanner(canvas, gpm, w, out);

    const auto defended = defendedLettering();
    // The outer object has the lettering's own size and the picture fills it, so the pop-in and
    // the on/off switch act on the whole banner.
    GameObject& defendedObj = ui::createRect(canvas, "Defended", at({0.5f, 0}, {0, 170}, defended->size()));
    picture(defendedObj, "Lettering", fill(), defended);
    defendedObj.add<PopIn>();
    defendedObj.setActive(false);
    gpm.DefendedText = defendedObj;
    return out;
}

}  // namespace content::gameplay
