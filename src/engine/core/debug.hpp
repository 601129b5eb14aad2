#pragma once
// The debug log: every line goes to stderr, to a log file in the data dir and
// to an in-memory capture that tests read. Game log texts are exact strings.
// Control characters in a text (line breaks, terminal escapes) are written
// escaped, as \n or \x1b, so no text, whatever it quotes, can end its own
// line and forge another.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void log(std::string_view text) { write(LogLevel::Info, text); }
    static void logDebug(std::string_view text) { write(LogLevel::Debug, text); }
    static void logWarning(std::string_view text) { write(LogLevel::Warning, text); }
    static void logError(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Sinks. The file is appended to; an empty path closes it. Once it is
    // over maxBytes (when opened or while written) it is renamed to path +
    // ".1", replacing an older one, and a new file starts: the log on disk
    // stays under twice maxBytes however much is logged.
    static constexpr std::size_t kLogFileMaxBytes = 4u << 20;
    static void setLogFile(const std::string& path, std::size_t maxBytes = kLogFileMaxBytes);
    static void setStderr(bool on, LogLevel minimum = LogLevel::Info);

    // Capture for tests: every line since the last clear, all levels.
    static const std::vector<LogLine>& captured();
    static void clearCapture();
    static bool contains(std::string_view text);        // a line equal to text
    static std::size_t count(std::string_view text);    // lines equal to text
    static bool containsSubstring(std::string_view text);
};

const char* toString(LogLevel level);

}  // namespace engine
