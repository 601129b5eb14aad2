/*
 * Holds the cars, waits for the objective box to close, counts down and lets play begin. start
 * takes control from the cars at once and hands the sequence to the routine run, while update
 * animates the number that show selected. held_ and clockHeld_ record what was taken, so that
 * release gives back just that.
 */
#include "game/match/kickoff_countdown.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/timer.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace match {

namespace {

void setActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->setActive(on);
}

void play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.get()) s->play();
}

}  // namespace

void KickoffCountdown::start() {
    for (const auto& n : numbers) setActive(n, false);
    setActive(go, false);
    // Runs before the routine so the cars stand still while the box is open too. The player and
    // the level's car lists must be filled by now, as later additions are not held.
    hold();
    startRoutine(run());
}

bool KickoffCountdown::boxUp() const {
    const engine::GameObject* box = objectiveBox.get();
    return box && box->activeInHierarchy();
}

void KickoffCountdown::hold() {
    auto add = [this](engine::GameObject* obj) {
        if (!obj) return;
        vehicle::CarController* car = obj->get<vehicle::CarController>();
        if (!car) return;
        // A car can be reached twice, for example through `cars` and the enemy list, but is
        // recorded once.
        for (const auto& h : held_)
            if (h.get() == car) return;
        car->canControl = false;
        held_.emplace_back(car);
    };
    auto addWithChildren = [&](engine::GameObject* obj) {
        if (!obj) return;
        add(obj);
        // Only direct children are searched; a controller nested deeper is not held.
        for (engine::Transform* child : obj->transform().children()) add(&child->gameObject());
    };
    add(gpm->player.get());
    if (LevelManager* set = lm.get()) {
        for (const auto& e : set->enemies) addWithChildren(e.get());
        for (const auto& f : set->friends) addWithChildren(f.get());
    }
    for (const auto& c : cars) addWithChildren(c.get());
    holding_ = true;
}

void KickoffCountdown::release() {
    holding_ = false;
    // Every held car goes, also those `counting` does not reach (the team-mates).
    for (const auto& h : held_)
        if (vehicle::CarController* car = h.get()) car->canControl = true;
    held_.clear();
    holdClock(false);
    lm->counting();
}

void KickoffCountdown::holdClock(bool on) {
    Timer* clock = gpm->time.get();
    if (!clock || !clock->gameObject().activeInHierarchy()) return;
    if (on) {
        if (clock->stop) return;  // stopped by a result: not ours to restart
        clock->stop = true;
        clockHeld_ = true;
    } else if (clockHeld_) {
        clock->stop = false;
        clockHeld_ = false;
    }
}

void KickoffCountdown::show(int index) {
    for (int i = 0; i < int(numbers.size()); ++i) setActive(numbers[std::size_t(i)], i == index);
    // Turns an index into the number on screen: with three numbers, index 0 gives 3, index 2 gives
    // 1 and -1 gives 0. update reverses this with size minus showing_.
    showing_ = index < 0 ? 0 : int(numbers.size()) - index;
    shownAt_ = engine::Time::time();
    if (index >= 0) {
        update();  // the first frame already shows it at its pop size
        play(tick);
    }
}

engine::Routine KickoffCountdown::run() {
    // The clock is held only after this wait, once the box is gone.
    co_await engine::until([this] { return !boxUp(); });
    holdClock(true);
    for (int i = 0; i < int(numbers.size()); ++i) {
        show(i);
        co_await engine::seconds(stepSeconds);
    }
    show(-1);
    release();
    play(whistle);
    setActive(go, true);
    co_await engine::seconds(goSeconds);
    setActive(go, false);
}

void KickoffCountdown::update() {
    if (showing_ == 0) return;
    engine::GameObject* shown = numbers[numbers.size() - std::size_t(showing_)].get();
    if (!shown) return;
    // The shrink takes half a step, then the size rests at 1. With a step of 1 and popScale 1.6,
    // after 0.25 seconds t is 0.5, ease 0.75 and the scale 1.15. The small minimum avoids dividing
    // by zero when the step is 0.
    const float t = std::clamp((engine::Time::time() - shownAt_) / std::max(stepSeconds * 0.5f, 1e-3f), 0.0f, 1.0f);
    const float ease = 1 - (1 - t) * (1 - t);
    const float s = popScale + (1 - popScale) * ease;
    shown->transform().setLocalScale({s, s, 1});
}

}  // namespace match
