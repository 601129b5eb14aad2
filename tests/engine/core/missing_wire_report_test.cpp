/*
 * Checks how the engine reports a script that uses an unset reference. One script touches its
 * empty wire from a hook, a delayed call, a routine or an event listener, as its `where` string
 * selects, and the tests look for the matching warning among the captured log lines. Further cases
 * cover strict games, where an unexpected report fails the running test, and non-strict ones,
 * which only log and count. The last test covers the shortening of type names used in such
 * messages.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/type_name.hpp"
#include "support/test_game.hpp"

namespace {

// Touches its missing wire in the operation `where` names.
class Wired : public engine::Script {
public:
    // Never assigned in these tests, so each use through touch() is a missing reference.
    engine::Ref<engine::GameObject> wire;
    std::string where;
    engine::Event<> poked;

    void start() override {
        if (where == "start") touch();
        if (where == "invoke") invoke(&Wired::touch, 0);
        if (where == "invokeRealtime") invokeRealtime(&Wired::touch, 0);
        if (where == "routine") startRoutine(waitThenTouch());
        if (where == "listener") {
            poked.subscribe(*this, &Wired::touch);
            // Raised from inside start, yet the report must say "listener": the innermost
            // operation is the one that is named.
            poked.raise();
        }
    }
    void update() override {
        if (where == "update") touch();
    }
    void touch() { wire->setName("touched"); }
    engine::Routine waitThenTouch() {
        // The wait moves the touch out of start's own call, so the failure comes up when the
        // routine is resumed.
        co_await engine::nextFrame();
        touch();
    }
};

Wired& wired(test::Game& game, const std::string& where) {
    auto& w = game.scene().create("Game Manager").add<Wired>();
    w.where = where;
    return w;
}

// The first line with exactly this text decides; false also covers the case where no line has it.
bool loggedAs(engine::LogLevel level, const std::string& text) {
    for (const auto& l : engine::Debug::captured())
        if (l.text == text) return l.level == level;
    return false;
}

TEST(MissingWireReport, IsAWarningNamingTheScriptItsObjectAndTheOperation) {
    // Each string serves twice, as the `where` that picks the branch and as the operation name
    // expected in the message.
    const std::vector<std::string> operations{"start", "update", "invoke", "invokeRealtime", "routine", "listener"};
    for (const auto& op : operations) {
        SCOPED_TRACE(op);
        test::Game game;
        game.expectMissingReferences();
        wired(game, op);
        game.advance(0.1f);
        EXPECT_TRUE(loggedAs(engine::LogLevel::Warning,
                             "missing reference in Wired." + op + " on \"Game Manager\": GameObject"));
        // A lower bound, because the update case reports again in every frame of the 0.1 s.
        EXPECT_GE(game.missingReferences(), 1u);
    }
}

TEST(MissingWireReport, StrictTestFailsOnAnUnexpectedOneWithItsLine) {
    test::Game game;
    wired(game, "update");
    // Passes only if the frame raises exactly one non-fatal failure containing this text. That
    // report counts as the first of the two checked below.
    EXPECT_NONFATAL_FAILURE(game.frame(), "missing reference in Wired.update on \"Game Manager\": GameObject");
    game.expectMissingReferences();
    game.frame();
    EXPECT_EQ(game.missingReferences(), 2u) << "expected ones are still counted";
}

TEST(MissingWireReport, NonStrictGameOnlyLogs) {
    test::Game game({.strict = false});
    wired(game, "start");
    game.frame();
    EXPECT_EQ(game.missingReferences(), 1u);
}

TEST(TypeNames, ReadWithoutNamespaces) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"engine::Ref<engine::Text>", "Ref<Text>"},
        {"(anonymous namespace)::Holder", "Holder"},
        {"match::Outer<int>::Inner", "Inner"},
        {"std::vector<sandbox::Team, std::allocator<sandbox::Team> >", "vector<Team, allocator<Team> >"},
        {"Plain", "Plain"},
    };
    // Enclosing classes are dropped along with namespaces, as in Outer<int>::Inner, and template
    // arguments are shortened one by one with their spacing kept.
    for (const auto& [full, readable] : cases) EXPECT_EQ(engine::withoutNamespaces(full), readable) << full;
    EXPECT_EQ(engine::readableTypeName(typeid(engine::GameObject)), "GameObject");
}

}  // namespace
