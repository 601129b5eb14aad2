// Saves survive the game being killed at any moment. A child process plays
// the real game (menu bot through the real scenes: consent, daily prizes, car
// purchases, match wins, settings changes) on one data folder, reporting on a
// pipe each save just before its commit and once it is on disk. The parent
// kills it with SIGKILL at a random moment, opens the store as the next start
// would and checks that every save reported as done is there, and that a save
// caught half way is there whole or not at all. Then the next child plays on.
//
// CF_SAVE_KILLS sets the number of kills (20 by default; docs/reliability.md
// has the long run's command and figures).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/build_list.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/storage/prefs_store.hpp"
#include "game/autoplay/menu_bot.hpp"
#include "game/menus/player_settings.hpp"
#include "game/state/game_constants.hpp"
#include "support/test_game.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using Values = std::map<std::string, PrefsStore::Value>;

const char* const kFdVar = "CF_SAVE_KILL_FD";
const char* const kDirVar = "CF_SAVE_KILL_DIR";
const char* const kRunVar = "CF_SAVE_KILL_RUN";
constexpr std::int64_t kClockStart = 1'800'000'000;
constexpr std::int64_t kDay = 24 * 3600;

// ---- the report's lines: "B", then "S <key hex> <type> <value hex>" or "D <key hex>", then "P" (pending) or "C" (committed)

std::string hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::string unhex(const std::string& s) {
    if (s == "-") return {};
    std::string out;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) out += char(std::stoi(s.substr(i, 2), nullptr, 16));
    return out;
}

std::string encode(const PrefsStore::Written& w, bool committed) {
    std::ostringstream o;
    o << "B" << (w.clearedFirst ? " clear" : "") << "\n";
    for (const auto& [key, value] : w.values) {
        if (!value) {
            o << "D " << hex(key) << "\n";
        } else if (auto* i = std::get_if<int>(&*value)) {
            o << "S " << hex(key) << " i " << *i << "\n";
        } else if (auto* f = std::get_if<float>(&*value)) {
            o << "S " << hex(key) << " f " << hex(std::string(reinterpret_cast<const char*>(f), sizeof *f)) << "\n";
        } else {
            o << "S " << hex(key) << " s " << hex(std::get<std::string>(*value)) << "\n";
        }
    }
    o << (committed ? "C" : "P") << "\n";
    return o.str();
}

struct Save {
    PrefsStore::Written written;
    bool committed = false;
};

// Whole blocks only: a block the kill cut short was never handed to the disk.
std::vector<Save> decode(const std::string& text) {
    std::vector<Save> saves;
    std::istringstream in(text);
    std::string line;
    std::optional<Save> open;
    while (std::getline(in, line)) {
        if (in.eof() && !text.empty() && text.back() != '\n') break;  // a line cut short
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        if (tag == "B") {
            open = Save{};
            std::string clear;
            l >> clear;
            open->written.clearedFirst = clear == "clear";
        } else if (!open) {
            continue;
        } else if (tag == "D") {
            std::string k;
            l >> k;
            open->written.values[unhex(k)] = std::nullopt;
        } else if (tag == "S") {
            std::string k, type, v;
            l >> k >> type >> v;
            if (type == "i") {
                open->written.values[unhex(k)] = PrefsStore::Value(std::stoi(v));
            } else if (type == "f") {
                float f = 0;
                const std::string bytes = unhex(v);
                std::memcpy(&f, bytes.data(), sizeof f);
                open->written.values[unhex(k)] = PrefsStore::Value(f);
            } else {
                open->written.values[unhex(k)] = PrefsStore::Value(unhex(v));
            }
        } else if (tag == "P" || tag == "C") {
            open->committed = tag == "C";
            saves.push_back(std::move(*open));
            open.reset();
        }
    }
    return saves;
}

void replay(Values& into, const PrefsStore::Written& w) {
    if (w.clearedFirst) into.clear();
    for (const auto& [key, value] : w.values) {
        if (value) into[key] = *value;
        else into.erase(key);
    }
}

void writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0) return;
        done += std::size_t(n);
    }
}

// ---- the child: plays on until it is killed (or for a long while)

void playAndReport(int fd, const std::string& dataDir, int run) {
    PrefsStore::testing::observeSaves(
        [fd](const PrefsStore::Written& w, bool committed) { writeAll(fd, encode(w, committed)); });
    GameConstants::resetToInitialValues();
    content::ContentOptions o;
    o.gamePlay.autopilot = true;
    o.gamePlay.botPlaysOn = false;
    o.gamePlay.seed = std::uint32_t(run + 1);
    test::Game game({.buildList = content::buildList(o), .seed = std::uint32_t(run + 1), .dataDir = dataDir,
                     .strict = false});
    // Each run is some days after the last, so a daily prize is due on the way in.
    std::int64_t clock = kClockStart + std::int64_t(run) * 3 * kDay;
    engine::WallClock::testing::set(clock);
    game.loadScene(0);
    auto& bot = game.scene().create("Menu bot").add<autoplay::MenuBot>();
    for (int r = 0; r < 50; ++r)
        bot.routes.push_back({.mode = 1 + (run + r) % 3, .arena = 1 + (run + r) % 3, .vehicle = 1 + (run + r) % 5});
    bot.routes.back().rounds = 1000;
    std::mt19937 rng{std::uint32_t(run)};
    std::uniform_real_distribution<float> volume(0, 1);
    int roundsSeen = 0;
    // Until killed; the bound only ends a child whose parent is gone.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (int frame = 0; std::chrono::steady_clock::now() < giveUp; ++frame) {
        game.frame();
        if (frame % 90 == 0) {
            // The settings panel's changes, saved as closing it does.
            menus::PlayerSettings::setMusicVolume(volume(rng));
            menus::PlayerSettings::setQuality(int(rng() % 6));
            engine::PlayerPrefs::save();
        }
        if (bot.roundsPlayed() != roundsSeen) {
            roundsSeen = bot.roundsPlayed();
            engine::WallClock::testing::set(clock += kDay + 3600);  // the next prize is due
        }
    }
    PrefsStore::testing::observeSaves(nullptr);
}

class ChildRun : public ::testing::Test {
public:
    void TestBody() override {
        playAndReport(std::atoi(std::getenv(kFdVar)), std::getenv(kDirVar), std::atoi(std::getenv(kRunVar)));
    }
};

// Exists only in a child started by the test below.
[[maybe_unused]] const bool childRegistered = [] {
    if (!std::getenv(kFdVar) || !std::getenv(kDirVar) || !std::getenv(kRunVar)) return false;
    ::testing::RegisterTest("SaveKillChild", "Plays", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new ChildRun; });
    return true;
}();

// ---- the parent

struct Kill {
    std::string report;
    int status = 0;
};

// When to kill: after a time, or as soon as the child says the n-th save
// (from 1) is about to commit, which lands the kill inside its commit.
struct KillMoment {
    std::chrono::milliseconds after;
    int atPendingSave = 0;
};

Kill startAndKill(const std::string& dataDir, int run, KillMoment when) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    // Everything the child needs is made before the fork: after it only
    // async-signal-safe calls.
    std::vector<std::string> env = {std::string(kFdVar) + "=" + std::to_string(pipeFds[1]),
                                    std::string(kDirVar) + "=" + dataDir, std::string(kRunVar) + "=" + std::to_string(run)};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char arg0[] = "save_kill_child", filter[] = "--gtest_filter=SaveKillChild.Plays";
    char* argv[] = {arg0, filter, nullptr};
    const int devNull = ::open("/dev/null", O_WRONLY);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execve("/proc/self/exe", argv, envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    ::close(pipeFds[1]);
    ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    Kill k;
    int pendingSeen = 0;
    auto readSome = [&] {
        char buf[65536];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) {
            for (ssize_t i = 0; i + 1 < n; ++i) pendingSeen += buf[i] == '\n' && buf[i + 1] == 'P';
            k.report.append(buf, std::size_t(n));
        }
    };
    const auto until = std::chrono::steady_clock::now() + when.after;
    while (std::chrono::steady_clock::now() < until && (when.atPendingSave == 0 || pendingSeen < when.atPendingSave)) {
        pollfd p{pipeFds[0], POLLIN, 0};
        ::poll(&p, 1, 1);
        readSome();
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &k.status, 0);
    readSome();
    ::close(pipeFds[0]);
    return k;
}

int killsWanted() {
    const char* n = std::getenv("CF_SAVE_KILLS");
    return n ? std::max(1, std::atoi(n)) : 20;
}

TEST(SavesUnderKill, EveryCompletedSaveSurvivesAndTheStoreAlwaysOpens) {
    test::TempDir dir;
    const std::string dataDir = dir.path() + "/";
    const std::string file = dataDir + engine::PlayerPrefs::fileName();
    std::mt19937 rng(14);
    // Kills at a random time, early in a start (while the store opens and the
    // menus save their first values) or later (prizes, purchases, matches),
    // and kills right as a save commits.
    std::uniform_int_distribution<int> afterMs(50, 6000), nthSave(1, 60);
    std::map<std::string, int> savesOf;  // completed saves by the kind of value they wrote
    Values onDisk;  // every save reported as committed, in order
    int committedSaves = 0, caughtMidSave = 0, caughtMidSaveKept = 0;
    const int kills = killsWanted();
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const KillMoment when = run % 5 < 2 ? KillMoment{std::chrono::milliseconds(20000), nthSave(rng)}
                                            : KillMoment{std::chrono::milliseconds(afterMs(rng))};
        const Kill k = startAndKill(dataDir, run, when);
        ASSERT_TRUE(WIFSIGNALED(k.status) && WTERMSIG(k.status) == SIGKILL)
            << "the child ended by itself (status " << k.status << ")";
        std::optional<PrefsStore::Written> pending;
        for (const Save& s : decode(k.report)) {
            if (s.committed) {
                replay(onDisk, s.written);
                for (const auto& [key, value] : s.written.values) {
                    const int* i = value ? std::get_if<int>(&*value) : nullptr;
                    const bool more = i && *i > 1;
                    const std::string kind = key.rfind("settings", 0) == 0               ? "settings"
                                           : key.rfind("unlocked", 0) == 0               ? (more ? "win" : "levels")
                                           : key.rfind("DailyRewards.lastClaim", 0) == 0 ? "prize"
                                           : key.rfind("car", 0) == 0 && key != "car1"   ? (i && *i == 1 ? "car" : "cars")
                                                                                         : key;
                    ++savesOf[kind];
                }
                ++committedSaves;
                pending.reset();
            } else {
                pending = s.written;
            }
        }
        engine::PrefsStore store(file);
        ASSERT_TRUE(store.persistent()) << "the store did not open after the kill";
        ASSERT_EQ(store.savingDisabledReason(), "");
        Values withPending = onDisk;
        if (pending) replay(withPending, *pending);
        auto holds = [&](const Values& expected) {
            for (const auto& [key, value] : expected) {
                if (!store.hasKey(key)) return false;
                const bool same = std::visit(
                    [&](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, int>) return store.getInt(key, v + 1) == v;
                        else if constexpr (std::is_same_v<T, float>) return store.getFloat(key, v + 1) == v;
                        else return store.getString(key, v + "x") == v;
                    },
                    value);
                if (!same) return false;
            }
            return true;
        };
        const bool old = holds(onDisk), whole = pending && holds(withPending);
        ASSERT_TRUE(old || whole) << "a completed save is missing or a save is there in part";
        if (pending) {
            ++caughtMidSave;
            if (whole) {
                onDisk = withPending;  // it reached the disk before the kill
                ++caughtMidSaveKept;
            }
        }
        for (const auto& e : fs::directory_iterator(dir.path()))
            ASSERT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << "a store was set aside";
    }
    EXPECT_GT(committedSaves, kills) << "the children hardly saved: the kills tested nothing";
    std::printf("kills %d, saves completed %d, kills during a save %d (of which on disk: %d), keys %zu\n", kills,
                committedSaves, caughtMidSave, caughtMidSaveKept, onDisk.size());
    std::printf("values written by completed saves:");
    for (const auto& [kind, n] : savesOf) std::printf(" %s %d", kind.c_str(), n);
    std::printf("\n");
}

}  // namespace
