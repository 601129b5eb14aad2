// Waits on a predicate that owns what it watches (a shared picture, a request).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/script.hpp"
#include "support/test_game.hpp"

namespace {

// A lambda that owns a shared_ptr cannot be given to until() as a temporary
// (GCC 12 destroys it twice inside co_await); one without owned captures can.
template <class F>
concept UntilTakes = requires(F f) { engine::until(std::move(f)); };
struct Flag {
    bool up = false;
};
using Owning = decltype([p = std::shared_ptr<Flag>()] { return p->up; });
using Borrowing = decltype([p = static_cast<Flag*>(nullptr)] { return p->up; });
static_assert(!UntilTakes<Owning>);
static_assert(UntilTakes<Borrowing>);
static_assert(UntilTakes<std::function<bool()>>);

class Watcher : public engine::Script {
public:
    std::vector<std::shared_ptr<Flag>> flags;
    int passed = 0;
    engine::Routine watchAll() {
        for (const auto& f : flags) {
            const auto flag = f;
            auto raised = [flag] { return flag->up; };
            co_await engine::until(raised);
            ++passed;
        }
    }
};

TEST(RoutineUntil, AnOwningPredicateKeepsWhatItWatchesAliveWaitAfterWait) {
    test::Game game;
    auto& w = game.scene().create("w").add<Watcher>();
    for (int i = 0; i < 3; ++i) w.flags.push_back(std::make_shared<Flag>());
    game.frame();
    w.startRoutine(w.watchAll());
    for (int i = 0; i < 3; ++i) {
        game.frame();
        EXPECT_EQ(w.passed, i);
        w.flags[std::size_t(i)]->up = true;
        game.frame();
        EXPECT_EQ(w.passed, i + 1);
    }
    // Only the script's list holds them once the routine is done.
    for (const auto& f : w.flags) EXPECT_EQ(f.use_count(), 1);
}

}  // namespace
