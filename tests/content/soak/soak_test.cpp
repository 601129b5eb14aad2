// Matches back to back, as a player who never stops would play them: the
// menu bot taps from the splash through the menus into a match of every mode
// in turn and on every arena, the autopilot drives, the bot comes back to the
// main menu and goes again. Every frame: no car that wants to move stays
// stuck (still, within a metre) for 5 s of game time, and no ball leaves the
// arena. After each match
// the heap in use is sampled; its growth per match must stay flat.
//
// CI plays 21 matches (the sanitizer build), all at level 1, so that after
// the first nine (every mode on every arena) nothing is new and the heap must
// not grow. A soak run outside CI sets the count, plays the highest open
// level (new levels bring their own first-time pictures and models, which a
// process keeps) and measures the second half:
//   CF_SOAK_MATCHES=1000 build/asan/tests/test_content_soak
// (CF_SOAK_SEED=N plays another sequence, for runs side by side.)
#include <gtest/gtest.h>

#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/arena_dimensions.hpp"
#include "content/build_list.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/autoplay/menu_bot.hpp"
#include "game/match/ball_script.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "support/test_game.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CF_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CF_SOAK_ASAN 1
#endif
#ifdef CF_SOAK_ASAN
// The sanitizer runtime's count of live heap bytes (its public interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using engine::Vec3;

constexpr int kCiMatches = 21;

// Bytes the program holds on its heap now (not what the allocator keeps back
// for reuse or, under the sanitizer, in quarantine).
double heapInUse() {
#ifdef CF_SOAK_ASAN
    return double(__sanitizer_get_current_allocated_bytes());
#else
    return double(mallinfo2().uordblks);
#endif
}

// Least-squares slope of ys over their index.
double slope(const std::vector<double>& ys) {
    const double n = double(ys.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        sx += double(i);
        sy += ys[i];
        sxx += double(i) * double(i);
        sxy += double(i) * ys[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// CF_SOAK_SEED: another sequence of matches (the seed of the game and its drivers).
std::uint32_t soakSeed() {
    if (const char* s = std::getenv("CF_SOAK_SEED")) return std::uint32_t(std::strtoul(s, nullptr, 10));
    return 11;
}

int matchCount() {
    if (const char* s = std::getenv("CF_SOAK_MATCHES")) return std::max(1, std::atoi(s));
    return kCiMatches;
}

// Mode 1, 2, 3 in turn, each on arena 1, 2, 3 in turn.
std::vector<autoplay::MenuRoute> routes(int matches, int level) {
    std::vector<autoplay::MenuRoute> r;
    for (int i = 0; i < matches; ++i) r.push_back({.mode = 1 + i % 3, .arena = 1 + (i / 3) % 3, .level = level, .vehicle = 1});
    return r;
}

struct CarWatch {
    const engine::GameObject* car = nullptr;
    Vec3 anchor{0};
    float since = 0;  // game seconds it wanted to move but stayed within 1 m
    int told = 0;  // seconds past 3 already reported
};

std::string where(const Vec3& p) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return s;
}

// What a computer car's driver is doing, for a stuck car's line.
std::string driverMode(const vehicle::CarController& car) {
    if (const auto* ai = car.gameObject().get<vehicle::AICarController>())
        return std::string(" mode ") + vehicle::toString(ai->driver().mode());
    return " (autopilot or player)";
}

TEST(Soak, MatchesBackToBackThroughTheMenusStayHealthyAndFlat) {
    GameConstants::resetToInitialValues();
    content::ContentOptions o;
    o.gamePlay.autopilot = true;
    o.gamePlay.botPlaysOn = false;
    o.gamePlay.seed = soakSeed();
    test::Game game({.buildList = content::buildList(o), .seed = soakSeed()});
    const int matches = matchCount();
    const bool longRun = matches > kCiMatches;
    game.loadScene(0);
    auto& bot = game.scene().create("Menu bot").add<autoplay::MenuBot>();
    bot.routes = routes(matches, longRun ? 0 : 1);  // 0: the highest open level
    bot.thinkSeconds = 0.1f;
    engine::Ref<autoplay::MenuBot> botRef = bot;
    std::vector<std::string> said;  // the bot's last lines, for a failure's message
    bot.report = [&said](const std::string& line) {
        said.push_back(engine::SceneManager::activeScene().name() + ": " + line);
        if (said.size() > 12) said.erase(said.begin());
    };

    namespace A = art::arena;
    const float r = 0.9f;  // more than the ball's radius
    const Vec3 lo(-A::kHalfWidth - r, -r, -A::kHalfLength - A::kGoalDepth - r);
    const Vec3 hi(A::kHalfWidth + r, A::kWallHeight + r, A::kHalfLength + A::kGoalDepth + r);

    std::vector<double> heap;        // at each return to the main menu
    std::vector<double> sqliteHeap;  // of which SQLite's (its page caches grow with the offline analytics queue, to a bound)
    std::vector<CarWatch> watch;
    float longestStuck = 0;
    std::string stuckWhere, ballWhere;
    int lastRounds = -1;
    const bool verbose = std::getenv("CF_SOAK_VERBOSE") != nullptr;
    const float dt = 1.0f / 30;
    const double maxSeconds = 900.0 * matches;  // of frames: a tournament match with its boxes takes about 400
    for (double t = 0; t < maxSeconds && botRef && !botRef->finished(); t += dt) {
        game.frame(dt);
        if (botRef->roundsPlayed() != lastRounds && engine::SceneManager::activeScene().name() == "MainMenu") {
            lastRounds = botRef->roundsPlayed();
            engine::Debug::clearCapture();  // the log's copy for tests is bounded, but larger than a match
            heap.push_back(heapInUse());
            sqliteHeap.push_back(double(sqlite3_memory_used()));
            if (verbose && lastRounds % 25 == 0)
                std::printf("soak: %d of %d matches, heap in use %.1f MB (SQLite's page caches %.2f MB), longest stuck %.1f s%s\n",
                            lastRounds, matches, heap.back() / 1e6, double(sqlite3_memory_used()) / 1e6, longestStuck,
                            ballWhere.empty() ? "" : ", a ball left the arena");
            std::fflush(stdout);
        }
        if (engine::SceneManager::activeScene().name() != "GamePlay") {
            watch.clear();
            continue;
        }
        const float gameDt = engine::Time::deltaTime();  // this frame's game time: 0 while frozen
        for (auto* ball : engine::findObjectsOfType<match::BallScript>()) {
            const Vec3 b = ball->gameObject().transform().position();
            if (glm::any(glm::lessThan(b, lo)) || glm::any(glm::greaterThan(b, hi))) {
                if (ballWhere.empty())
                    ballWhere = "match " + std::to_string(botRef->roundsPlayed() + 1) + " at " + where(b) +
                                (ball->ballAttached ? ", caught" : "");
                if (verbose) {
                    std::string near;
                    for (const auto* ctl : engine::findObjectsOfType<vehicle::CarController>())
                        if (glm::length(ctl->gameObject().transform().position() - b) < 4)
                            near += " " + ctl->gameObject().name() + " " + where(ctl->gameObject().transform().position()) +
                                    " facing " + where(ctl->gameObject().transform().forward());
                    std::printf("  ball out in match %d at %s%s, cars near:%s\n", botRef->roundsPlayed() + 1, where(b).c_str(),
                                ball->ballAttached ? " caught" : "", near.c_str());
                }
            }
        }
        const auto cars = engine::findObjectsOfType<vehicle::CarController>();
        if (watch.size() != cars.size()) watch.assign(cars.size(), {});
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const auto* ctl = cars[i];
            const Vec3 p = ctl->gameObject().transform().position();
            // Stuck: it asks to drive (braking is reversing) and hardly moves. A
            // keeper that holds its place by rocking on the brake is not.
            const bool wants = ctl->canControl && (ctl->input.throttle > 0.2f || ctl->input.brake > 0.2f);
            const bool still = ctl->speed() < 3;  // km/h
            if (watch[i].car != &ctl->gameObject() || !wants || !still || glm::length(p - watch[i].anchor) > 1) {
                watch[i] = {&ctl->gameObject(), p, 0};
                continue;
            }
            watch[i].since += gameDt;
            if (watch[i].since > longestStuck) {
                longestStuck = watch[i].since;
                stuckWhere = ctl->gameObject().name() + " (" + ctl->gameObject().tag() + ") in match " + std::to_string(botRef->roundsPlayed() + 1) +
                             " at " + where(p) + driverMode(*ctl);
            }
            if (verbose && watch[i].since >= 4.0f && watch[i].told < int(watch[i].since - 3)) {
                watch[i].told = int(watch[i].since - 3);
                const Vec3 f = ctl->gameObject().transform().forward();
                const auto* ai = ctl->gameObject().get<vehicle::AICarController>();
                const Vec3 aim = ai ? ai->driver().target() : p;
                Vec3 ballAt(0);
                for (auto* ball : engine::findObjectsOfType<match::BallScript>()) ballAt = ball->gameObject().transform().position();
                std::printf("  still %.0f s: %s in match %d at %s facing %s%s, aims at %s, in %.2f/%.2f/%.2f, wheels down %d, ball %s\n",
                            watch[i].since, ctl->gameObject().name().c_str(), botRef->roundsPlayed() + 1, where(p).c_str(),
                            where(f).c_str(), driverMode(*ctl).c_str(), where(aim).c_str(), ctl->input.throttle,
                            ctl->input.brake, ctl->input.steer, ctl->wheelsOnGround(), where(ballAt).c_str());
            }
        }
    }
    ASSERT_TRUE(botRef && botRef->finished()) << "the bot played " << (botRef ? botRef->roundsPlayed() : -1)
                                              << " of " << matches << " matches; its last words:\n"
                                              << [&] {
                                                     std::string all;
                                                     for (const auto& l : said) all += "  " + l + "\n";
                                                     return all;
                                                 }();
    EXPECT_LT(longestStuck, 5.0f) << stuckWhere;
    EXPECT_TRUE(ballWhere.empty()) << "a ball left the arena: " << ballWhere;

    // The first matches make what a process makes once (pictures, sounds,
    // models); growth is measured after them.
    ASSERT_GE(heap.size(), std::size_t(matches));
    const std::size_t warm = longRun ? heap.size() / 2 : 9;
    const std::vector<double> settled(heap.begin() + std::min(warm, heap.size() - 2), heap.end());
    const double perMatch = slope(settled);
    const double sqlitePerMatch =
        slope(std::vector<double>(sqliteHeap.begin() + std::min(warm, sqliteHeap.size() - 2), sqliteHeap.end()));
    if (verbose)
        for (std::size_t i = 0; i < heap.size(); ++i) std::printf("  after match %zu: %.3f MB\n", i, heap[i] / 1e6);
    std::printf("soak: %d matches; heap in use %.1f MB after the first, %.1f MB after the last; slope %.1f KB a match, "
                "of which SQLite's %.1f KB\n",
                matches, heap.front() / 1e6, heap.back() / 1e6, perMatch / 1e3, sqlitePerMatch / 1e3);
    // A leak of a scene's worth per match is megabytes; a match leaves less
    // than a few kilobytes behind.
    EXPECT_LT(perMatch, 16e3) << "heap grows by " << perMatch / 1e3 << " KB a match";
    GameConstants::resetToInitialValues();
}

}  // namespace
