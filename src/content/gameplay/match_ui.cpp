/*
 * Builds the match screen in one call and connects it to the match's scripts. buildMatchUi() makes
 * an object for the scripts that run throughout, then the objective box, the HUD canvas, the
 * banners and the panels, in that order. HudBuilder makes the HUD, filling in references on the
 * game play manager, the MatchHud and the returned MatchUi as it goes. During play a button press
 * calls the manager or the MatchHud, while those scripts and the timer reach the screen through
 * the references set here.
 */
#include "content/gameplay/match_ui.hpp"

#include <functional>
#include <string>

#include "content/gameplay/desktop_controls.hpp"
#include "content/gameplay/match_banners.hpp"
#include "content/gameplay/match_hud.hpp"
#include "content/gameplay/match_panels.hpp"
#include "content/gameplay/match_sprites.hpp"
#include "content/gameplay/match_widgets.hpp"
#include "content/gameplay/objective_box.hpp"
#include "content/play/control_device_switch.hpp"
#include "content/play/play_sprites.hpp"
#include "content/play/team_colors.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/offscreen_marker.hpp"
#include "game/match/side_markers.hpp"
#include "game/match/timer.hpp"
#include "packages/minimap/minimap.hpp"
#include "packages/minimap/minimap_marker.hpp"
#include "packages/vehicle/onscreen/onscreen_controls.hpp"

namespace content::gameplay {

namespace ui = engine::ui;
using art::Icon;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The HUD canvas's place among the canvases: the banners and panels have to stay over it.
constexpr int kHudOrder = 10;
// The side colours of the pins, score plates and minimap dots. The goal mouths in the minimap's
// picture take their colours from play:: directly and do not follow a change here.
constexpr Color kTeamMate = play::kBlue;
constexpr Color kOpponent = look::red;

// A camera given in the options wins, else the one on the manager's main camera object; null when
// neither is there. It is looked up while the UI is built, so without an option `mainCam` must
// already be set.
engine::Camera* markerCamera(const MatchUiOptions& o, const match::GamePlayManager& gpm) {
    if (engine::Camera* c = o.camera.get()) return c;
    if (const GameObject* cam = gpm.mainCam.get()) return cam->get<engine::Camera>();
    return nullptr;
}

vehicle::OnscreenControlsLook controlsLook() {
    vehicle::OnscreenControlsLook l;
    l.face = play::roundFaceSprite();
    l.left = play::iconSprite(Icon::ArrowLeft);
    l.right = play::iconSprite(Icon::ArrowRight);
    l.gas = play::iconSprite(Icon::ArrowUp);
    l.brake = play::iconSprite(Icon::ArrowDown);
    l.boost = play::iconSprite(Icon::Boost);
    l.jump = matchIcon(MatchIcon::Jump);  // the ball picture is the kick's here
    l.wheel = play::iconSprite(Icon::SteeringWheel);
    return l;
}

// Lives for one statement in buildMatchUi() and holds plain references to its arguments. Callbacks
// that outlast it therefore capture a Ref of their own, never `this`.
class HudBuilder {
public:
    HudBuilder(engine::Scene& scene, match::GamePlayManager& gpm, const MatchUiOptions& o, MatchUi& out)
        : scene_(scene), gpm_(gpm), o_(o), out_(out) {}

    // The side pins, the on-screen controls and the ball arrow hang from the canvas itself, the
    // rest from the "HUD" object, so switching that object off leaves those three alone.
    void build(MatchHud& hud) {
        GameObject& canvas = ui::createCanvas(scene_, "Match canvas", kHudOrder);
        canvas.get<engine::Canvas>()->navigation = false;  // arrows and Space drive the car here
        gpm_.mainCanvas = canvas;
        out_.mainCanvas = &canvas;
        markers(canvas);
        out_.controls = &vehicle::buildOnscreenControls(canvas, controlsLook());
        GameObject& root = ui::createStretched(canvas, "HUD");
        scoreBoard(root, hud);
        speedometer(root, hud);
        buttons(root);
        kickButton(root, hud);
        minimap(root);
        keyHelp(root, hud);
        offscreenArrow(canvas);
    }

private:
    // Turns a manager method into a button action. The Ref is copied into the lambda, as the
    // builder is gone by the time a button is pressed; it is followed without a test, so the
    // manager has to exist as long as the buttons do.
    std::function<void()> op(void (match::GamePlayManager::*fn)()) {
        engine::Ref<match::GamePlayManager> g = gpm_;
        return [g, fn] {
            match::GamePlayManager& m = *g;
            (m.*fn)();
        };
    }

    void markers(GameObject& canvas) {
        GameObject& layer = ui::createStretched(canvas, "Side markers");
        // The script sits on the layer and the pins are its children, so hiding a pin leaves the
        // script's own object active.
        auto& m = layer.add<match::SideMarkers>();
        m.camera = markerCamera(o_, gpm_);
        int n = 0;
        for (const MarkedCar& car : o_.markedCars) {
            // The pivot is the middle of the lower edge (y runs down), so a pin stands on the
            // point it is placed at. The picture's tip is at 0.9 of its height, which leaves 3.4
            // px of the 34 between tip and point.
            engine::Image& pin = picture(layer, "Marker " + std::to_string(++n),
                                         {.pivot = {0.5f, 1}, .size = {34, 34}}, sideMarkerSprite(),
                                         car.opponent ? kOpponent : kTeamMate);
            pin.gameObject().setActive(false);
            m.markers.push_back({car.car, *pin.gameObject().get<engine::RectTransform>()});
        }
        out_.markers = &m;
    }

    void scoreBoard(GameObject& root, MatchHud& hud) {
        GameObject& board = ui::createRect(root, "Score board", at({0.5f, 0}, {0, 12}, {372, 70}));
        plate(board, "Back", fill());
        // Both plates, then all the lettering: the UI batches runs of one
        // texture, so the board is two draws rather than four.
        auto box = [&](float x) { return at({x, 0.5f}, {x < 0.5f ? 7.0f : -7.0f, 0}, {96, 56}); };
        plate(board, "Our box", box(0), kTeamMate);
        plate(board, "Their box", box(1), kOpponent);
        // `x` is the anchor and also picks the side: 0 sets a plate 7 px in from the left, 1 the
        // same from the right. The two take 2 * (7 + 96) = 206 of the board's 372 px and leave 166
        // for the 160 px clock. Only the score text is returned; the caption below the board is
        // not written again here.
        auto side = [&](const char* name, float x, Color color, const char* caption) -> engine::Text& {
            label(board, std::string(name) + " name", at({x, 1}, {x < 0.5f ? 7.0f : -7.0f, 24}, {96, 22}), 17, caption,
                  Color::lerp(color, Color::white(), 0.55f));
            return label(board, std::string(name) + " score", box(x), 46, "0");
        };
        // The manager's field names read the other way round from the captions; swapping these two
        // lines would put each side's goals under the wrong name.
        gpm_.enemyGoalText = side("Our", 0, kTeamMate, "YOU");     // the player's side's goals
        gpm_.playerGoalText = side("Their", 1, kOpponent, "CPU");  // the goals it concedes
        engine::Text& clock = label(board, "Clock", {.size = {160, 56}}, 38, "0:00");
        hud.clockPlate = clock.gameObject();
        // The timer is optional: without one the label is still built and starts at "0:00".
        if (match::Timer* t = o_.timer.get()) t->text = clock;
    }

    // The boost meter is a child of the object stored in `speedTextObj`, so whatever hides the
    // speed readout hides the meter with it.
    void speedometer(GameObject& root, MatchHud& hud) {
        GameObject& speed = ui::createRect(root, "Speedometer", at({0.5f, 1}, {0, -16}, {300, 120}));
        gpm_.speedTextObj = speed;
        gpm_.playerSpeedText = label(speed, "Speed", at({0.5f, 0}, {0, 0}, {300, 76}), 64, "0KMPH");
        GameObject& bar = ui::createRect(speed, "Boost meter", at({0.5f, 1}, {0, -8}, {260, 24}));
        auto& well = bar.add<engine::Image>();
        well.color = Color(0.04f, 0.05f, 0.08f, 0.7f);
        well.raycastTarget = false;
        // Inset by 3 px on each side, the fill is at most 254 by 18 px of the 260 by 24 bar, and
        // the dark well shows as its frame.
        auto& fillImg = ui::createStretched(bar, "Fill", 3, 3, 3, 3).add<engine::Image>();
        fillImg.type = engine::Image::Type::Filled;
        fillImg.fillMethod = engine::Image::FillMethod::Horizontal;
        fillImg.color = Color::hex(0xFFB020);
        fillImg.raycastTarget = false;
        hud.boostFill = fillImg;
        picture(bar, "Boost icon", at({0, 0.5f}, {-34, 0}, {30, 30}), play::iconSprite(Icon::Boost));
        label(bar, "Boost label", fill(), 15, "BOOST", Color(1, 1, 1, 0.9f));
    }

    void buttons(GameObject& root) {
        // One column down the right edge. The centres line up 52 px from it: 16 + 72 / 2 for
        // pause, 22 + 60 / 2 for the others. Going down they span 12 to 84, 96 to 156 and 166 to
        // 226, so a taller button means moving those below it.
        roundButton(root, "Pause button", at({1, 0}, {-16, 12}, {72, 72}), play::iconSprite(Icon::Pause),
                    op(&match::GamePlayManager::pauseGame));
        roundButton(root, "Controls button", at({1, 0}, {-22, 96}, {60, 60}), play::iconSprite(Icon::SteeringWheel),
                    op(&match::GamePlayManager::changeControls));
        roundButton(root, "Flip button", at({1, 0}, {-22, 166}, {60, 60}), matchIcon(MatchIcon::FlipCar),
                    op(&match::GamePlayManager::resetCar));
    }

    void kickButton(GameObject& root, MatchHud& hud) {
        engine::Ref<MatchHud> h = hud;
        // The press goes to the MatchHud, not the manager, so the button and the kick key share
        // one path. The caption is a child of the button and is hidden and shown with it.
        GameObject& kick = roundButton(root, "Kick button", at({1, 0.5f}, {-44, -60}, {136, 136}),
                                       play::iconSprite(Icon::Kick), [h] { h->kick(); },
                                       Color::hex(0xF08A24, 0.82f));
        label(kick, "Caption", at({0.5f, 1}, {0, 26}, {136, 28}), 22, "KICK");
        kick.setActive(false);  // the ball shows it on a catch
        gpm_.kickBallBtn = kick;
    }

    void minimap(GameObject& root) {
        // The plate is 16 px larger than the pitch each way, an 8 px frame all round. The pitch's
        // 198 by 132 keeps the 3:2 shape of its 240 by 160 picture; another ratio would stretch
        // the circle and boxes.
        engine::Image& back = plate(root, "Minimap", at({0, 0}, {12, 12}, {214, 148}));
        back.fillCenter = false;  // the opaque pitch covers the plate's middle: a slow device need not blend it
        GameObject& frame = back.gameObject();
        GameObject& mapObj = ui::createRect(frame, "Pitch", {.size = {198, 132}});
        auto& pitch = mapObj.add<engine::Image>();
        pitch.sprite = minimapPitchSprite();
        pitch.raycastTarget = false;
        auto& map = mapObj.add<minimap::Minimap>();
        map.map = *mapObj.get<engine::RectTransform>();
        map.markerSprite = play::roundFaceSprite();
        map.areaCentre = o_.pitchCentre;
        // The options give half sizes: 30 by 20 becomes 60 by 40, the metres the pitch picture is
        // drawn for. Another size would put the dots out of step with its lines.
        map.areaWidth = o_.pitchHalfSize.x * 2;
        map.areaLength = o_.pitchHalfSize.y * 2;
        // Adds a dot to a car or ball in the world, not to the map. An empty reference gives null
        // and no dot, so callers test the result before using it.
        auto mark = [](engine::GameObject* obj, float size, Color color) -> minimap::MinimapMarker* {
            if (!obj) return nullptr;
            auto& m = obj->add<minimap::MinimapMarker>();
            m.size = size;
            m.color = color;
            return &m;
        };
        for (const MarkedCar& car : o_.markedCars) mark(car.car.get(), 11, car.opponent ? kOpponent : kTeamMate);
        for (const auto& ball : o_.balls) mark(ball.get(), 9, Color::white());
        // Only the player's chosen car is active: its dot is the ringed one, over the rest.
        std::vector<engine::GameObject*> playerCars;
        if (o_.levelManager)
            for (const auto& car : o_.levelManager->players) playerCars.push_back(car.get());
        if (gpm_.player && !gpm_.player->get<minimap::MinimapMarker>()) playerCars.push_back(gpm_.player.get());
        for (engine::GameObject* car : playerCars)
            if (auto* m = mark(car, 10, kTeamMate)) {
                m->ringWidth = 3;
                m->order = 1;
            }
        out_.minimap = &map;
    }

    void keyHelp(GameObject& root, MatchHud& hud) {
        // Stands just under the minimap: that plate ends at 12 + 148 = 160 and this one starts at
        // 166, with the same width.
        engine::Image& back = plate(root, "Key help", at({0, 0}, {12, 166}, {214, 58}), Color(0.05f, 0.07f, 0.1f, 0.75f));
        // Stretched over the plate, where a negative size is a margin: 8 px left and right, 4 px
        // above and below. The text is fixed, so a change of keys has to be made here too.
        engine::Text& t = label(back.gameObject(), "Keys", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-16, -8}},
                                14, "WASD drive   Space boost\nShift jump  K kick  Esc pause", Color(1, 1, 1, 0.88f),
                                engine::TextAnchor::MiddleLeft);
        t.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        t.lineSpacing = 1.1f;
        hud.keyHelp = back.gameObject();
    }

    void offscreenArrow(GameObject& canvas) {
        // As with the pins, the script is on the layer and the arrow is a child that starts
        // hidden. The manager gets the whole layer, so it can switch the script and the arrow
        // together.
        GameObject& layer = ui::createStretched(canvas, "Off-screen markers");
        gpm_.offscreenObj = layer;
        auto& marker = layer.add<match::OffscreenMarker>();
        marker.camera = markerCamera(o_, gpm_);
        marker.balls = o_.balls;
        GameObject& arrow = ui::createRect(layer, "Ball arrow", {.size = {76, 76}});
        auto& face = arrow.add<engine::Image>();
        face.sprite = play::iconSprite(Icon::ArrowRight);
        face.preserveAspect = true;
        face.color = look::gold;
        face.raycastTarget = false;
        arrow.setActive(false);
        marker.arrow = *arrow.get<engine::RectTransform>();
        out_.offscreen = &marker;
    }

    engine::Scene& scene_;
    match::GamePlayManager& gpm_;
    const MatchUiOptions& o_;
    MatchUi& out_;
};

}  // namespace

// Needs a manager whose references to the world are already set, as the camera and the player's
// car are read during the build. The result only points at objects that live in the scene.
MatchUi buildMatchUi(engine::Scene& scene, match::GamePlayManager& gpm, const MatchUiOptions& o) {
    MatchUi out;
    // Scripts that run all match long, whatever is shown.
    GameObject& screen = scene.create("Match screen");
    // Made before the HUD, because the builders below store the meter, clock and key help in it.
    auto& hud = screen.add<MatchHud>();
    hud.gpm = gpm;
    // Empty references and objects without a BallScript are left out, so `hud.balls` gets no null
    // entries.
    for (const auto& ball : o.balls)
        if (auto* b = ball ? ball->get<match::BallScript>() : nullptr) hud.balls.push_back(*b);
    screen.add<play::ControlDeviceSwitch>();
    screen.add<DesktopControls>();
    gpm.BtnSound = screen.add<engine::AudioSource>(engine::AudioClips::buttonClick());
    out.hud = &hud;

    out.objectiveBox = &buildObjectiveBox(scene, gpm);  // the countdown waits for it
    HudBuilder(scene, gpm, o, out).build(hud);

    BannerWiring banners{.levelManager = o.levelManager, .goals = o.goals};
    // Every marked car goes in, team mates as well as opponents.
    for (const MarkedCar& car : o.markedCars) banners.computerCars.push_back(car.car);
    const MatchBanners b = buildMatchBanners(scene, gpm, banners);
    out.bannerCanvas = b.canvas;
    out.countdown = b.countdown;
    out.goalBanner = b.goalBanner;

    const MatchPanels p = buildMatchPanels(scene, gpm);
    out.panelCanvas = p.canvas;
    out.loadingCanvas = p.loadingCanvas;
    return out;
}

}  // namespace content::gameplay
