/*
 * Assembles the match scene with one shared builder: start() runs at once, and the rest is queued
 * as build stages. Each part leaves pointers and lists in the builder or the two managers for
 * later parts to read: managers, pitch, goals and ball come first, then the cars, the level roots
 * that refer to them, the arenas, camera and clock, and last the screen and helpers. That order is
 * therefore part of the code's contract. The level manager finds cars, arenas and levels by their
 * place in its lists, so the order within a list matters too.
 */
#include "content/match/match_scene.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/arenas/arenas.hpp"
#include "content/arenas/build_on_first_enable.hpp"
#include "content/build_list.hpp"
#include "content/art/ball_model.hpp"
#include "content/art/car_models.hpp"
#include "content/cars/player_cars.hpp"
#include "content/gameplay/match_ui.hpp"
#include "content/match/level_layouts.hpp"
#include "content/play/play_art.hpp"
#include "content/play/team_colors.hpp"
#include "content/props/arena_dressing.hpp"
#include "content/sandbox/sandbox.hpp"
#include "content/ui/save_notice.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/autoplay/autopilot_bot.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/level_roster.hpp"
#include "game/match/match_log.hpp"
#include "game/match/match_rules.hpp"
#include "game/match/timer.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/state/bg_sound_controller.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/game_tags.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/player_car_input.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using match::DestinationPoint;
using namespace match_scene;

// Both pools follow from matchRoster: enemy 0 alone for levels 1 to 3, then a pair and one friend
// for each of levels 4 to 10. Level 10 takes enemies 13 and 14 and friend 6, the last entries of
// 15 and 7.
constexpr int kEnemyCount = 15;
constexpr int kFriendCount = 7;
// Ten penalty levels and ten match levels, one slot each.
constexpr int kSlots = 20;
// Player cars are numbered 1 to 5, and the computer cars of the pools cycle through the same
// number of models.
constexpr int kVehicles = 5;
// The ball's pull and strike strength until a level or a kick sets another.
constexpr int kBallForce = 300;
// Where a caught ball is pulled to: just inside the nose, at the ball's
// height, so the ball rides pressed against the bumper.
constexpr Vec3 kBallTarget{0, 0.5f, 1.9f};
constexpr float kAutopilotSkill = 0.75f;

// The two goal volumes of one rule set. The pointers own nothing: the objects belong to the scene,
// and goalSet() fills all three before any stage runs.
struct Goals {
    GameObject* set = nullptr;           // the rule set's root, inactive until a level brings it in
    DestinationPoint* enemy = nullptr;   // the goal the player attacks
    DestinationPoint* player = nullptr;  // the player's own
};

// Holds what the stages share. Its raw pointers start null and are filled as the parts run, and
// the methods dereference them unchecked, so a part moved ahead of the one that fills its pointers
// would crash. Every queued stage holds a share of the builder, which keeps it alive between
// frames.
class MatchBuilder {
public:
    MatchBuilder(engine::Scene& scene, const GamePlayOptions& o) : scene_(scene), o_(o) {}
    static void build(const std::shared_ptr<MatchBuilder>& self);

private:
    void start();
    void music();
    void pitch();
    Goals goalSet(const std::string& name, const char* enemyTag, const char* playerTag);
    void goalCameras();
    void ball();
    void players();
    void playerCar(int n);
    GameObject& computerCar(GameObject& parent, const std::string& name, const Spot& at, bool opponent,
                            vehicle::DriverRole role, int model, bool active);
    void computerCars();
    void enemyCar(int i);
    void friendCar(int j);
    void levels();
    void penaltyLevel(int level);
    void matchLevel(int level);
    GameObject& marker(GameObject& parent, const std::string& name, const Spot& at);
    void arenas();
    void shownArena();
    void camera();
    void clock();
    void screen();
    void helpers();

    engine::Scene& scene_;
    // A copy, not a reference: stages may run after buildGamePlay has returned, when the caller's
    // options, or the default temporary, no longer exist.
    GamePlayOptions o_;
    match::GamePlayManager* gpm_ = nullptr;
    match::LevelManager* lm_ = nullptr;
    sandbox::PitchParts pitch_;
    Goals penalty_, quick_;
    GameObject* camAttack_ = nullptr;   // shows the goal the player attacks
    GameObject* camDefend_ = nullptr;
    GameObject* levelsRoot_ = nullptr;
    GameObject* pointsRoot_ = nullptr;
    GameObject* carsRoot_ = nullptr;
    GameObject* playersRoot_ = nullptr;
    std::vector<gameplay::MarkedCar> computerCars_;  // for the markers and the minimap
    // Goes up by one with every computer car, so a car's seed depends on build order: enemies take
    // 1 to 15, friends 16 to 22, task cars follow. Inserting a car earlier shifts the seeds of all
    // later ones.
    int carSeed_ = 1;
};

void MatchBuilder::music() {
    // The splash's music plays on through every scene; a match started on its
    // own brings this one, which gives way to a survivor.
    buildMusicObject(scene_);
    scene_.create("AdCalls").add<AdCalls>();
}

void MatchBuilder::pitch() { pitch_ = sandbox::buildPitch(scene_, false); }

// Places a tagged volume at each of the pitch's two mouths, under one inactive root, so bringing
// in the root brings in both goals. The penalty and match sets cover the same mouths and differ in
// their tags. Needs gpm_, the pitch and both goal cameras to exist already.
Goals MatchBuilder::goalSet(const std::string& name, const char* enemyTag, const char* playerTag) {
    GameObject& set = scene_.create(name, {.active = false});
    auto goal = [&](engine::Transform& mouth, const char* tag, GameObject* cam) {
        // The set is created without a position or rotation, so the mouth's own can be handed on
        // unchanged.
        GameObject& at = scene_.create(std::string(tag) + " mouth",
                                       {.parent = set, .position = mouth.position(), .rotation = mouth.eulerAngles()});
        GameObject& volume = sandbox::addGoalVolume(at, tag).gameObject();
        volume.setTag(tag);
        auto& dp = volume.add<DestinationPoint>();
        dp.gpm = *gpm_;
        dp.cam = *cam;
        return &dp;
    };
    Goals g;
    g.set = &set;
    // Orange is the goal the player attacks and blue the player's own; computerCar() relies on the
    // same pairing when it hands out goals.
    g.enemy = goal(*pitch_.orangeGoal, enemyTag, camAttack_);
    g.player = goal(*pitch_.blueGoal, playerTag, camDefend_);
    return g;
}

// `end` mirrors the view along z only: 1 puts the camera at z 17 looking at z 30, -1 at z -17
// looking at z -30, both at x 9. They start inactive, and each goal volume keeps a reference to
// the one that shows it.
void MatchBuilder::goalCameras() {
    // High beside each goal, looking into its net.
    auto cam = [&](const char* name, float end) {
        GameObject& c = scene_.create(name, {.position = {9, 7.5f, end * 17}, .active = false});
        c.transform().lookAt({0, 1.5f, end * 30});
        auto& view = c.add<engine::Camera>();
        view.fieldOfView = 55;
        view.farClip = 600;
        return &c;
    };
    camAttack_ = cam("Goal camera (attack)", 1);
    camDefend_ = cam("Goal camera (defence)", -1);
}

// Finishes the ball that buildPitch() made rather than creating one. The BallScript has to be
// added here, because helpers() later fetches it from this object for the bot.
void MatchBuilder::ball() {
    GameObject& b = *pitch_.ball;
    auto& rb = *b.get<engine::RigidBody>();
    // Light and a little draggy: strikes fly at 30-80 km/h and a caught ball
    // settles against the bumper instead of bouncing round its target.
    rb.setMass(0.8f);
    rb.setDrag(0.3f);
    auto& script = b.add<match::BallScript>();
    script.gpm = *gpm_;
    script.BR = rb;
    script.force = kBallForce;
    art::addBallRenderer(b, sandbox::kBallRadius);
    lm_->balls.push_back(b);
}

void MatchBuilder::players() { playersRoot_ = &scene_.create("Players"); }

// Car n (from 1) ends up at index n - 1 of both `players` and `targets`. The two pushes at the end
// must stay paired, and the cars must be built in ascending order, or a car would be matched with
// another's ball target.
void MatchBuilder::playerCar(int n) {
    GameObject& car = scene_.create(cars::playerCarName(n), {.parent = *playersRoot_, .tag = "Player", .active = false});
    auto& controller = vehicle::CarController::addTo(car, cars::playerCarTuning(n));
    controller.canControl = false;  // the kick-off countdown hands it over
    play::dressCar(scene_, car, cars::playerCarModel(n));
    GameObject& target = scene_.create("Ball target", {.parent = car, .position = kBallTarget});
    // A car gets either a computer driver or the player's input, never both, so the two can't
    // compete for the controls.
    if (o_.autopilot) {
        auto& ai = car.add<vehicle::AICarController>();
        ai.ball = *pitch_.ball;
        ai.attackGoal = *pitch_.orangeGoal;
        ai.defendGoal = *pitch_.blueGoal;
        ai.goalWidth = sandbox::kGoalWidth;
        ai.pitch = {{0, 0, 0}, {sandbox::kPitchHalfWidth, sandbox::kPitchHalfLength}, sandbox::kCornerCut};
        ai.difficulty = kAutopilotSkill;
        // Neighbouring cars get different seeds from one option: with seed 1, car 1 gets 32 and
        // car 2 gets 33.
        ai.seed = o_.seed * 31u + std::uint32_t(n);
    } else {
        car.add<vehicle::PlayerCarInput>();
    }
    lm_->players.push_back(car);
    lm_->targets.push_back(target);
}

// Makes both pool cars and task cars. `opponent` decides tag, paint and which goal is attacked,
// and these must agree. Pool cars are passed active = false and wait for a level's roster; task
// cars are passed true, because their inactive level root already holds them back.
GameObject& MatchBuilder::computerCar(GameObject& parent, const std::string& name, const Spot& at, bool opponent,
                                      vehicle::DriverRole role, int model, bool active) {
    GameObject& car = scene_.create(name, {.parent = parent, .position = at.position, .rotation = {0, at.yaw, 0},
                                           .tag = opponent ? "Enemy" : "Friend", .active = active});
    // Every computer car drives the starter car; its skill (speed, boost) sets how fast it is.
    vehicle::CarController::addTo(car, cars::playerCarTuning(1));
    play::dressCar(scene_, car, art::carModel(model, opponent ? play::kOrange : play::kBlue));
    auto& ai = car.add<vehicle::AICarController>();
    ai.ball = *pitch_.ball;
    ai.attackGoal = opponent ? *pitch_.blueGoal : *pitch_.orangeGoal;
    ai.defendGoal = opponent ? *pitch_.orangeGoal : *pitch_.blueGoal;
    ai.goalWidth = sandbox::kGoalWidth;
    ai.pitch = {{0, 0, 0}, {sandbox::kPitchHalfWidth, sandbox::kPitchHalfLength}, sandbox::kCornerCut};
    ai.role = role;
    // Unsigned arithmetic, so large seeds wrap round harmlessly. With option seed 1 the first car
    // gets 7919 + 104729 = 112648 and the second 217377.
    ai.seed = o_.seed * 7919u + std::uint32_t(carSeed_++) * 104729u;
    // screen() copies this list for the markers and the minimap, so every computer car, task cars
    // included, must be made before it runs.
    computerCars_.push_back({car, opponent});
    return car;
}

void MatchBuilder::computerCars() { carsRoot_ = &scene_.create("Computer cars"); }

// Enemy i must land at index i of `enemies` and `startingEnemy`, since matchLevel() looks the cars
// up by roster number; the stages keep this by calling in ascending order. Models cycle: enemy 0
// takes 1, enemy 4 takes 5, enemy 5 takes 1 again.
void MatchBuilder::enemyCar(int i) {
    // Enemy 0 plays alone and attacks; of a pair, the first attacks and the second holds back.
    const auto role = i == 0 || i % 2 == 1 ? vehicle::DriverRole::Attacker : vehicle::DriverRole::Defender;
    GameObject& car = computerCar(*carsRoot_, "Enemy " + std::to_string(i), enemyStart(i), true, role,
                                  1 + i % kVehicles, false);
    lm_->enemies.push_back(car);
    // The start is kept as a separate marker outside the car, so it stays put when the car drives
    // off.
    lm_->startingEnemy.push_back(marker(*pointsRoot_, "Enemy start " + std::to_string(i), enemyStart(i)));
}

// Friend j sits at index j for the same lookup. Its model is shifted by two: friend 0 takes 3 and
// friend 3 takes 1. It hangs under the root that the first enemy stage creates.
void MatchBuilder::friendCar(int j) {
    GameObject& car = computerCar(*carsRoot_, "Friend " + std::to_string(j), friendStart(j), false,
                                  vehicle::DriverRole::Defender, 1 + (j + 2) % kVehicles, false);
    lm_->friends.push_back(car);
    lm_->startingFriends.push_back(marker(*pointsRoot_, "Friend start " + std::to_string(j), friendStart(j)));
}

// An empty object whose transform is the only thing that matters: it records a start position and
// yaw.
GameObject& MatchBuilder::marker(GameObject& parent, const std::string& name, const Spot& at) {
    return scene_.create(name, {.parent = parent, .position = at.position, .rotation = {0, at.yaw, 0}});
}

// The lists are sized first because the levels store themselves by slot number instead of
// appending. Both pools must be complete by now, as the match levels refer to their cars.
void MatchBuilder::levels() {
    levelsRoot_ = &scene_.create("Levels");
    lm_->levels.resize(kSlots);
    lm_->startingPoints.resize(kSlots);
    lm_->startingBalls.resize(kSlots);
    for (int level = 1; level <= 10; ++level) penaltyLevel(level);
    for (int level = 1; level <= 10; ++level) matchLevel(level);
}

// Builds one task under an inactive root. Its cars are children of the root and appear with it,
// unlike those of a match level.
void MatchBuilder::penaltyLevel(int level) {
    const int slot = *match::levelSlot(match::kPenalty, level);
    const PenaltyLayout layout = penaltyLayout(level);
    GameObject& root = scene_.create("Penalty level " + std::to_string(level), {.parent = *levelsRoot_, .active = false});
    auto& roster = root.add<match::LevelRoster>();
    // The goal set lives outside the root and is shared by the ten penalty levels, so the roster
    // has to name it.
    roster.bringIn.push_back(*penalty_.set);
    int n = 0;
    // Skill is kept per side, not per car: if a layout had two cars on one side, both would be
    // listed but the later one's skill would stand for the side.
    for (const TaskCar& c : layout.cars) {
        ++n;
        GameObject& car = computerCar(root, "Task car " + std::to_string(n), c.at, c.attacksPlayerGoal, c.role,
                                      2 + n, true);
        (c.attacksPlayerGoal ? roster.opponents : roster.teamMates).push_back(car);
        (c.attacksPlayerGoal ? roster.opponentSkill : roster.teamMateSkill) = c.skill;
    }
    lm_->levels[std::size_t(slot)] = root;
    lm_->startingPoints[std::size_t(slot)] = marker(*pointsRoot_, "Start " + std::to_string(slot), layout.player);
    lm_->startingBalls[std::size_t(slot)] = marker(*pointsRoot_, "Ball start " + std::to_string(slot), {layout.ball, 0});
}

// Makes no cars of its own. Levels 1 to 3 all refer to enemy 0, while level 4 refers to enemies 1
// and 2 and friend 0, so the roster names pool cars that live outside this root.
void MatchBuilder::matchLevel(int level) {
    const int slot = *match::levelSlot(match::kQuick, level);
    GameObject& root = scene_.create("Match level " + std::to_string(level), {.parent = *levelsRoot_, .active = false});
    auto& roster = root.add<match::LevelRoster>();
    roster.bringIn.push_back(*quick_.set);
    const Roster r = matchRoster(level);
    for (int i : r.enemies) {
        roster.bringIn.push_back(lm_->enemies[std::size_t(i)]);
        roster.opponents.push_back(lm_->enemies[std::size_t(i)]);
    }
    // The index is -1 on levels 1 to 3, where the player has no team-mate.
    if (r.friendIndex >= 0) {
        roster.bringIn.push_back(lm_->friends[std::size_t(r.friendIndex)]);
        roster.teamMates.push_back(lm_->friends[std::size_t(r.friendIndex)]);
    }
    roster.opponentSkill = opponentSkill(level);
    roster.teamMateSkill = teamMateSkill(level);
    lm_->levels[std::size_t(slot)] = root;
    lm_->startingPoints[std::size_t(slot)] = marker(*pointsRoot_, "Start " + std::to_string(slot), matchPlayerStart());
    lm_->startingBalls[std::size_t(slot)] =
        marker(*pointsRoot_, "Ball start " + std::to_string(slot), {matchBallStart(), 0});
}

// Arena n is stored at index n - 1, which shownArena() undoes when it looks one up.
void MatchBuilder::arenas() {
    GameObject& root = scene_.create("Envs");
    for (int n = 1; n <= arenas::envCount(); ++n) lm_->Envs.push_back(arenas::buildEnv(scene_, root, n));
}

// The arena the level set-up is going to show is built here rather than in
// the match's first frame; should the choice differ, the other one builds
// itself when shown, as before.
void MatchBuilder::shownArena() {
    // Must make the same choice as the level set-up: the option in test mode, otherwise the game
    // state. A number outside the list builds nothing early.
    const int env = o_.testMode ? o_.env : GameConstants::activeEnv;
    if (env < 1 || env > int(lm_->Envs.size())) return;
    if (auto* lazy = lm_->Envs[std::size_t(env - 1)]->get<arenas::BuildOnFirstEnable>()) lazy->buildNow();
}

void MatchBuilder::camera() {
    GameObject& cam = scene_.create("Main Camera", {.position = {0, 8, -40}, .tag = "MainCamera"});
    auto& view = cam.add<engine::Camera>();
    view.fieldOfView = 62;
    view.farClip = 600;
    auto& chase = cam.add<vehicle::CarCamera>();
    chase.ball = *pitch_.ball;
    chase.distance = 8;
    chase.height = 3;
    gpm_->mainCam = cam;
}

// Sets gpm_->time, which screen() dereferences, so the clock has to be built first.
void MatchBuilder::clock() {
    // Active from the start in every mode, so penalty tasks run on the clock too.
    GameObject& clock = scene_.create("Clock");
    auto& timer = clock.add<match::Timer>();
    timer.gpm = *gpm_;
    gpm_->time = timer;
}

void MatchBuilder::screen() {
    gameplay::MatchUiOptions ui;
    ui.balls = lm_->balls;
    ui.timer = *gpm_->time;
    ui.levelManager = *lm_;
    // Goals of both rule sets are listed, since the screen is built once and either set may be
    // brought in.
    for (DestinationPoint* g : {penalty_.enemy, penalty_.player, quick_.enemy, quick_.player}) ui.goals.push_back(*g);
    ui.markedCars = computerCars_;
    ui.pitchHalfSize = {sandbox::kPitchHalfWidth, sandbox::kPitchHalfLength};
    const gameplay::MatchUi built = gameplay::buildMatchUi(scene_, *gpm_, ui);
    ui::addSaveNotice(*built.bannerCanvas, engine::PlayerPrefs::savingDisabledReason());
}

// The match log is added in every run, and `report` only decides whether it also prints. The rest
// is for the autopilot, whose bot needs gpm_->dialogScript to be set by now, hence the place after
// screen().
void MatchBuilder::helpers() {
    auto& log = gpm_->gameObject().add<match::MatchLog>();
    log.gpm = *gpm_;
    log.toStdout = o_.report;
    for (DestinationPoint* g : {penalty_.enemy, penalty_.player, quick_.enemy, quick_.player}) log.goals.push_back(*g);
    if (!o_.autopilot) return;
    auto& bot = scene_.create("Autopilot").add<autoplay::AutopilotBot>();
    bot.gpm = *gpm_;
    bot.dialog = *gpm_->dialogScript;
    bot.ball = *pitch_.ball->get<match::BallScript>();
    bot.attackGoal = *pitch_.orangeGoal;
    // Aim points 3 m in from each post, in the mouth's frame (+z into the pitch, x to its right).
    const float post = sandbox::kGoalWidth / 2 - 1.5f;
    for (float side : {-1.0f, 1.0f})
        (side < 0 ? bot.aimLeft : bot.aimRight) =
            scene_.create(side < 0 ? "Aim left" : "Aim right", {.parent = *pitch_.orangeGoal, .position = {side * post, 0, 0}})
                .transform();
    bot.playOn = o_.botPlaysOn;
}

// In stages of about equal cost (the cars are most of it): a background load
// builds one a frame, loadScene all at once. Objects come in the same order
// either way.
void MatchBuilder::build(const std::shared_ptr<MatchBuilder>& self) {
    // Each queued stage copies the shared pointer and the part. The loops below likewise capture
    // their counters by value, because a stage may run long after its loop has ended.
    auto stage = [&](std::function<void(MatchBuilder&)> part) {
        self->scene_.addBuildStage([self, part](engine::Scene&) { part(*self); });
    };
    constexpr int kCarsPerStage = 4;
    // Runs straight away and not as a stage, so the managers, pitch and goal sets exist before the
    // first stage needs them.
    self->start();
    // Steps by two, giving cars 1 and 2, then 3 and 4, then 5 alone; the std::min stops the last
    // stage at kVehicles.
    for (int n = 1; n <= kVehicles; n += kCarsPerStage / 2)  // a player car costs about two computer cars
        stage([n](MatchBuilder& b) {
            if (n == 1) b.players();
            for (int k = n; k < std::min(n + kCarsPerStage / 2, kVehicles + 1); ++k) b.playerCar(k);
        });
    // Four stages starting at 0, 4, 8 and 12, the last with just enemies 12 to 14. The first also
    // creates the root that all pool cars hang under.
    for (int i = 0; i < kEnemyCount; i += kCarsPerStage)
        stage([i](MatchBuilder& b) {
            if (i == 0) b.computerCars();
            for (int k = i; k < std::min(i + kCarsPerStage, kEnemyCount); ++k) b.enemyCar(k);
        });
    for (int j = 0; j < kFriendCount; j += kCarsPerStage)
        stage([j](MatchBuilder& b) {
            for (int k = j; k < std::min(j + kCarsPerStage, kFriendCount); ++k) b.friendCar(k);
        });
    stage([](MatchBuilder& b) { b.levels(); });
    stage([](MatchBuilder& b) {
        b.arenas();
        b.camera();
        b.clock();
    });
    // A stage to itself, as filling in a whole arena is heavy work; it must follow arenas(), which
    // fills the list it looks in.
    stage([](MatchBuilder& b) { b.shownArena(); });
    stage([](MatchBuilder& b) {
        b.screen();
        b.helpers();
    });
}

// The managers come first and are linked to each other, because everything after them stores one
// or the other. The pitch follows, for its mouths and ball, then the goal cameras, which goalSet()
// dereferences.
void MatchBuilder::start() {
    music();
    GameObject& manager = scene_.create("GamePlayManager");
    gpm_ = &manager.add<match::GamePlayManager>();
    GameObject& levelManager = scene_.create("LevelManager");
    lm_ = &levelManager.add<match::LevelManager>();
    lm_->gpm = *gpm_;
    gpm_->lm = *lm_;
    lm_->testMode = o_.testMode;
    lm_->mode = o_.mode;
    lm_->level = o_.level;
    lm_->Env = o_.env;
    lm_->character = o_.vehicle;

    pitch();
    pointsRoot_ = &scene_.create("Start points");
    goalCameras();
    penalty_ = goalSet("Penalty goals", "EnemyGoal", "PlayerGoal");
    // The arrows belong to the penalty set, so they come and go with it and don't show in a match.
    props::addGoalArrows(*penalty_.set, *pitch_.orangeGoal);
    quick_ = goalSet("Match goals", "EnemyGoalQ", "PlayerGoalQ");
    lm_->DP = *quick_.enemy;
    ball();
}

}  // namespace

// The builder outlives this call through the stages' shares of it. With a background load the
// scene is still incomplete when this returns.
void buildGamePlay(engine::Scene& scene, const GamePlayOptions& options) {
    MatchBuilder::build(std::make_shared<MatchBuilder>(scene, options));
}

}  // namespace content
