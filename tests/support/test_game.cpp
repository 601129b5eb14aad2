/*
 * Gives a test its own application and steps it by hand. The Game constructor picks a data folder,
 * empties the log capture and installs a fault handler; frame, advance and advanceUntil then drive
 * Application::step. The handler shares the Expected record with the Game, so an expectation set
 * mid-test applies to faults reported after it.
 */
#include "support/test_game.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cf-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Game::Game(GameOptions o) {
    if (o.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = o.dataDir;
    }
    engine::Debug::clearCapture();
    engine::AppOptions a;
    a.dataDir = dataDir_;
    a.seed = o.seed;
    a.logToStderr = o.logToStderr;
    a.systemMemoryMB = o.systemMemoryMB;
    a.headless = true;
    a.buildList = std::move(o.buildList);
    expected_->strict = o.strict;
    a.faultHandler = [expected = expected_](engine::Fault fault, const std::string& line) {
        if (!expected->strict) return;
        if (fault == engine::Fault::MissingReference && expected->missingReferences) return;
        if (fault == engine::Fault::UnknownTag && expected->unknownTags) return;
        ADD_FAILURE() << "unexpected in strict mode: " << line;
    };
    app_ = std::make_unique<engine::Application>(std::move(a));
}

// The application goes before temp_ removes the folder it was given.
Game::~Game() { app_.reset(); }

void Game::frame(float dt) { app_->step(dt); }

void Game::advance(float seconds, float maxStep) {
    float left = seconds;
    // The tolerance keeps a rounding remainder from adding a tiny frame. For 0.04 s at a maxStep
    // of 1/60, two full steps run, then one of about 0.0067.
    while (left > 1e-7f) {
        const float dt = left < maxStep ? left : maxStep;
        app_->step(dt);
        left -= dt;
    }
}

bool Game::advanceUntil(const std::function<bool()>& pred, float maxSeconds, float step) {
    for (float t = 0; t < maxSeconds; t += step) {
        if (pred()) return true;
        app_->step(step);
    }
    // Sees the effect of the last step; with maxSeconds 0 it is the only check.
    return pred();
}

std::vector<std::string> Game::infoLines() const {
    std::vector<std::string> out;
    for (const auto& l : engine::Debug::captured())
        if (l.level == engine::LogLevel::Info) out.push_back(l.text);
    return out;
}

std::string artifactPath(const std::string& name) {
    const char* dir = std::getenv("CF_TEST_ARTIFACTS");
    std::filesystem::path base = dir ? dir : (std::filesystem::temp_directory_path() / "cf-test-artifacts");
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    return (base / name).string();
}

}  // namespace test
