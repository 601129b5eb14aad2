/*
 * Checks delayed calls and routines against the two clocks, game time and real time. Small scripts
 * schedule calls or start coroutines, and the tests advance the game by chosen amounts, often at
 * time scale 0, and then read counters, flags and an object's active state. They also set apart
 * what ends pending work: delayed calls go on while their object is inactive, whereas deactivation
 * ends routines, and destruction or cancelling ends delayed calls.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "support/test_game.hpp"

namespace {

// A step ring: on and off in turn, each phase `period` seconds of game time.
class Blinker : public engine::Script {
public:
    engine::Ref<engine::GameObject> lamp;
    float period = 0.5f;
    int ticks = 0;
    void start() override { on(); }
    // on() and off() each schedule the other, so one call is pending at a time and the chain goes
    // on until it is cancelled or the script is destroyed.
    void on() {
        lamp->setActive(true);
        invoke(&Blinker::off, period);
    }
    void off() {
        lamp->setActive(false);
        invoke(&Blinker::on, period);
    }
    void tick() { ++ticks; }
};

class Waiter : public engine::Script {
public:
    int frames = 0;
    bool timedDone = false;
    void begin() {
        startRoutine(countFrames());
        startRoutine(waitSeconds());
    }
    engine::Routine countFrames() {
        // Has no end of its own; each wait hands control back to the engine, and the routine lives
        // until something stops it.
        for (;;) {
            co_await engine::nextFrame();
            ++frames;
        }
    }
    engine::Routine waitSeconds() {
        co_await engine::seconds(1.0f);
        timedDone = true;
    }
};

TEST(DelayedCalls, AlternateInGameTimeAndFreezeAtTimeScaleZero) {
    test::Game game;
    // A separate object from the one with the script, so switching the lamp off does not
    // deactivate the Blinker.
    auto& lamp = game.scene().create("lamp");
    game.scene().create("pole").add<Blinker>().lamp = lamp;
    game.advance(0.01f);
    EXPECT_TRUE(lamp.activeSelf());
    game.advance(0.5f);
    EXPECT_FALSE(lamp.activeSelf());
    engine::Time::setTimeScale(0);
    // The first off came about 0.5 s after start, and the next on is due 0.5 s after that. Five
    // frozen seconds bring it no closer, so it takes another 0.5 s once time runs again.
    game.advance(5.0f);
    EXPECT_FALSE(lamp.activeSelf());
    engine::Time::setTimeScale(1);
    game.advance(0.5f);
    EXPECT_TRUE(lamp.activeSelf());
}

TEST(DelayedCalls, KeepRunningWhileInactiveAndDieWithTheObject) {
    test::Game game;
    auto& obj = game.scene().create("ticker");
    auto& b = obj.add<Blinker>();
    auto& lamp = game.scene().create("lamp");
    b.lamp = lamp;
    game.frame();
    b.invokeRepeating(&Blinker::tick, 0.1f, 0.1f);
    obj.setActive(false);
    // Ticks fall at 0.1, 0.2 and so on up to 1.0, which makes 10. The extra 0.05 s keeps the tenth
    // clear of the boundary and stays short of the eleventh.
    game.advance(1.05f);
    EXPECT_EQ(b.ticks, 10);
    EXPECT_TRUE(b.isInvoking(&Blinker::tick));
    b.cancelInvoke(&Blinker::tick);
    EXPECT_FALSE(b.isInvoking(&Blinker::tick));
    EXPECT_TRUE(b.isInvoking(&Blinker::on) || b.isInvoking(&Blinker::off)) << "cancel names one operation";
    engine::destroy(obj);
    // Destruction takes effect at the end of this frame, so the lamp's state is read only after
    // it.
    game.frame();
    const bool before = lamp.activeSelf();
    game.advance(2.0f);
    EXPECT_EQ(lamp.activeSelf(), before) << "a destroyed script's calls never run";
}

// Counts calls on each clock.
class Clocks : public engine::Script {
public:
    int game = 0, real = 0, realRepeats = 0;
    bool realWaitDone = false;
    void onGame() { ++game; }
    void onReal() { ++real; }
    void onRealRepeat() { ++realRepeats; }
    engine::Routine waitReal() {
        co_await engine::secondsRealtime(1.0f);
        realWaitDone = true;
    }
};

TEST(DelayedCalls, RealtimeCallsAndWaitsRunWhileTheGameIsFrozen) {
    test::Game game;
    auto& c = game.scene().create("clocks").add<Clocks>();
    game.frame();
    engine::Time::setTimeScale(0);
    c.invoke(&Clocks::onGame, 0.5f);
    c.invokeRealtime(&Clocks::onReal, 0.5f);
    c.invokeRepeatingRealtime(&Clocks::onRealRepeat, 0.1f, 0.1f);
    c.startRoutine(c.waitReal());
    game.advance(0.45f);
    EXPECT_EQ(c.real, 0) << "not before its time";
    // Brings real time to 1.05 s: the single call at 0.5 has run, the repeats at 0.1 to 1.0 make
    // 10, and the one-second wait is over. The game-time call is still pending.
    game.advance(0.6f);
    EXPECT_EQ(c.game, 0);
    EXPECT_EQ(c.real, 1);
    EXPECT_EQ(c.realRepeats, 10);
    EXPECT_TRUE(c.realWaitDone);

    EXPECT_TRUE(c.isInvoking(&Clocks::onRealRepeat));
    c.cancelInvoke(&Clocks::onRealRepeat);
    EXPECT_FALSE(c.isInvoking(&Clocks::onRealRepeat));
    game.advance(0.5f);
    EXPECT_EQ(c.realRepeats, 10);

    c.invokeRealtime(&Clocks::onReal, 0.2f);
    // Also drops the onGame call left over from the start of the test, which is why that count
    // stays 0 once time runs again.
    c.cancelInvoke();
    EXPECT_FALSE(c.isInvoking()) << "cancelling all covers both clocks";
    engine::Time::setTimeScale(1);
    game.advance(1.0f);
    EXPECT_EQ(c.game, 0);
    EXPECT_EQ(c.real, 1);
}

TEST(Routines, TimedWaitsFreezeButNextFrameWaitsGoOn) {
    test::Game game;
    auto& w = game.scene().create("w").add<Waiter>();
    game.frame();
    w.begin();
    engine::Time::setTimeScale(0);
    game.advance(2.0f);
    EXPECT_FALSE(w.timedDone);
    // Frames keep coming while game time stands still, so the next-frame routine counts on as the
    // timed one waits.
    EXPECT_GE(w.frames, 100);
    engine::Time::setTimeScale(1);
    game.advance(1.01f);
    EXPECT_TRUE(w.timedDone);
}

TEST(Routines, StopWhenTheObjectIsDeactivated) {
    test::Game game;
    auto& obj = game.scene().create("w");
    auto& w = obj.add<Waiter>();
    game.frame();
    w.begin();
    game.advance(0.1f);
    const int seen = w.frames;
    obj.setActive(false);
    game.advance(2.0f);
    obj.setActive(true);
    game.advance(0.5f);
    // Had the routine merely been paused, the last 0.5 s would have raised the count. Deactivation
    // ends it, and reactivation does not bring it back.
    EXPECT_EQ(w.frames, seen);
    EXPECT_FALSE(w.timedDone);
}

class Nested : public engine::Script {
public:
    std::vector<int> steps;
    std::shared_ptr<engine::AsyncOperation> op;
    engine::Routine inner() {
        steps.push_back(2);
        co_await engine::seconds(0.5f);
        steps.push_back(3);
    }
    engine::Routine outer() {
        steps.push_back(1);
        co_await inner();
        steps.push_back(4);
        // Needs more than 10 steps, and this test reaches 4, so outer() is still waiting here when
        // the game ends.
        co_await engine::until([this] { return steps.size() > 10; });
    }
};

TEST(Routines, RunAtOnceUntilTheFirstWaitAndAwaitChildren) {
    test::Game game;
    auto& n = game.scene().create("n").add<Nested>();
    game.frame();
    // Both bodies run inside this call: outer() logs 1, then inner() logs 2 and stops at its
    // half-second wait.
    n.startRoutine(n.outer());
    EXPECT_EQ(n.steps, (std::vector<int>{1, 2}));
    game.advance(0.45f);
    EXPECT_EQ(n.steps.size(), 2u);
    // At 0.55 s the child's wait is over. It logs 3 and finishes, and that lets the parent go on
    // to 4.
    game.advance(0.1f);
    EXPECT_EQ(n.steps, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
