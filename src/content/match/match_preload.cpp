#include "content/match/match_preload.hpp"

#include <string>

#include "content/arenas/arenas.hpp"
#include "content/art/ball_model.hpp"
#include "content/art/car_models.hpp"
#include "content/cars/player_cars.hpp"
#include "content/gameplay/match_sprites.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"
#include "game/state/game_constants.hpp"

namespace content {
namespace {

// The once-per-process pictures of the match's screen, drawn and uploaded
// now rather than in the match (each is otherwise drawn when first shown).
void prepare(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (sprite && sprite->texture()) sprite->texture()->prepare();
}

void drawScreenPictures() {
    using namespace gameplay;
    prepare(goalLettering());
    prepare(defendedLettering());
    for (int n = 0; n <= 3; ++n) prepare(countdownLettering(n));
    for (MatchIcon i : {MatchIcon::FlipCar, MatchIcon::Replay, MatchIcon::Home, MatchIcon::Video, MatchIcon::Next,
                        MatchIcon::Jump})
        prepare(matchIcon(i));
    prepare(sideMarkerSprite());
    prepare(minimapPitchSprite());
    for (art::Icon i : art::kAllIcons) prepare(play::iconSprite(i));
    prepare(play::roundFaceSprite());
    prepare(play::panelSprite());
}

}  // namespace

void MatchPreload::start() {
    // Headless runs have no player waiting on a tap: their start-up stays lean.
    if (!engine::Renderer::current().hasWindow()) {
        engine::destroy(gameObject());
        return;
    }
    startRoutine(run());
}

engine::Camera& MatchPreload::buildView() {
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& view = scene.create("Match preload view", {.parent = gameObject()});
    const int arena = GameConstants::activeEnv >= 1 && GameConstants::activeEnv <= arenas::envCount()
                          ? GameConstants::activeEnv
                          : 1;
    // Built inactive, the arena fills itself in when activated below.
    arenas::buildEnv(scene, view, arena).setActive(true);
    art::buildCarObjects(scene, cars::playerCarModel(GameConstants::activeCharacter),
                         {.parent = view, .position = {0, art::kChassisHeight, -10}});
    art::addBallRenderer(scene.create("Ball", {.parent = view, .position = {0, 1, 0}}));
    // Where the match's camera stands at kick-off, off until the one frame it renders.
    auto& cam = scene.create("Camera", {.parent = view, .position = {0, 3, -18}}).add<engine::Camera>();
    cam.transform().lookAt({0, 1, 0});
    cam.fieldOfView = 62;
    cam.farClip = 600;
    cam.enabled = false;
    return cam;
}

// A step a frame, so no splash frame takes much longer than a match's first.
engine::Routine MatchPreload::run() {
    co_await engine::nextFrame();  // the splash goes on screen first
    engine::AudioClips::warmUp();
    co_await engine::nextFrame();
    drawScreenPictures();
    co_await engine::nextFrame();
    const engine::Ref<engine::Camera> cam = buildView();
    // Two frames: the new objects join the renderer, then the arena's own.
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    if (cam) {
        // Drawn without presenting: the player never sees it.
        engine::Renderer& renderer = engine::Renderer::current();
        cam->enabled = true;
        renderer.capture();
        cam->enabled = false;
        engine::Debug::log("match preload: " + std::to_string(renderer.stats().drawCalls) + " draws unseen");
    }
    engine::destroy(gameObject());
}

void addMatchPreload(engine::Scene& scene) { scene.create("Match preload").add<MatchPreload>(); }

}  // namespace content
