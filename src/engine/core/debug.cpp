/*
 * Sends each log line to an in-memory capture, to stderr and to a size-limited file, all kept in
 * one shared state. A write escapes the text first, then holds the state's mutex while it serves
 * the sinks in that order. Only stderr filters by level; the capture and the file take all of
 * them. The searches look through the capture, so they compare with escaped text.
 */
#include "engine/core/debug.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // worker threads (HTTP, ad SDK init) may log too
    std::vector<LogLine> capture;
    std::FILE* file = nullptr;
    std::string filePath;
    std::size_t fileBytes = 0;
    std::size_t fileLimit = Debug::kLogFileMaxBytes;
    bool toStderr = true;
    LogLevel stderrMinimum = LogLevel::Info;
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

constexpr std::size_t kCaptureLimit = 200000;  // a soak run must not grow without bound

// The text with every control character written as an escape.
std::string escaped(std::string_view text) {
    static constexpr const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xc3 would then be negative, fail the
        // 0x20 test and index hex out of range. As unsigned it passes through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        out += '\\';
        switch (c) {
            case '\n': out += 'n'; break;
            case '\r': out += 'r'; break;
            case '\t': out += 't'; break;
            default:
                // Two digits, high half first: 0x1b splits into 1 and 11 and comes out as \x1b.
                out += 'x';
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    return out;
}

// Opens the state's file for appending; one over its limit first moves to ".1".
void openLogFile(LogState& s) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto size = fs::file_size(s.filePath, ec);
    // A file that does not exist yet gives an error here and counts as empty.
    s.fileBytes = ec ? 0 : std::size_t(size);
    if (s.fileBytes > s.fileLimit) {
        fs::rename(s.filePath, s.filePath + ".1", ec);
        s.fileBytes = 0;
    }
    s.file = std::fopen(s.filePath.c_str(), "a");
    // Printed directly because the callers hold the mutex, which Debug::write would lock again.
    // The null file makes write skip this sink.
    if (!s.file) std::fprintf(stderr, "[warning] cannot open log file %s\n", s.filePath.c_str());
}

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

void Debug::write(LogLevel level, std::string_view raw) {
    const std::string text = escaped(raw);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // At 200000 lines the oldest 100000 go at once; dropping one per write would shift the whole
    // vector each time.
    if (s.capture.size() >= kCaptureLimit) s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
    s.capture.push_back({level, text});
    if (s.toStderr && level >= s.stderrMinimum) {
        std::fprintf(stderr, "[%s] %s\n", toString(level), text.c_str());
    }
    if (s.file) {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
        const int n = std::fprintf(s.file, "%s [%s] %s\n", stamp, toString(level), text.c_str());
        std::fflush(s.file);
        // A failed fprintf returns a negative number, which would become a huge size.
        if (n > 0) s.fileBytes += std::size_t(n);
        if (s.fileBytes > s.fileLimit) {
            std::fclose(s.file);
            openLogFile(s);
        }
    }
}

void Debug::setLogFile(const std::string& path, std::size_t maxBytes) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath = path;
    // Must be set before openLogFile, which compares the existing file's size with it.
    s.fileLimit = maxBytes;
    if (!path.empty()) openLogFile(s);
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

// Counts whole lines as stored: a line break in the logged text is matched by a backslash and an
// n.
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
