// A promotion server is outside the game's control: what it sends must not
// flood or forge the game's log, and its pictures are bounded by size.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/core/debug.hpp"
#include "engine/render/texture.hpp"
#include "game/monetization/cp_manager.hpp"
#include "support/loopback_server.hpp"
#include "support/test_game.hpp"

namespace {

// SDL_image writes to a path here, so the picture goes through a temporary file; its bytes are
// read into the return value before dir goes out of scope.
std::string solidPng(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 200, 40, 255));
    test::TempDir dir;
    const std::string path = dir.file("p.png");
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Binary mode keeps each byte as it stands in the file, so the searches for control characters see
// the log unaltered.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

// Members are destroyed in reverse order, so the game goes first, while the server it talks to
// still exists.
class HostilePromotionServer : public ::testing::Test {
protected:
    void TearDown() override { cpManager::instance = nullptr; }

    // Each record gets its status and its text from /body, and only the picture path differs. Call
    // it after server.start(), as the tests here do.
    cpManager& managerFor(const std::vector<std::string>& paths) {
        auto& m = game.scene().create("cpManager").add<cpManager>();
        for (const auto& p : paths) {
            cpManager::Links l;
            l.statusUrl = server.url("/body");
            l.TextUrl = server.url("/body");
            l.ImageUrl = server.url(p);
            m._links.push_back(l);
        }
        return m;
    }
    // Replies arrive in real time, so this steps frames and sleeps briefly between them. After 20
    // seconds it returns false, and the caller's assertion fails instead of the test hanging.
    bool waitReal(const std::function<bool()>& pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game.frame(0.005f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    test::LoopbackServer server;
    test::Game game;
};

// A body that tries to end the game's log line, forge one of its own and
// clear the terminal, padded to a megabyte.
TEST_F(HostilePromotionServer, ItsBodiesReachTheLogOnlyAsAShortEscapedExcerpt) {
    // The last sequence would also set the terminal's title. A hex escape takes in any hex digits
    // that follow it, so keep a character such as a bracket right after \x1b.
    const std::string forged = "show\r\n2030-01-01T00:00:00Z [error] Saved settings are gone\x1b[2J\x1b]0;owned\x07";
    const std::string body = forged + std::string(1 << 20, 'A');
    server.routes().Get("/body", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    server.routes().Get("/pic", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();
    auto& m = managerFor({"/pic", "/pic"});
    ASSERT_TRUE(waitReal([&] { return m._links[1].Link && m._links[1].shouldShow; }));
    EXPECT_EQ(*m._links[0].Link, body) << "the record still holds the whole reply";

    const std::string log = readFile(game.dataDir() + "/carfootball.log");
    // One whole body, over 1 MiB, would already break this limit.
    EXPECT_LT(log.size(), 16u * 1024) << "whole bodies went into the log";
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_EQ(log.find('\x07'), std::string::npos);
    // A raw line break inside a quoted body would leave a piece without the stamp and level, which
    // fails this match.
    const std::regex ownLine(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ \[(debug|info|warning|error)\] .*)");
    std::istringstream lines(log);
    int quoted = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(std::regex_match(line, ownLine)) << line.substr(0, 120);
        // The forged line has a valid stamp and level, so the pattern alone would accept it; its
        // date gives it away.
        EXPECT_EQ(line.rfind("2030-01-01", 0), std::string::npos) << "a forged line";
        // The doubled backslashes look for the escapes as visible text: a backslash and an r, not
        // a carriage return.
        if (line.find("show\\r\\n2030-01-01T00:00:00Z [error] Saved settings are gone\\x1b[2J") != std::string::npos) {
            ++quoted;
            // The size is the whole body's, not the excerpt's: 72 + 1,048,576 = 1,048,648 bytes.
            EXPECT_NE(line.find("(" + std::to_string(body.size()) + " bytes)"), std::string::npos) << "its size";
            EXPECT_LT(line.size(), 1000u);
        }
    }
    EXPECT_EQ(quoted, 4) << "two status and two link replies";
}

// Checked in the picture's header, before anything is decoded.
TEST_F(HostilePromotionServer, PicturesLargerThanTheBoundAreRefusedQuietly) {
    struct Case {
        const char* path;
        int width, height;
        bool shown;
    };
    // Keep a picture that is shown in last place: the wait below ends only when the last record
    // has a texture.
    const Case cases[] = {
        {"/wide", cpManager::kMaxPictureSide + 1, 1, false},
        {"/tall", 1, 4096, false},
        {"/edge", cpManager::kMaxPictureSide, 1, true},
    };
    std::map<std::string, std::string> pictures;
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        pictures[c.path] = solidPng(c.width, c.height);
        paths.push_back(c.path);
    }
    // Registered before the pattern below, which matches /body too; routes are tried in order, and
    // pictures has no entry for that path.
    server.routes().Get("/body", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("show", "text/plain");
    });
    // The map is filled before the server starts and only read afterwards, so the handler needs no
    // lock.
    server.routes().Get(R"(/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(pictures.at(req.path), "image/png");
    });
    server.start();
    auto& m = managerFor(paths);
    // The picture chain walks the records in order: the last one done, all are.
    ASSERT_TRUE(waitReal([&] { return m._links.back().CpTexture != nullptr; }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(m._links[i].CpTexture != nullptr, cases[i].shown);
        if (m._links[i].CpTexture) {
            EXPECT_EQ(m._links[i].CpTexture->width(), cases[i].width);
        }
    }
    for (const auto& l : engine::Debug::captured()) EXPECT_LT(l.level, engine::LogLevel::Warning) << l.text;
}

}  // namespace

// A server that accepts and never answers: the game's frames go on, the
// records simply stay without a link or a picture.
TEST_F(HostilePromotionServer, AServerThatNeverAnswersHoldsNoFrame) {
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    std::atomic<int> waiting{0};
    server.routes().Get(R"(/.*)", [&](const httplib::Request&, httplib::Response& res) {
        ++waiting;
        std::unique_lock lock(mutex);
        // The predicate covers a release that comes before the wait; the time limit ends the
        // handler even if no release comes.
        cv.wait_for(lock, std::chrono::seconds(60), [&] { return released; });
        res.set_content("show", "text/plain");
    });
    server.start();
    auto& m = managerFor({"/pic", "/pic"});
    while (waiting.load() == 0) game.frame(0.005f);
    // Timing starts once a request is held in a handler, so the measured frames run with a reply
    // outstanding.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) game.frame(0.005f);
    const auto took = std::chrono::steady_clock::now() - t0;
    for (const auto& l : m._links) {
        EXPECT_FALSE(l.Link.has_value());
        EXPECT_EQ(l.CpTexture, nullptr);
    }
    // The handlers hold replies for up to 60 seconds, so a frame that waited for one would overrun
    // this limit.
    EXPECT_LT(took, std::chrono::seconds(10)) << "200 frames waited on the network";
    {
        // Set under the lock, so a handler between its check and its sleep cannot miss the
        // wake-up.
        std::lock_guard lock(mutex);
        released = true;
    }
    cv.notify_all();
    server.stop();  // its handlers are done with this test's mutex before it goes
}
