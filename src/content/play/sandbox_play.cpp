/*
 * Puts the playable sandbox together in a scene: it builds the match without its plain visuals,
 * then adds the art, a chase camera, sounds, the on-screen controls, the HUD and the pause menu.
 * Each helper takes the finished match and records what it made in SandboxPlay, a set of plain
 * pointers to objects the scene owns. The order matters in one place above all: the ball cam
 * button dereferences the camera pointer, so the camera has to be added before the UI.
 */
#include "content/play/sandbox_play.hpp"

#include "content/play/ball_cam_toggle.hpp"
#include "content/play/ball_hit_sound.hpp"
#include "content/play/car_sounds.hpp"
#include "content/play/control_device_switch.hpp"
#include "content/play/kickoff_camera.hpp"
#include "content/play/match_report.hpp"
#include "content/play/match_sounds.hpp"
#include "content/play/pause_menu.hpp"
#include "content/play/play_art.hpp"
#include "content/play/play_sprites.hpp"
#include "content/play/sandbox_hud.hpp"
#include "content/sandbox/sandbox.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/onscreen/onscreen_controls.hpp"

namespace content::play {
namespace {

using engine::AudioClips;
using engine::AudioSource;
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

// Turns the command line's choices into sandbox options. An unknown format such as "4v4" is logged
// and played as 2v2, so the caller always gets a usable set.
sandbox::SandboxOptions sandboxOptions(const PlayOptions& o) {
    std::optional<sandbox::SandboxOptions> so = sandbox::SandboxOptions::forFormat(o.format);
    if (!so) {
        engine::Debug::logWarning("unknown sandbox format '" + o.format + "': playing 2v2");
        so = sandbox::SandboxOptions::forFormat("2v2");
    }
    // With visuals off the sandbox also makes no main camera, which is why addCamera() creates one
    // here.
    so->visuals = false;  // the art dresses it instead of the sandbox's plain boxes
    so->playerAutopilot = o.autopilot;
    so->seed = o.seed;
    return *so;
}

AudioSource& sound(GameObject& obj, engine::AudioClipPtr clip, float volume) {
    auto& s = obj.add<AudioSource>(std::move(clip));
    s.setVolume(volume);
    return s;
}

void addCamera(engine::Scene& scene, sandbox::SandboxMatch& match, SandboxPlay& out) {
    GameObject& cam = scene.create("Main Camera", {.parent = nullptr, .position = {0, 8, -40}, .tag = "MainCamera"});
    auto& view = cam.add<engine::Camera>();
    view.fieldOfView = 62;
    view.farClip = 600;
    auto& chase = cam.add<vehicle::CarCamera>();
    // Follows the player's car, or the first car when there is no player, or nothing when there
    // are no cars at all. A player's car on autopilot still counts as the player.
    chase.target = match.player ? match.player.get() : (match.cars.empty() ? nullptr : match.cars.front().car.get());
    chase.ball = match.ball;
    chase.distance = 8;
    chase.height = 3;
    out.camera = &chase;
    auto& kickoff = cam.add<KickoffCamera>();
    kickoff.match = match;
    kickoff.camera = chase;
}

void addSounds(engine::Scene& scene, sandbox::SandboxMatch& match, SandboxPlay& out) {
    if (GameObject* player = match.player.get()) {
        auto& s = player->add<CarSounds>();
        s.car = player->get<vehicle::CarController>();
        // Two sources on one object let the engine note and the boost roar sound together. The
        // script is added first because its own volume fields set the starting levels.
        s.engineNote = sound(*player, AudioClips::engineNote(), s.engineVolume);
        s.boostRoar = sound(*player, AudioClips::boostRoar(), s.boostVolume);
        out.carSounds = &s;
    }
    if (GameObject* ball = match.ball.get()) {
        auto& hit = ball->add<BallHitSound>();
        hit.source = sound(*ball, AudioClips::ballHit(), 1);
        out.ballSound = &hit;
    }
    // The match sounds sit on the same object as the match script, so they share its lifetime.
    GameObject& referee = match.gameObject();
    auto& ms = referee.add<MatchSounds>();
    ms.match = match;
    ms.whistle = sound(referee, AudioClips::whistle(), 0.7f);
    ms.goalHorn = sound(referee, AudioClips::goalHorn(), 0.9f);
    out.matchSounds = &ms;

    // The real game's music object plays on from the menus; the sandbox has its own, quieter.
    GameObject& music = scene.create("Sandbox music");
    // sound() returns the source itself, which allows the loop and start settings to be chained
    // on.
    sound(music, AudioClips::music(), 0.15f).setLoop(true).setPlayOnAwake(true);
}

vehicle::OnscreenControlsLook controlsLook() {
    vehicle::OnscreenControlsLook look;
    look.face = roundFaceSprite();
    look.left = iconSprite(art::Icon::ArrowLeft);
    look.right = iconSprite(art::Icon::ArrowRight);
    look.gas = iconSprite(art::Icon::ArrowUp);
    look.brake = iconSprite(art::Icon::ArrowDown);
    look.boost = iconSprite(art::Icon::Boost);
    look.jump = iconSprite(art::Icon::Kick);
    look.wheel = iconSprite(art::Icon::SteeringWheel);
    return look;
}

void addBallCamButton(GameObject& hud, SandboxPlay& out) {
    // Anchor and pivot are the top right corner, so the button's right edge is 100 units in from
    // the canvas edge and its left edge 228.
    GameObject& b = ui::createRect(
        hud, "Ball cam button", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .position = {-100, 26}, .size = {128, 44}});
    auto& face = b.add<engine::Image>();
    face.sprite = panelSprite();
    face.type = engine::Image::Type::Sliced;
    face.borderScale = 0.5f;
    auto& label = ui::createStretched(b, "Label").add<engine::Text>();
    label.text = "BALL CAM";
    label.fontSize = 18;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.outlineWidth = 1.2f;
    // The label covers the whole button; with its raycasts off, a press lands on the face behind
    // it.
    label.raycastTarget = false;
    auto& toggle = b.add<BallCamToggle>();
    // Needs out.camera, which addCamera() sets.
    toggle.camera = *out.camera;
    toggle.indicator = face;
    // The listener outlives this function, so it holds its own copy of a handle to the toggle.
    engine::Ref<BallCamToggle> self = toggle;
    b.add<engine::Button>().onClick.addListener([self] { self->toggle(); });
    out.ballCam = &toggle;
}

void addUi(engine::Scene& scene, sandbox::SandboxMatch& match, SandboxPlay& out) {
    GameObject& controlsCanvas = ui::createCanvas(scene, "Controls canvas", 5);
    controlsCanvas.get<engine::Canvas>()->navigation = false;  // arrows and Space drive the car here
    out.controls = &vehicle::buildOnscreenControls(controlsCanvas, controlsLook());

    GameObject& hudCanvas = ui::createCanvas(scene, "HUD canvas", 10);
    hudCanvas.get<engine::Canvas>()->navigation = false;
    out.hud = &buildSandboxHud(hudCanvas, match);
    addBallCamButton(hudCanvas, out);

    // The pause menu gets both canvases: the HUD's, which is visible during play, and a separate
    // one of its own.
    GameObject& overlay = ui::createCanvas(scene, "Pause canvas", 20);
    out.pause = &buildPauseMenu(hudCanvas, overlay);
}

}  // namespace

// The match comes first, since every later step reads its player, ball or cars. Afterwards
// carSounds is null when there is no player; the match report is added only on request.
SandboxPlay buildSandboxPlay(engine::Scene& scene, const PlayOptions& o) {
    SandboxPlay out;
    sandbox::SandboxMatch& match = sandbox::buildSandbox(scene, sandboxOptions(o));
    out.match = &match;
    dressSandbox(scene, match);
    addCamera(scene, match, out);
    addSounds(scene, match, out);
    addUi(scene, match, out);
    scene.create("Control devices").add<ControlDeviceSwitch>();
    if (o.report) match.gameObject().add<MatchReport>().match = match;
    return out;
}

}  // namespace content::play
