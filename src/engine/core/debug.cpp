#include "engine/core/debug.hpp"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // worker threads (HTTP, ad SDK init) may log too
    std::vector<LogLine> capture;
    std::FILE* file = nullptr;
    bool toStderr = true;
    LogLevel stderrMinimum = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}

constexpr std::size_t kCaptureLimit = 200000;  // a soak run must not grow without bound

}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Debug::write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.capture.size() >= kCaptureLimit) s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
    s.capture.push_back({level, std::string(text)});
    if (s.toStderr && level >= s.stderrMinimum) {
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
    }
    if (s.file) {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp, toString(level), int(text.size()), text.data());
        std::fflush(s.file);
    }
}

void Debug::setLogFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !s.file) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
}

void Debug::setStderr(bool on, LogLevel minimum) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
    s.stderrMinimum = minimum;
}

const std::vector<LogLine>& Debug::captured() { return state().capture; }

void Debug::clearCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capture.clear();
}

bool Debug::contains(std::string_view text) { return count(text) > 0; }

std::size_t Debug::count(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& l : s.capture) n += (l.text == text);
    return n;
}

bool Debug::containsSubstring(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.capture)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
