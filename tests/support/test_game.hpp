#pragma once
// A fresh headless Application per test, with its own temporary data dir.
// Strict by default: a missing reference or an unknown tag anywhere in the
// run fails the test with its log line, unless the test says it expects them.
#include <filesystem>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"

namespace test {

// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct GameOptions {
    std::vector<engine::SceneEntry> buildList;
    std::optional<int> systemMemoryMB;
    std::uint32_t seed = 1;
    std::string dataDir;  // empty: a fresh temporary folder
    bool logToStderr = false;
    bool strict = true;   // faults fail the test (see Game::expectMissingReferences)
};

class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // For a test that exercises missing wiring on purpose: from now on a
    // missing reference is only logged and counted, not a failure.
    void expectMissingReferences() { expected_->missingReferences = true; }
    // The same for refused tags.
    void expectUnknownTags() { expected_->unknownTags = true; }
    std::size_t missingReferences() const { return engine::Faults::count(engine::Fault::MissingReference); }

    engine::Application& app() { return *app_; }
    engine::Scene& scene() { return app_->activeScene(); }
    const std::string& dataDir() const { return dataDir_; }

    // One frame of dt seconds of real time.
    void frame(float dt = 1.0f / 60);
    // Frames of at most maxStep seconds until `seconds` of real time have passed.
    void advance(float seconds, float maxStep = 1.0f / 60);
    // Frames until pred() holds or maxSeconds of real time passed; returns pred().
    bool advanceUntil(const std::function<bool()>& pred, float maxSeconds, float step = 1.0f / 60);
    void loadScene(const std::string& name) { app_->loadSceneNow(name); }
    void loadScene(int index) { app_->loadSceneNow(index); }

    // Log capture since the fixture began.
    bool logged(const std::string& line) const { return engine::Debug::contains(line); }
    std::size_t loggedCount(const std::string& line) const { return engine::Debug::count(line); }
    std::vector<std::string> infoLines() const;  // info-level lines, in order

private:
    struct Expected {
        bool strict = true;
        bool missingReferences = false;
        bool unknownTags = false;
    };
    std::shared_ptr<Expected> expected_ = std::make_shared<Expected>();
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    std::unique_ptr<engine::Application> app_;
};

// Where tests save pictures and other artifacts (CF_TEST_ARTIFACTS, else a temp folder).
std::string artifactPath(const std::string& name);

}  // namespace test
